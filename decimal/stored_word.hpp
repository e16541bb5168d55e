#pragma once
// The stored real as one 64-bit word (byte 0 most significant, as LoadWord reads it): its
// canonical forms, its magnitude and the word of a result, for the operations that work on the
// word itself without a working form in memory.

#include <bit>
#include <cstdint>

#include "decimal/bcd_words.hpp"
#include "decimal/binary_lanes.hpp"
#include "decimal/status.hpp"

namespace decreal {

inline constexpr std::uint64_t StoredZero = 0x8000000000000000;
inline constexpr std::uint64_t StoredLargest = 0xFF99999999999999;
inline constexpr std::uint64_t StoredMostNegative = 0x0000000000000001;
inline constexpr std::uint64_t StoredOne = 0xC110000000000000;
// The 14 digits, bytes 1 to 7.
inline constexpr std::uint64_t StoredDigits = 0x00FFFFFFFFFFFFFF;

// True when the 14 digit nibbles of w are all decimal.
constexpr bool DigitsAreDecimal(std::uint64_t w) {
    const std::uint64_t d = w & StoredDigits;
    // A nibble above 9 carries into the next one when 6 is added to it.
    constexpr std::uint64_t sixes = 0x0066666666666666;
    return (((d + sixes) ^ d ^ sixes) & 0x0111111111111110) == 0;
}

// True for the words the library produces: decimal digits, the magnitude's first digit nonzero,
// and zero only as 80 00 00 00 00 00 00 00. The operations on words take only these.
constexpr bool IsCanonicalWord(std::uint64_t w) {
    const std::uint64_t d = w & StoredDigits;
    if (!DigitsAreDecimal(w)) return false;
    if (w >> 63 != 0) return w == StoredZero || d >> 52 != 0;
    // The complement of a magnitude 10^13 .. 10^14 - 1: 1 .. 9 x 10^13.
    return d - 1 < 0x0090000000000000;
}

constexpr bool IsNegativeWord(std::uint64_t w) { return w >> 63 == 0; }

// NegateStoredWord for a word of decimal digits: the ten's complement of 14 digits is 10 less
// the lowest nonzero digit, 9 less each one above it, and the zeros below it kept.
constexpr std::uint64_t NegateDecimalWord(std::uint64_t w) {
    const std::uint64_t d = w & StoredDigits;
    // The lowest nonzero digit's unit (for no digits, the unit beyond them: all digits stay 0).
    const std::uint64_t unit = std::uint64_t{1} << (std::countr_zero(d | std::uint64_t{1} << 56) & ~3);
    return (~w & ~StoredDigits) | ((0x99999999999999 - d + unit) & (0 - unit) & StoredDigits);
}

// The word of |x| for a canonical x: exponent byte e + 0xC0 and the magnitude's digits.
constexpr std::uint64_t MagnitudeWord(std::uint64_t w) { return IsNegativeWord(w) ? NegateDecimalWord(w) : w; }

// The exponent of a magnitude word, -64..63.
constexpr int WordExponent(std::uint64_t magnitude) { return static_cast<int>(magnitude >> 56) - 0xC0; }

// The digits after the e-th (0 <= e <= 13) of a word.
constexpr std::uint64_t DigitsAfter(int e) { return (std::uint64_t{1} << (4 * (14 - e))) - 1; }

// The result of an operation on words and the conditions it raised: Overflow where it left the
// stored range (then saturated), Underflow where nonzero digits were lost below the smallest
// magnitude.
struct StoredResult {
    std::uint64_t Word = StoredZero;
    Status Raised{};
};

// The stored word of sign `negative`, exponent e and 14 digits whose first is nonzero (or all
// zero): zero below exponent -64 or without digits, the largest magnitude above 63.
constexpr StoredResult ComposeWord(bool negative, int exponent, std::uint64_t digits) {
    if (digits == 0 || exponent < -64) return {};
    if (exponent > 63) return {negative ? StoredMostNegative : StoredLargest, Condition::Overflow};
    const std::uint64_t w = static_cast<std::uint64_t>(exponent + 0xC0) << 56 | digits;
    return {negative ? NegateDecimalWord(w) : w};
}

// The number of the first n digits (1 to 8) of a word's 14 as a binary number.
constexpr std::uint32_t LeadingDigitsValue(std::uint64_t w, int n) {
    std::uint64_t x = (w & StoredDigits) >> (4 * (14 - n));
    // Lane by lane, as SixteenDigitsToBinary does it.
    x -= 6 * ((x >> 4) & 0x0F0F0F0F);
    x -= 156 * ((x >> 8) & 0x00FF00FF);
    return static_cast<std::uint32_t>(x - 55536 * (x >> 16));
}

}  // namespace decreal
