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
    // RoundWork on byte 8: 50 or more adds one to the 14th digit, a carry out of all 14 gives 10 00 ...
    std::uint64_t digits = q.Digits / 100 + (q.Digits % 100 >= 50 ? 1 : 0);
    int exponent = q.Exponent;
    if (digits == PowerOfTen(14)) {
        digits = PowerOfTen(13);
        exponent += 1;
    }
    r = ComposeWord(IsNegativeWord(a) != IsNegativeWord(b), exponent, SixteenDigitsToBcd(digits));
    return true;
}

std::uint64_t DivideStoredWordBySmallInt(std::uint64_t x, int d) {
    if (x == StoredZero) return x;
    const std::uint64_t magnitude = MagnitudeWord(x);
    BinaryWork w = BinaryOfMagnitude(magnitude);
    // Each factor ten of the divisor lowers the exponent instead.
    while (d % 10 == 0) {
        d /= 10;
        w.Exponent -= 1;
    }
    std::uint64_t digits = w.Digits;
    if (d != 1) {
        // A first quotient pair of zero drops its position, as the pair by pair division does.
        if (digits < static_cast<std::uint64_t>(d) * PowerOfTen(14)) {
            digits *= 100;
            w.Exponent -= 2;
        }
        digits /= static_cast<std::uint64_t>(d);
        if (digits < PowerOfTen(15)) {
            digits *= 10;
            w.Exponent -= 1;
        }
    }
    const std::uint64_t bcd = SixteenDigitsToBcd(digits / 100);
    return ComposeWord(IsNegativeWord(x), w.Exponent, bcd).Word;
}

}  // namespace decreal
