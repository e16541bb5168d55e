#pragma once
// The integer part and the nearest integer of a stored real, on its word.

#include <cstdint>

#include "decimal/bcd_words.hpp"
#include "decimal/stored_word.hpp"

namespace decreal {

// trunc(x) for a canonical word x, the word truncation through the working form gives.
inline std::uint64_t TruncStoredWord(std::uint64_t x) {
    const bool negative = IsNegativeWord(x);
    const int e = WordExponent(negative ? ~x : x);
    if (e <= 0) return StoredZero;
    if (e >= 14) return x;
    const std::uint64_t fraction = DigitsAfter(e);
    if (!negative || (x & fraction) == 0) return x & ~fraction;
    // The complement of the cut magnitude is the complement's kept digits plus one unit of the
    // last kept digit; a canonical complement is at most 9 x 10^13, so nothing carries out.
    int carry = 0;
    const std::uint64_t digits = BcdAddChunk(x & StoredDigits & ~fraction, fraction + 1, 7, carry);
    return (x & ~StoredDigits) | digits;
}

// sign(x) * trunc(|x| + 0.5) for a canonical word x, as the sum at length 9 and the truncation
// give it: the half carries into the kept digits and can make 0.99..9 x 10^e into 0.1 x 10^(e+1).
// On the word as it is, a negative's complement included, with no complement formed or undone:
// the kept digits of a magnitude m take one unit more when its fraction is at least one half;
// those of its complement 10^14 - m, whose fraction is 0 or one unit less m's, when the
// complement's fraction is above one half.
inline std::uint64_t RoundStoredWord(std::uint64_t x) {
    const bool negative = IsNegativeWord(x);
    // The exponent from the word itself: most values need no digit.
    const int e = WordExponent(negative ? ~x : x);
    if (e >= 14) return x;
    if (e < 0) return StoredZero;
    const std::uint64_t fraction = DigitsAfter(e);
    const std::uint64_t unit = fraction + 1;
    const std::uint64_t half = unit / 16 * 5;
    const bool up = (x & fraction) >= half + static_cast<std::uint64_t>(negative);
    int carry = 0;
    const std::uint64_t digits = BcdAddChunk(x & StoredDigits & ~fraction, up ? unit : 0, 7, carry);
    // Beyond the kept digits: the magnitude 10^(e+1) (a carry out of a magnitude's digits, or a
    // complement that became 0), or zero (a carry out of a complement, or no digit left).
    if (carry != 0 || digits == 0) {
        return negative == (carry == 0) ? ComposeWord(negative, e + 1, std::uint64_t{1} << 52).Word : StoredZero;
    }
    return (x & ~StoredDigits) | digits;
}

}  // namespace decreal
