// The text conversions' invariants over seeded random values, fields and texts; the fuzz
// harnesses check the same on whatever bytes they find.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/properties/text_checks.hpp"
#include "tests/support/hex.hpp"
#include "tests/support/status.hpp"

namespace decreal::properties {
namespace {

// A canonical real with an exponent anywhere in the range.
DecReal RandomReal(std::mt19937_64& rng) {
    // Every byte is filled at random first, so the sign, exponent and digits can take any pattern
    // before the value is tidied.
    DecReal raw;
    for (auto& b : raw.Bytes) b = static_cast<std::uint8_t>(rng());
    // Short digit strings are common in texts: clear a random tail.
    const int kept = 1 + static_cast<int>(rng() % 7);
    // kept runs from 1 to 7. At 1 only bytes 0 and 1 survive; at 7 there is nothing left to clear.
    for (int k = kept + 1; k < DecLength; ++k) raw.Bytes[static_cast<std::size_t>(k)] = 0;
    // Random bytes need not form a valid real, since a half-byte can exceed 9, so the raw pattern
    // is brought to canonical form before use.
    return Canonicalise(raw);
}

// The fixed seed makes a failure repeat. The test returns at the first violation, because one
// fault could otherwise be reported thousands of times.
TEST(TextProperties, EveryRealReadsBackFromItsFullText) {
    std::mt19937_64 rng(0x7E47);
    for (int round = 0; round < 20000; ++round) {
        const DecReal x = RandomReal(rng);
        for (const TextVariant variant : {TextVariant::LeadingZero, TextVariant::NoLeadingZero}) {
            if (const Violation v = RoundTripsThroughText(x, variant)) {
                ADD_FAILURE() << test::ToHex(x.Bytes.data(), DecLength) << ": " << v;
                return;
            }
        }
    }
}

TEST(TextProperties, FieldsStayInsideTheirAreaAndReadBackRounded) {
    std::mt19937_64 rng(0xF1E1D);
    std::vector<std::uint8_t> area(300);
    for (int round = 0; round < 50000; ++round) {
        const DecReal x = rng() % 8 == 0 ? DecReal{} : RandomReal(rng);
        // decimals runs from -3 to 96 and width from -3 to 156, so negative requests and ones too
        // large for the area both occur.
        const int decimals = static_cast<int>(rng() % 100) - 3;
        const int width = static_cast<int>(rng() % 160) - 3;
        // The size is 0 to 299, so the empty area is tried too and the span always fits in the
        // 300-byte buffer.
        const std::size_t size = rng() % area.size();
        const TextVariant variant = rng() % 2 == 0 ? TextVariant::LeadingZero : TextVariant::NoLeadingZero;
        // The area is refilled each round so that bytes left by the previous round cannot pass for
        // output of this one.
        std::fill(area.begin(), area.end(), NotWritten);
        const Status s = test::Raised(DecToText, x, decimals, width, std::span<std::uint8_t>(area.data(), size), variant);
        if (const Violation v = CheckToText(x, decimals, width, variant, s, std::span<const std::uint8_t>(area.data(), size))) {
            ADD_FAILURE() << test::ToHex(x.Bytes.data(), DecLength) << " decimals " << decimals << " width " << width << " area "
                          << size << ": " << v;
            return;
        }
    }
}

TEST(TextProperties, AnyTextReadsAsACanonicalReal) {
    std::mt19937_64 rng(0x7E47'0002);
    using namespace std::string_view_literals;
    // The sv suffix carries the length, so the \0 in the middle and the characters after it stay
    // in the alphabet. The repeated zeros make runs of zeros frequent.
    constexpr std::string_view alphabet = "0123456789000000.-+ \t\r\n\f\v\0eE"sv;
    std::vector<std::uint8_t> text;
    std::vector<std::uint8_t> scratch(260);
    for (int round = 0; round < 50000; ++round) {
        // Texts are 0 to 249 bytes long, which keeps them shorter than the 260-byte scratch area.
        text.resize(rng() % 250);
        for (auto& c : text) {
            // About one byte in sixteen is drawn from all 256 values, so bytes outside the
            // alphabet appear among plausible ones.
            c = rng() % 16 == 0 ? static_cast<std::uint8_t>(rng()) : static_cast<std::uint8_t>(alphabet[rng() % alphabet.size()]);
        }
        if (const Violation v = CheckFromText(text, scratch)) {
            ADD_FAILURE() << "text " << test::ToHex(text.data(), static_cast<int>(text.size())) << ": " << v;
            return;
        }
    }
}

}  // namespace
}  // namespace decreal::properties
