/*
 * Gives the header's division template one ordinary, non-template entry point.
 */
#include "decimal/binary_divide.hpp"

namespace decreal {

// Length 9 carries 16 quotient digits: 14 kept, two for rounding.
bool DivideStoredWords(std::uint64_t a, std::uint64_t b, StoredResult& r) { return DivideStoredWordsAt<9>(a, b, r); }

}  // namespace decreal
