/*
 * Builds expected results and compares them with what a request produced. A test makes an Expected
 * with AReal, AnInteger, AnEmpty or AText. For stack mode it passes this to ExpectDelivered, which
 * checks type, size and value at the sample host. For direct mode it compares Bytes with the
 * memory written, usually through HexOf so that a mismatch is readable.
 */
#pragma once
// What a request is expected to deliver, checked against the sample host (stack mode) or the
// bytes written at the result address (direct mode).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/loaded_library.hpp"
#include "tests/support/hex.hpp"

namespace decreal::test {

// Type decides which of the other fields counts; the rest keep their defaults and are not
// compared.
struct Expected {
    platform::ValueType Type = platform::ValueType::Empty;
    DecReal Real{};
    int Integer = 0;
    std::string Text;

    // The bytes a direct-mode request writes for it.
    std::vector<std::uint8_t> Bytes() const {
        switch (Type) {
            case platform::ValueType::Real: return {Real.Bytes.begin(), Real.Bytes.end()};
            case platform::ValueType::Text: {
                std::vector<std::uint8_t> bytes(Text.begin(), Text.end());
                bytes.push_back(0);
                return bytes;
            }
            // Integer and Empty both take two bytes, low byte first: -1 becomes FF FF, and Empty
            // becomes 00 00.
            default: return {static_cast<std::uint8_t>(Integer & 0xFF), static_cast<std::uint8_t>((Integer >> 8) & 0xFF)};
        }
    }
};

inline Expected AReal(const DecReal& x) { return {platform::ValueType::Real, x, 0, {}}; }
inline Expected AReal(std::string_view decimal) { return AReal(Num(decimal)); }
inline Expected AnInteger(int v) { return {platform::ValueType::Integer, {}, v, {}}; }
inline Expected AnEmpty() { return {platform::ValueType::Empty, {}, 0, {}}; }
inline Expected AText(std::string text) { return {platform::ValueType::Text, {}, 0, std::move(text)}; }

// The stack-mode result the sample host received.
inline void ExpectDelivered(const LoadedLibrary& lib, const Expected& e) {
    const auto& d = lib.host.Result();
    // A fatal assertion leaves only this function, so the calling test goes on after a missing
    // result.
    ASSERT_TRUE(d.Present);
    EXPECT_EQ(d.Type, static_cast<int>(e.Type));
    switch (e.Type) {
        case platform::ValueType::Real:
            EXPECT_EQ(d.Size, 8);
            EXPECT_EQ(lib.ResultReal(), e.Real);
            break;
        case platform::ValueType::Text:
            // The delivered size leaves out the terminating zero that Bytes appends for direct
            // mode.
            EXPECT_EQ(d.Size, e.Text.size());
            EXPECT_EQ(lib.ResultText(), e.Text);
            break;
        default:
            EXPECT_EQ(d.Size, 2);
            // Both sides are cut to 16 bits, so signed and unsigned readings of one word match: -1
            // equals 0xFFFF, and 40000 can be expected as it stands.
            EXPECT_EQ(static_cast<std::uint16_t>(d.Value), static_cast<std::uint16_t>(e.Integer));
            break;
    }
}

inline std::string HexOf(const std::vector<std::uint8_t>& bytes) { return ToHex(bytes.data(), static_cast<int>(bytes.size())); }

}  // namespace decreal::test
