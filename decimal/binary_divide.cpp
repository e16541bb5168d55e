/*
 * Divides stored words in binary arithmetic, by another stored word or by a small integer, and
 * packs the quotient back into BCD. The word division reports false, with r unwritten, when a step
 * falls outside the binary model.
 */
#include "decimal/binary_divide.hpp"

namespace decreal {

bool DivideStoredWords(std::uint64_t a, std::uint64_t b, StoredResult& r) {
    if (a == StoredZero) {
        r = {};
        return true;
    }
    const BinaryWork x = BinaryUnpack<9>(a);
    const BinaryWork y = BinaryUnpack<9>(b);
    const bool negative = IsNegativeWord(a) != IsNegativeWord(b);
    // The reciprocal's product with x rounded in one step; a short divisor takes its own path.
    LengthWork z;
    LengthWork q;
    // A divisor with digits only in its first byte skips the reciprocal: 25 goes to BinaryDivide,
    // 125 stays here if both operands are normalised.
    if (y.Digits % PowerOfTen(14) != 0 && x.Digits >= PowerOfTen(15) && y.Digits >= PowerOfTen(15)) {
        if (!LengthReciprocal<9>(y.Digits, y.Exponent, z) || !LengthRoundedProduct<9>({x.Digits, x.Exponent}, z, q)) {
            return false;
        }
        r = PackDigits(negative, q.Exponent, q.Digits);
        return true;
    }
    BinaryWork quotient;
    if (!BinaryDivide<9>(x, y, quotient)) return false;
    r = BinaryPack<9>(negative, BinaryRound<9>(quotient));
    return true;
}

std::uint64_t DivideStoredWordBySmallInt(std::uint64_t x, int d) {
    if (x == StoredZero) return x;
    const BinaryWork q = BinaryDivideBySmallInt<9>(BinaryOfMagnitude(MagnitudeWord(x)), d);
    // Dividing by 100 cuts 16 digits to 14 without rounding, so 2 / 3 ends in 6, not 7.
    return ComposeWord(IsNegativeWord(x), q.Exponent, SixteenDigitsToBcd(q.Digits / 100)).Word;
}

}  // namespace decreal
