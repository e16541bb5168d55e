#include "decimal/stored_add.hpp"

#include <bit>

#include "decimal/bcd_words.hpp"

namespace decreal {

namespace {

// The 16 digits v with exponent e, normalised and cut to 14 (at exponents of -64 and up a digit
// shift never meets the working form's lower limit).
StoredResult NormalisedSum(bool negative, int exponent, std::uint64_t v) {
    if (v == 0) return {};
    const int zeros = std::countl_zero(v) / 4;
    return ComposeWord(negative, exponent - zeros, (v << (4 * zeros)) >> 8);
}

}  // namespace

// The sum of two canonical stored reals given as signs and magnitude words (MagnitudeWord), the
// same word as the sum through the working form at length 9 gives: the operand with the smaller
// exponent aligned over 18 digits, a sum over the first 16 of them and a difference over all 18,
// normalised by digits and cut to 14. Overflow only when the sum leaves the range.
StoredResult AddSignedMagnitudes(bool negativeA, std::uint64_t ma, bool negativeB, std::uint64_t mb) {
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

}  // namespace decreal
