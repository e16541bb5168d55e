#pragma once
// The sum and difference of two stored reals on their words, in registers.

#include <cstdint>

#include "decimal/bcd_words.hpp"
#include "decimal/stored_word.hpp"

namespace decreal {

// The sum of two canonical stored reals given as signs and magnitude words (MagnitudeWord), the
// same word as the sum through the working form at length 9 gives: the operand with the smaller
// exponent aligned over 18 digits, a sum over the first 16 of them and a difference over all 18,
// normalised by digits and cut to 14. Overflow only when the sum leaves the range.
StoredResult AddSignedMagnitudes(bool negativeA, std::uint64_t ma, bool negativeB, std::uint64_t mb);

// The exponent byte of a canonical word's magnitude, 0x80 .. 0xFF.
constexpr int MagnitudeExponentByte(std::uint64_t w) { return static_cast<int>((IsNegativeWord(w) ? ~w : w) >> 56 & 0xFF); }

// a + b, or a - b when Turned, for canonical words a and b. When the smaller operand lies
// wholly below the digits the sum keeps (16 aligned digits for a sum of magnitudes, 18 for a
// difference), the result is the larger operand's own word, with no digit touched.
template <bool Turned>
inline StoredResult AddStoredWordsTurned(std::uint64_t a, std::uint64_t b) {
    const bool negativeA = IsNegativeWord(a);
    // Zero keeps its own sign when turned.
    const bool negativeB = IsNegativeWord(b) != Turned && b != StoredZero;
    const int gap = MagnitudeExponentByte(a) - MagnitudeExponentByte(b);
    const int kept = negativeA == negativeB ? 16 : 18;
    if (gap >= kept) return {a};
    if (-gap >= kept) return {Turned ? NegateDecimalWord(b) : b};
    return AddSignedMagnitudes(negativeA, MagnitudeWord(a), negativeB, MagnitudeWord(b));
}

// a + b for canonical words a and b (IsCanonicalWord).
inline StoredResult AddStoredWords(std::uint64_t a, std::uint64_t b) { return AddStoredWordsTurned<false>(a, b); }

// a - b for canonical words a and b: the sum with b's sign turned, b's magnitude taken once and
// never complemented back.
inline StoredResult SubtractStoredWords(std::uint64_t a, std::uint64_t b) { return AddStoredWordsTurned<true>(a, b); }

}  // namespace decreal
