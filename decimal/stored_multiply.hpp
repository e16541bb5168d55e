#pragma once
// The product of two stored reals at full length on their words, in registers.

#include <cstdint>

#include "decimal/stored_word.hpp"

namespace decreal {

// a * b for canonical words a and b, the same word as the product through the working form at
// length 8 gives: 16 digits of the exact product rounded half up on the next two, normalised,
// cut to 14. Overflow when the product lies above the range, Underflow when its digits were
// lost below it.
StoredResult MultiplyStoredWords(std::uint64_t a, std::uint64_t b);

}  // namespace decreal
