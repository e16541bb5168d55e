#pragma once
// 16-bit integers to and from stored reals, on the stored word.

#include <cstdint>

#include "decimal/stored_word.hpp"

namespace decreal {

// The word of sign `negative` and magnitude 0..65535 (zero is the non-negative zero).
std::uint64_t WordOfInteger(bool negative, std::uint32_t magnitude);

// x truncated toward zero as a 16-bit integer, for a canonical word x: Ok false outside
// -32767..32767 (signed) or 0..65535 (not signed), except that |x| < 1 gives 0.
struct WordInteger {
    bool Ok = false;
    std::uint16_t Value = 0;
};
WordInteger IntegerOfWord(std::uint64_t x, bool isSigned);

}  // namespace decreal
