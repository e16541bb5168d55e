#pragma once
// The integer part and the nearest integer of a stored real, on its word.

#include <cstdint>

#include "decimal/stored_word.hpp"

namespace decreal {

// trunc(x) for a canonical word x, the word truncation through the working form gives.
std::uint64_t TruncStoredWord(std::uint64_t x);

// sign(x) * trunc(|x| + 0.5) for a canonical word x, as the sum at length 9 and the truncation
// give it: the half carries into the kept digits and can make 0.99..9 x 10^e into 0.1 x 10^(e+1).
std::uint64_t RoundStoredWord(std::uint64_t x);

}  // namespace decreal
