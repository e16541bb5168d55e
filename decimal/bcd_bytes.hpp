#pragma once
// Packed BCD a byte at a time: two digits to and from their binary value, and runs of bytes.
// Inputs are expected to be valid BCD; other nibbles give some byte value but never undefined
// behaviour.

#include <array>
#include <cstdint>
#include <cstring>

namespace decreal {

// BCD byte (two digits) to 0..99.
constexpr int BcdToBinary(std::uint8_t b) { return (b >> 4) * 10 + (b & 0x0F); }

// 0..99 to a BCD byte.
constexpr std::uint8_t BinaryToBcd(int v) {
    const auto u = static_cast<unsigned>(v);
    return static_cast<std::uint8_t>(((u / 10) << 4) | (u % 10));
}

// Two BCD bytes (first most significant) to 0..9999.
constexpr int BcdPairToBinary(std::uint8_t hi, std::uint8_t lo) { return BcdToBinary(hi) * 100 + BcdToBinary(lo); }

// 0..9999 to two BCD bytes: quotient by 100 in hi, remainder in lo.
constexpr void BinaryToBcdPair(int v, std::uint8_t& hi, std::uint8_t& lo) {
    hi = BinaryToBcd(v / 100);
    lo = BinaryToBcd(v % 100);
}

// 0..999 as three BCD digits, for conversions that take a number three digits at a time.
inline constexpr std::array<std::uint16_t, 1000> ThreeDigitBcd = [] {
    std::array<std::uint16_t, 1000> t{};
    for (unsigned k = 0; k < t.size(); ++k) t[k] = static_cast<std::uint16_t>((k / 100) << 8 | (k / 10 % 10) << 4 | k % 10);
    return t;
}();

// v (below 10^5) as five BCD digits: its thousands and the rest, each from the table.
constexpr std::uint32_t FiveDigitsToBcd(std::uint32_t v) {
    // v / 1000 without a divider: 1073742 / 2^30 exceeds 1/1000 by less than 1/(1000 x 10^5).
    const auto thousands = static_cast<std::uint32_t>(std::uint64_t{v} * 1073742 >> 30);
    return std::uint32_t{ThreeDigitBcd[thousands]} << 12 | ThreeDigitBcd[v - thousands * 1000];
}

// True when bytes[first..last] are all zero (an empty range is zero).
constexpr bool BytesAreZero(const std::uint8_t* bytes, int first, int last) {
    for (int k = first; k <= last; ++k) {
        if (bytes[k] != 0) return false;
    }
    return true;
}

inline void FillBytes(std::uint8_t* dst, int count, std::uint8_t value) {
    if (count > 0) std::memset(dst, value, static_cast<std::size_t>(count));
}

}  // namespace decreal
