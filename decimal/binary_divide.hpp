#pragma once
// Division of stored reals in binary: the division's steps (decimal/divide_steps.hpp) over the
// binary arithmetic at a length, from the unpacked words to the packed quotient.

#include <cstdint>

#include "decimal/binary_work.hpp"
#include "decimal/divide_steps.hpp"
#include "decimal/length_arithmetic.hpp"
#include "decimal/length_steps.hpp"
#include "decimal/stored_word.hpp"

namespace decreal {

// The reciprocal WorkDivide forms at length L (4 to 9) for a normalised 16-digit y: the seed,
// ReciprocalSteps at 4, 4 + (L-4)/2 and L; z at length L. False where a step declines.
template <int L>
constexpr bool LengthReciprocal(std::uint64_t y, int yExponent, LengthWork& z) {
    LengthArithmetic a;
    z = ReciprocalOf(a, LengthOf<L>{}, AtLength<L>(y, yExponent));
    return !a.Declined();
}

// WorkDivide at length L (4 to 9) for x and a normalised y of decimal digits, in the working
// form's 16-digit frame. False where the steps leave what the binary form models, or y is not
// normalised.
template <int L>
constexpr bool BinaryDivide(const BinaryWork& x, const BinaryWork& y, BinaryWork& r) {
    constexpr std::uint64_t scale = PowerOfTen(16 - DigitsAtLength<L>);
    const LengthWork dividend = AtLength<L>(x.Digits, x.Exponent);
    // A dividend whose kept digits are all zero gives the working zero, by either path.
    if (dividend.Digits == 0) {
        r = BinaryWorkZero;
        return y.Digits != 0;
    }
    LengthArithmetic a;
    LengthWork q;
    QuotientOf(a, LengthOf<L>{}, dividend, AtLength<L>(y.Digits, y.Exponent), q, std::false_type{});
    r = {q.Digits * scale, q.Exponent};
    return !a.Declined();
}

// DecDivide at working length L (5 to 9) for canonical words a and b: the quotient rounded half
// up on its last byte. False where the binary form does not model the division or b unpacks to
// zero.
template <int L>
constexpr bool DivideStoredWordsAt(std::uint64_t a, std::uint64_t b, StoredResult& r) {
    const LengthWork y = LengthUnpack<L>(b);
    if (y.Digits == 0) return false;
    // A dividend whose kept digits are all zero (zero itself, or a negative one whose cut
    // complement is) gives zero, by either path.
    const LengthWork x = LengthUnpack<L>(a);
    if (x.Digits == 0) {
        r = {};
        return true;
    }
    LengthArithmetic arithmetic;
    LengthWork q;
    QuotientOf(arithmetic, LengthOf<L>{}, x, y, q, std::true_type{});
    if (arithmetic.Declined()) return false;
    r = LengthPack<L>(IsNegativeWord(a) != IsNegativeWord(b), q);
    return true;
}

// The working form at length 8 or more of a magnitude word.
constexpr BinaryWork BinaryOfMagnitude(std::uint64_t magnitude) {
    const BinaryHalves h = SixteenDigitsToBinary(magnitude << 8);
    return {h.High * 100'000'000 + h.Low, WordExponent(magnitude)};
}

// a / b for canonical words a and b (b not zero) as DecDivide at length 8 gives it: the quotient
// rounded half up on its 15th and 16th digits. False where the binary form does not model the
// division.
bool DivideStoredWords(std::uint64_t a, std::uint64_t b, StoredResult& r);

}  // namespace decreal
