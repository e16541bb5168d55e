#pragma once
// The product of two stored reals at full length on their words.

#include <cstdint>

#include "decimal/stored_binary.hpp"
#include "decimal/stored_word.hpp"

namespace decreal {

// a * b for canonical words as DecMultiply at length 8 gives it (MultiplyStoredHalves), inline so
// that the operation takes it without a call: straight from the words' halves, no whole binary
// number is needed on the way.
inline StoredBinaryResult ProductOfWords(std::uint64_t a, std::uint64_t b) {
    return MultiplyStoredHalves(IsNegativeWord(a) != IsNegativeWord(b), ExponentOfWord(a) + ExponentOfWord(b),
                                DigitHalvesOfWord(a), DigitHalvesOfWord(b));
}

// The same as a word and its conditions.
inline StoredResult MultiplyStoredWords(std::uint64_t a, std::uint64_t b) {
    const StoredBinaryResult p = ProductOfWords(a, b);
    return {WordOfBinary(p.Value), p.Raised};
}

}  // namespace decreal
