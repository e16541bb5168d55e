#include "decimal/stored_multiply.hpp"

namespace decreal {

StoredResult MultiplyStoredWords(std::uint64_t a, std::uint64_t b) {
    const BinaryProduct p = MultiplyStoredBinary(BinaryOfWord(a), BinaryOfWord(b));
    return {WordOfBinary(p.Value), p.Overflow, p.Underflow};
}

}  // namespace decreal
