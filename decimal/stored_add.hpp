#pragma once
// The sum of two stored reals on their words, in registers.

#include <cstdint>

#include "decimal/stored_word.hpp"

namespace decreal {

// a + b for canonical words a and b (IsCanonicalWord), the same word as the sum through the
// working form at length 9 gives: the operand with the smaller exponent aligned over 18 digits,
// a sum over the first 16 of them and a difference over all 18, normalised by digits and cut to
// 14. Overflow only when the sum leaves the range.
StoredResult AddStoredWords(std::uint64_t a, std::uint64_t b);

}  // namespace decreal
