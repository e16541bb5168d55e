#include "decimal/binary_divide.hpp"

namespace decreal {

bool DivideStoredWords(std::uint64_t a, std::uint64_t b, StoredResult& r) {
    const std::uint64_t ma = MagnitudeWord(a);
    const std::uint64_t mb = MagnitudeWord(b);
    if (ma == StoredZero) {
        r = {};
        return true;
    }
    const BinaryWork x = BinaryOfMagnitude(ma);
    const BinaryWork y = BinaryOfMagnitude(mb);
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
