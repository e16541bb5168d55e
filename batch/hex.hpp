#pragma once
// Hex digits as the engine and the tool read them, and a real's 8 stored bytes from 16 hex digits.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace decreal::batch {

namespace hex_detail {

constexpr std::array<std::int8_t, 256> DigitTable() {
    std::array<std::int8_t, 256> t{};
    for (int c = 0; c < 256; ++c) {
        t[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c >= '0' && c <= '9'   ? c - '0'
                                                                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                                                         : -1);
    }
    return t;
}
// By table: the engine looks at every digit of every line.
inline constexpr std::array<std::int8_t, 256> Digits = DigitTable();

}  // namespace hex_detail

// The value of a hex digit (either case), or -1 for any other character.
constexpr int HexValue(char c) { return hex_detail::Digits[static_cast<unsigned char>(c)]; }

// The 8 stored bytes from exactly 16 hex digits, byte 0 first; false for anything else (and
// `bytes` then holds whatever was read).
constexpr bool ParseHexBytes(std::string_view digits, std::span<std::uint8_t, 8> bytes) {
    if (digits.size() != 16) return false;
    for (std::size_t k = 0; k < 8; ++k) {
        const int high = HexValue(digits[2 * k]);
        const int low = HexValue(digits[2 * k + 1]);
        if (high < 0 || low < 0) return false;
        bytes[k] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return true;
}

}  // namespace decreal::batch
