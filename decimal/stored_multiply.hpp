#pragma once
// The product of two stored reals at full length on their words.

#include <cstdint>

#include "decimal/stored_binary.hpp"
#include "decimal/stored_word.hpp"

namespace decreal {

// a * b for canonical words as DecMultiply at length 8 gives it (MultiplyStoredHalves).
StoredResult MultiplyStoredWords(std::uint64_t a, std::uint64_t b);

}  // namespace decreal
