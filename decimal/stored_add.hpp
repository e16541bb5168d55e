#pragma once
// The sum and difference of two stored reals on their words, in registers.

#include <bit>
#include <cstdint>

#include "decimal/bcd_words.hpp"
#include "decimal/stored_word.hpp"

namespace decreal {

// The 16 digits v with exponent e, normalised and cut to 14 (at exponents of -64 and up a digit
// shift never meets the working form's lower limit).
inline StoredResult NormalisedSum(bool negative, int exponent, std::uint64_t v) {
    if (v == 0) return {};
    const int zeros = std::countl_zero(v) / 4;
    return ComposeWord(negative, exponent - zeros, (v << (4 * zeros)) >> 8);
}

// The sum of two canonical stored reals given as signs and magnitude words (MagnitudeWord), the
// same word as the sum through the working form at length 9 gives: the operand with the smaller
// exponent aligned over 18 digits, a sum over the first 16 of them and a difference over all 18,
// normalised by digits and cut to 14. Overflow only when the sum leaves the range.
inline StoredResult AddSignedMagnitudes(bool negativeA, std::uint64_t ma, bool negativeB, std::uint64_t mb) {
    // The word order of magnitudes is their numeric order, so the larger has the larger exponent.
    const std::uint64_t large = ma > mb ? ma : mb;
    const std::uint64_t small = ma > mb ? mb : ma;
    const int exponent = WordExponent(large);
    const int shift = static_cast<int>(large >> 56) - static_cast<int>(small >> 56);
    // Both as 16 digits, the smaller shifted right; its digits beyond the 16th are dropped.
    const std::uint64_t x = (large & StoredDigits) << 8;
    const std::uint64_t whole = (small & StoredDigits) << 8;
    const std::uint64_t y = shift < 16 ? whole >> (4 * shift) : 0;
    if (negativeA == negativeB) {
        int carry = 0;
        const std::uint64_t sum = BcdAddWords(x, y, carry);
        if (carry != 0) return ComposeWord(negativeA, exponent + 1, std::uint64_t{1} << 52 | sum >> 12);
        return NormalisedSum(negativeA, exponent, sum);
    }
    if (ma == mb) return {};
    // The 17th and 18th aligned digits take part in the difference as one borrow: when they are
    // not zero the larger operand's first digit stays, so no later digit is kept.
    const std::uint64_t beyond = shift >= 2 && shift < 18 ? (whole >> (4 * shift - 8)) & 0xFF : 0;
    int carry = beyond == 0 ? 1 : 0;
    const std::uint64_t difference = BcdSubtractChunk(x, y, 8, carry);
    return NormalisedSum(ma > mb ? negativeA : negativeB, exponent, difference);
}

// The exponent byte of a canonical word's magnitude, 0x80 .. 0xFF.
constexpr int MagnitudeExponentByte(std::uint64_t w) {
    return static_cast<int>((IsNegativeWord(w) ? ~w : w) >> 56 & 0xFF);
}

// a + b, or a - b when `turned`, for canonical words a and b. When the smaller operand lies
// wholly below the digits the sum keeps (16 aligned digits for a sum of magnitudes, 18 for a
// difference), the result is the larger operand's own word, with no digit touched.
inline StoredResult AddStoredWordsTurned(std::uint64_t a, std::uint64_t b, bool turned) {
    const bool negativeA = IsNegativeWord(a);
    // Zero keeps its own sign when turned.
    const bool negativeB = IsNegativeWord(b) != turned && b != StoredZero;
    const int gap = MagnitudeExponentByte(a) - MagnitudeExponentByte(b);
    const int kept = negativeA == negativeB ? 16 : 18;
    if (gap >= kept) return {a};
    if (-gap >= kept) return {turned ? NegateDecimalWord(b) : b};
    return AddSignedMagnitudes(negativeA, MagnitudeWord(a), negativeB, MagnitudeWord(b));
}

// a + b for canonical words a and b (IsCanonicalWord).
inline StoredResult AddStoredWords(std::uint64_t a, std::uint64_t b) { return AddStoredWordsTurned(a, b, false); }

// a - b for canonical words a and b: the sum with b's sign turned, b's magnitude taken once and
// never complemented back.
inline StoredResult SubtractStoredWords(std::uint64_t a, std::uint64_t b) { return AddStoredWordsTurned(a, b, true); }

}  // namespace decreal
