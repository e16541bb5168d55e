#include "decimal/stored_multiply.hpp"

namespace decreal {

StoredResult MultiplyStoredWords(std::uint64_t a, std::uint64_t b) {
    // Straight from the words' halves: no whole binary number is needed on the way.
    const StoredHalves x = HalvesOfWord(a);
    const StoredHalves y = HalvesOfWord(b);
    const StoredBinaryResult p = MultiplyStoredHalves(x.Negative != y.Negative, x.Exponent + y.Exponent, x.Digits, y.Digits);
    return {WordOfBinary(p.Value), p.Overflow, p.Underflow};
}

}  // namespace decreal
