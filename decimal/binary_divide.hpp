#pragma once
// Division of stored reals in the binary working form, from the unpacked words to the packed
// quotient.

#include <cstdint>

#include "decimal/binary_work.hpp"
#include "decimal/length_steps.hpp"
#include "decimal/stored_word.hpp"

namespace decreal {

// WorkDivide at length L (4 to 9) for x and a normalised y of decimal digits: a divisor whose
// bytes 2..L-1 are zero divides by its first byte; any other by the reciprocal (the seed, three
// ReciprocalSteps at the lengths PrecisionLoop gives them, the product with x). False where the
// steps leave what the binary form models, or y is not normalised.
template <int L>
constexpr bool BinaryDivide(const BinaryWork& x, const BinaryWork& y, BinaryWork& r) {
    static_assert(L >= 4 && L <= 9);
    if (y.Digits < PowerOfTen(15)) return false;
    if (CutToLength<L>(y.Digits) % PowerOfTen(14) == 0) {
        const int difference = x.Exponent - y.Exponent;
        r = difference < -64 ? BinaryWorkZero
                             : BinaryDivideBySmallInt<L>({x.Digits, difference + 2}, static_cast<int>(y.Digits / PowerOfTen(14)));
        return true;
    }
    if (CutToLength<L>(x.Digits) == 0) {
        r = BinaryWorkZero;
        return true;
    }
    LengthWork q;
    if (x.Digits < PowerOfTen(15) || !LengthDivide<L>(x.Digits, x.Exponent, y.Digits, y.Exponent, q)) return false;
    r = {q.Digits * PowerOfTen(16 - DigitsAtLength<L>), q.Exponent};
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

// x / d (1 <= d <= 655) for a canonical word x as DecDivideBySmallInt at length 8 gives it: the
// quotient of the 16 digits truncated, normalised and cut to 14, the sign kept.
std::uint64_t DivideStoredWordBySmallInt(std::uint64_t x, int d);

}  // namespace decreal
