#pragma once
// Products and quotients of stored reals by working length: at full length on the word and in
// the binary working form, at the shorter lengths of the logarithm's early steps in the latter.

#include <cstdint>

#include "decimal/stored_word.hpp"

namespace decreal {

// DecMultiply at length n (4 to 8) for canonical words a and b, Underflow as DecMultiply raises
// it. False for another length.
bool MultiplyStoredWordsAtLength(int n, std::uint64_t a, std::uint64_t b, StoredResult& r);

// DecDivide at length n (4 to 8) for canonical words a and b (b not zero). False for another
// length, and where the binary form does not model the quotient or the divisor unpacks to zero.
bool DivideStoredWordsAtLength(int n, std::uint64_t a, std::uint64_t b, StoredResult& r);

// DecDivideBySmallInt at length n (4 to 8) for a canonical word x and 1 <= d <= 655. False for
// another length.
bool DivideStoredWordBySmallIntAtLength(int n, std::uint64_t x, int d, std::uint64_t& r);

}  // namespace decreal
