#include "functions/binary_logarithm.hpp"

#include "decimal/binary_divide.hpp"
#include "decimal/bcd_words.hpp"
#include "functions/binary_exponential.hpp"

namespace decreal {

namespace {

constexpr StoredBinary One = BinaryOfWord(StoredOne);

// a / b (b not zero) as DecDivide at length 8 gives it: the quotient rounded half up on its 15th
// and 16th digits, packed with the range's rules. False where the binary form does not model it.
bool Quotient(const StoredBinary& a, const StoredBinary& b, StoredBinaryResult& r) {
    if (a.Digits == 0) {
        r = {};
        return true;
    }
    BinaryWork q;
    if (!BinaryDivide<9>({a.Digits * 100, a.Exponent}, {b.Digits * 100, b.Exponent}, q)) return false;
    const BinaryWork w = BinaryRound<9>(q);
    const std::uint64_t digits = w.Digits / 100;
    const bool negative = a.Negative != b.Negative;
    if (digits == 0 || w.Exponent < -64) {
        r = {};
    } else if (w.Exponent > 63) {
        r = {{negative, 63, StoredBinaryLargest.Digits}, true, false};
    } else {
        r = {{negative, w.Exponent, digits}};
    }
    return true;
}

}  // namespace

bool LogarithmStepOnBinary(const StoredBinary& x, StoredBinary& y, StoredBinaryResult& raised) {
    const StoredBinaryResult e = ExpOfStoredBinary(y);
    StoredBinaryResult q;
    if (!Quotient(e.Value, x, q)) return false;
    const StoredBinaryResult u = SubtractStoredBinary(One, q.Value);
    const StoredBinaryResult y1 = AddStoredBinary(u.Value, y);
    const StoredBinaryResult square = MultiplyStoredBinary(u.Value, u.Value);
    const StoredBinaryResult y2 = AddStoredBinary(DivideStoredBinaryByConstant<2>(square.Value), y1.Value);
    y = y2.Value;
    raised.Overflow = raised.Overflow || e.Overflow || q.Overflow || u.Overflow || y1.Overflow || square.Overflow || y2.Overflow;
    raised.Underflow = raised.Underflow || e.Underflow || q.Underflow || square.Underflow;
    return true;
}

bool EstimateIsOffOnBinary(const StoredBinary& x, const StoredBinary& y, bool& off) {
    const StoredBinaryResult e = ExpOfStoredBinary(y);
    if (e.Overflow) {
        off = true;
        return true;
    }
    StoredBinaryResult q;
    if (!Quotient(e.Value, x, q)) return false;
    // |u| above 0.001 = 0.1 x 10^-2.
    const StoredBinary u = SubtractStoredBinary(One, q.Value).Value;
    off = u.Exponent > -2 || (u.Exponent == -2 && u.Digits > PowerOfTen(13));
    return true;
}

}  // namespace decreal
