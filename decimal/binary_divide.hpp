#pragma once
// Division of stored reals in the binary working form, from the unpacked words to the packed
// quotient.

#include <cstdint>

#include "decimal/binary_work.hpp"
#include "decimal/stored_word.hpp"

namespace decreal {

// WorkDivide at length L (4 to 9) by the reciprocal: the seed, three ReciprocalSteps at the
// lengths PrecisionLoop gives them, the product with x; for x and a normalised y of decimal
// digits. False where that is not what WorkDivide does: a divisor whose bytes 2..L-1 are zero
// (WorkDivide's short path), or steps beyond what the binary form models.
template <int L>
constexpr bool BinaryDivide(const BinaryWork& x, const BinaryWork& y, BinaryWork& r) {
    static_assert(L >= 4 && L <= 9);
    if (CutToLength<L>(y.Digits) % PowerOfTen(14) == 0) return false;
    BinaryWork z = BinaryReciprocalSeed(y);
    constexpr int middle = 4 + (L - 4) / 2;
    if (!BinaryReciprocalStep<4>(y, z) || !BinaryReciprocalStep<middle>(y, z) || !BinaryReciprocalStep<L>(y, z)) {
        return false;
    }
    bool lost = false;
    r = BinaryMultiply<L>(x, z, lost);
    return true;
}

// The working form at length 8 or more of a magnitude word.
constexpr BinaryWork BinaryOfMagnitude(std::uint64_t magnitude) {
    const BinaryHalves h = SixteenDigitsToBinary(magnitude << 8);
    return {h.High * 100'000'000 + h.Low, WordExponent(magnitude)};
}

// a / b for canonical words a and b (b not zero) as DecDivide at length 8 gives it: the quotient
// rounded half up on its 15th and 16th digits. False where the binary form does not model the
// division (a divisor of at most two significant digits).
bool DivideStoredWords(std::uint64_t a, std::uint64_t b, StoredResult& r);

// x / d (1 <= d <= 655) for a canonical word x as DecDivideBySmallInt at length 8 gives it: the
// quotient of the 16 digits truncated, normalised and cut to 14, the sign kept.
std::uint64_t DivideStoredWordBySmallInt(std::uint64_t x, int d);

}  // namespace decreal
