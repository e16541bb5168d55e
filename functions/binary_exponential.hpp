#pragma once
// The exponential carried on binary values from the unpacked argument to the packed power.

#include <cstdint>

#include "decimal/stored_binary.hpp"
#include "decimal/stored_word.hpp"

namespace decreal {

// ExpCore at length n (4, 6 or 8) of a canonical word x, with the conditions it raises: x scaled
// by 10^k below 10^-q (q = 1 at length 8, else 0, the scaled digits cut to the length), the
// series 1 + U + U^2/2 + U^3/6 by the stored product, small division and sum at full length,
// then raised to the power 10^k with every product at length n. Zero for x below -10^(4-q), the
// largest magnitude with Overflow above 10^(4-q) or where the power left the range.
StoredResult ExpOfStoredWord(int n, std::uint64_t x);

// The same on a binary value.
StoredBinaryResult ExpOfStoredBinary(int n, const StoredBinary& x);

}  // namespace decreal
