#include "decimal/binary_divide.hpp"

namespace decreal {

bool DivideStoredWords(std::uint64_t a, std::uint64_t b, StoredResult& r) {
    if (a == StoredZero) {
        r = {};
        return true;
    }
    const BinaryWork x = BinaryUnpack<9>(a);
    const BinaryWork y = BinaryUnpack<9>(b);
    BinaryWork q;
    if (!BinaryDivide<9>(x, y, q)) return false;
    r = BinaryPack<9>(IsNegativeWord(a) != IsNegativeWord(b), BinaryRound<9>(q));
    return true;
}

std::uint64_t DivideStoredWordBySmallInt(std::uint64_t x, int d) {
    if (x == StoredZero) return x;
    const BinaryWork q = BinaryDivideBySmallInt<9>(BinaryOfMagnitude(MagnitudeWord(x)), d);
    return ComposeWord(IsNegativeWord(x), q.Exponent, SixteenDigitsToBcd(q.Digits / 100)).Word;
}

}  // namespace decreal
