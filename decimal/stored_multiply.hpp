#pragma once
// The product of two stored reals at full length on their words.

#include <cstdint>

#include "decimal/stored_binary.hpp"
#include "decimal/stored_word.hpp"

namespace decreal {

// a * b for canonical words as DecMultiply at length 8 gives it (MultiplyStoredHalves), inline so
// that the operation takes it without a call.
inline StoredResult MultiplyStoredWords(std::uint64_t a, std::uint64_t b) {
    // Straight from the words' halves: no whole binary number is needed on the way.
    const StoredHalves x = HalvesOfWord(a);
    const StoredHalves y = HalvesOfWord(b);
    const StoredBinaryResult p = MultiplyStoredHalves(x.Negative != y.Negative, x.Exponent + y.Exponent, x.Digits, y.Digits);
    return {WordOfBinary(p.Value), p.Overflow, p.Underflow};
}

}  // namespace decreal
