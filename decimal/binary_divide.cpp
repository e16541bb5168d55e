#include "decimal/binary_divide.hpp"

namespace decreal {

bool DivideStoredWords(std::uint64_t a, std::uint64_t b, StoredResult& r) { return DivideStoredWordsAt<9>(a, b, r); }

std::uint64_t DivideStoredWordBySmallInt(std::uint64_t x, int d) {
    if (x == StoredZero) return x;
    const BinaryWork q = BinaryDivideBySmallInt<9>(BinaryOfMagnitude(MagnitudeWord(x)), d);
    return ComposeWord(IsNegativeWord(x), q.Exponent, SixteenDigitsToBcd(q.Digits / 100)).Word;
}

}  // namespace decreal
