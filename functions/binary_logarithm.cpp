#include "functions/binary_logarithm.hpp"

#include "decimal/binary_divide.hpp"
#include "decimal/bcd_words.hpp"
#include "decimal/dec_real.hpp"
#include "functions/binary_exponential.hpp"

namespace decreal {

namespace {

constexpr StoredBinary One = BinaryOfWord(StoredOne);

// a / b (b canonical, not zero) as DecDivide at length L - 1 gives it, on the working form at
// length L: the quotient rounded half up on the pair after its kept digits, packed with the
// range's rules. False where the binary form does not model it, or b unpacks to zero.
template <int L>
bool Quotient(const StoredBinary& a, const StoredBinary& b, StoredBinaryResult& r) {
    const BinaryWork divisor = UnpackStoredBinary<L>(b);
    if (CutToLength<L>(divisor.Digits) == 0) return false;
    if (a.Digits == 0) {
        r = {};
        return true;
    }
    BinaryWork q;
    if (!BinaryDivide<L>(UnpackStoredBinary<L>(a), divisor, q)) return false;
    r = PackStoredBinary<L>(a.Negative != b.Negative, BinaryRound<L>(q));
    return true;
}

// LogarithmStep at length L (4, 6 or 8): the exponential and the product at length L, the
// divisions on the working form at L + 1, as DecDivide and DecDivideBySmallInt at length L form
// them (the halving raises nothing), the sums at full length.
template <int L>
bool Step(const StoredBinary& x, StoredBinary& y, StoredBinaryResult& raised) {
    const StoredBinaryResult e = ExpOfStoredBinary(L, y);
    StoredBinaryResult q;
    if (!Quotient<L + 1>(e.Value, x, q)) return false;
    const StoredBinaryResult u = SubtractStoredBinary(One, q.Value);
    const StoredBinaryResult y1 = AddStoredBinary(u.Value, y);
    StoredBinaryResult square;
    StoredBinary half;
    if constexpr (L == DecLength) {
        square = MultiplyStoredBinary(u.Value, u.Value);
        half = DivideStoredBinaryByConstant<2>(square.Value);
    } else {
        bool lost = false;
        const BinaryWork uu = UnpackStoredBinary<L>(u.Value);
        const BinaryWork p = BinaryMultiply<L>(uu, uu, lost);
        square = PackStoredBinary<L>(false, p);
        square.Underflow = lost || (p.Exponent < -64 && CutToLength<L>(p.Digits) != 0);
        half = PackStoredBinary<L + 1>(false, BinaryDivideBySmallInt<L + 1>(UnpackStoredBinary<L + 1>(square.Value), 2)).Value;
    }
    const StoredBinaryResult y2 = AddStoredBinary(half, y1.Value);
    y = y2.Value;
    raised.Overflow = raised.Overflow || e.Overflow || q.Overflow || u.Overflow || y1.Overflow || square.Overflow || y2.Overflow;
    raised.Underflow = raised.Underflow || e.Underflow || q.Underflow || square.Underflow;
    return true;
}

}  // namespace

bool LogarithmStepOnBinary(int L, const StoredBinary& x, StoredBinary& y, StoredBinaryResult& raised) {
    switch (L) {
        case 4: return Step<4>(x, y, raised);
        case 6: return Step<6>(x, y, raised);
        case 8: return Step<8>(x, y, raised);
        default: return false;
    }
}

bool CutStoredBinaryToLength(int length, StoredBinary& y) {
    if (y.Digits == 0) return true;
    const std::uint64_t unit = PowerOfTenTable.Of[16 - 2 * length];
    if (!y.Negative) {
        y.Digits = y.Digits / unit * unit;
        return true;
    }
    const std::uint64_t complement = (PowerOfTen(14) - y.Digits) / unit * unit;
    if (complement == 0) return false;
    y.Digits = PowerOfTen(14) - complement;
    return true;
}

bool EstimateIsOffOnBinary(const StoredBinary& x, const StoredBinary& y, bool& off) {
    const StoredBinaryResult e = ExpOfStoredBinary(DecLength, y);
    if (e.Overflow) {
        off = true;
        return true;
    }
    StoredBinaryResult q;
    if (!Quotient<DecLength + 1>(e.Value, x, q)) return false;
    // |u| above 0.001 = 0.1 x 10^-2.
    const StoredBinary u = SubtractStoredBinary(One, q.Value).Value;
    off = u.Exponent > -2 || (u.Exponent == -2 && u.Digits > PowerOfTen(13));
    return true;
}

}  // namespace decreal
