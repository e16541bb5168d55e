#pragma once
// The working form's mantissa bytes 1..15 as one 120-bit number in two words: masks, digit
// shifts, sums and differences, and normalisation.

#include <bit>
#include <cstdint>

#include "decimal/bcd_words.hpp"
#include "decimal/fast_switch.hpp"

namespace decreal {

// Mantissa bytes 1..15 as one 120-bit number: High holds bytes 1..8, Low bytes 9..15 in its
// upper seven bytes (its lowest byte is 0).
struct MantissaWords {
    std::uint64_t High = 0;
    std::uint64_t Low = 0;
};

inline MantissaWords LoadMantissa(const std::uint8_t* m) { return {LoadWord(m + 1), LoadWord(m + 8) << 8}; }

// Writes bytes 1..15 of m.
inline void StoreMantissa(std::uint8_t* m, const MantissaWords& w) {
    StoreWord(m + 1, w.High);
    StoreWord(m + 8, w.High << 56 | w.Low >> 8);
}

// Bytes 1..k (0 to 15) set.
constexpr MantissaWords MantissaMask(int k) {
    constexpr std::uint64_t ones = ~std::uint64_t{0};
    if (k <= 0) return {};
    if (k <= 8) return {k == 8 ? ones : ~(ones >> (8 * k)), 0};
    return {ones, ~(ones >> (8 * (k - 8)))};
}

constexpr MantissaWords operator&(const MantissaWords& a, const MantissaWords& b) { return {a.High & b.High, a.Low & b.Low}; }

constexpr MantissaWords operator|(const MantissaWords& a, const MantissaWords& b) { return {a.High | b.High, a.Low | b.Low}; }

constexpr MantissaWords operator~(const MantissaWords& a) { return {~a.High, ~a.Low}; }

constexpr bool IsZero(const MantissaWords& a) { return (a.High | a.Low) == 0; }

// Shifts toward byte 1 by n digits (0 to 31), zeros entering at the end.
constexpr MantissaWords ShiftDigitsLeft(const MantissaWords& w, int n) {
    const int s = 4 * n;
    if (s == 0) return w;
    if (s < 64) return {w.High << s | w.Low >> (64 - s), w.Low << s};
    return {w.Low << (s - 64), 0};
}

// Shifts away from byte 1 by n digits (0 to 31), zeros entering at byte 1.
constexpr MantissaWords ShiftDigitsRight(const MantissaWords& w, int n) {
    const int s = 4 * n;
    if (s == 0) return w;
    if (s < 64) return {w.High >> s, w.Low >> s | w.High << (64 - s)};
    return {0, w.High >> (s - 64)};
}

// a + b as 30-digit BCD numbers (the lowest byte of both Low words zero); carry is set to the
// carry out of byte 1.
constexpr MantissaWords BcdAddMantissas(const MantissaWords& a, const MantissaWords& b, int& carry) {
    carry = 0;
    const std::uint64_t low = BcdAddChunk(a.Low, b.Low, 8, carry);
    return {BcdAddChunk(a.High, b.High, 8, carry), low};
}

// a - b modulo 10^30 as 30-digit BCD numbers (the lowest byte of both Low words zero).
constexpr MantissaWords BcdSubtractMantissas(const MantissaWords& a, const MantissaWords& b) {
    int carry = 1;
    const std::uint64_t low = BcdSubtractChunk(a.Low, b.Low, 8, carry);
    return {BcdSubtractChunk(a.High, b.High, 8, carry), low};
}

// Normalisation on words: `digits` (nothing outside the bytes being normalised) shifted until
// the first digit is nonzero, the exponent lowered to match; an all-zero mantissa, or one that
// would go below exponent -128, gives exponent -128 and no digits. Normalise's rules exactly.
struct NormalisedWords {
    MantissaWords Digits;
    int Exponent = 0;
};

// The exponent after Normalise moves `zeros` leading zero digits away: two a byte, one for an odd
// digit. False when the range loses the value: a byte moved from -127 or below, a digit from -128.
constexpr bool LowerExponentByDigits(int zeros, int& exponent) {
    const int zeroBytes = zeros / 2;
    if (zeroBytes > 0 && exponent - 2 * (zeroBytes - 1) < -126) return false;
    exponent -= 2 * zeroBytes;
    if (zeros % 2 != 0) {
        if (exponent == -128) return false;
        exponent -= 1;
    }
    return true;
}

// Inlined in DECREAL.EXE too: a call from the working form's sums and normalisations takes its
// square root 7 % more instructions.
DECREAL_INLINE_IN_NARROW_BUILD constexpr NormalisedWords NormaliseWords(const MantissaWords& digits, int exponent) {
    constexpr NormalisedWords zero{{}, -128};
    if (IsZero(digits)) return zero;
    const int zeroDigits = (digits.High != 0 ? std::countl_zero(digits.High) : 64 + std::countl_zero(digits.Low)) / 4;
    if (!LowerExponentByDigits(zeroDigits, exponent)) return zero;
    return {ShiftDigitsLeft(digits, zeroDigits), exponent};
}

}  // namespace decreal
