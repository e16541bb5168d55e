#pragma once
// The exponential's series carried on binary values from the unpacked argument to the packed sum.

#include <cstdint>

#include "decimal/stored_binary.hpp"
#include "decimal/stored_word.hpp"

namespace decreal {

// What ExpCore at length n forms before its power: the sum of the series and the power of ten it
// is raised to (Power 1: none), or a result decided by the range alone.
struct ExpSeries {
    StoredBinaryResult Sum;
    std::uint16_t Power = 1;
    bool Decided = false;  // Sum is the result: zero, or the saturated value with Overflow
};

// The series of ExpCore at length n (4, 6 or 8) for a canonical word x: x scaled by 10^k below
// 10^-q (q = 1 at length 8, else 0, the scaled digits cut to the length), then 1 + U + U^2/2 +
// U^3/6 by the stored product, small division and sum at full length, their conditions ORed.
// Zero for x below -10^(4-q) and the saturated value with Overflow above 10^(4-q), both decided.
ExpSeries ExpSeriesOfStoredWord(int n, std::uint64_t x);

}  // namespace decreal
