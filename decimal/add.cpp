/*
 * Adds and subtracts stored reals, on whole words when TakeFastWordPath accepts both operands and
 * otherwise on unpacked working forms. The literal path uses the signs, and for unlike signs the
 * order of the magnitudes, to choose between adding and subtracting; it then sets the sign and
 * packs the result. Both magnitude routines align to the larger exponent, combine the BCD words
 * and normalise, altering their operands on the way.
 */
#include "decimal/add.hpp"

#include "decimal/bcd_words.hpp"
#include "decimal/compare.hpp"
#include "decimal/fast_paths.hpp"
#include "decimal/mantissa_words.hpp"
#include "decimal/stored_add.hpp"
#include "decimal/work_form.hpp"

namespace decreal {

namespace {

// ShiftRightDigits on the mantissa's words.
MantissaWords ShiftedRight(const MantissaWords& all, int n, int m) {
    const MantissaWords region = MantissaMask(m);
    // Digits pushed past byte m are cut, and a shift of 2m or more leaves nothing of the region:
    // with m = 9, n = 18 empties it. Bytes after m pass through unchanged.
    const MantissaWords kept = n >= 2 * m ? MantissaWords{} : ShiftDigitsRight(all & region, n) & region;
    return kept | (all & ~region);
}

// The operands' mantissas, the one with the smaller exponent shifted right over bytes 1..L and
// its exponent raised; both are stored back as the alignment leaves them.
struct Aligned {
    MantissaWords A;
    MantissaWords B;
};
Aligned Align(WorkReal& a, WorkReal& b, int L, const MantissaWords& keep) {
    Aligned w{LoadMantissa(a.Mantissa.data()) & keep, LoadMantissa(b.Mantissa.data()) & keep};
    if (a.Exponent > b.Exponent) {
        w.B = ShiftedRight(w.B, a.Exponent - b.Exponent, L);
        b.Exponent = a.Exponent;
    } else if (b.Exponent > a.Exponent) {
        w.A = ShiftedRight(w.A, b.Exponent - a.Exponent, L);
        a.Exponent = b.Exponent;
    }
    StoreMantissa(a.Mantissa.data(), w.A);
    StoreMantissa(b.Mantissa.data(), w.B);
    return w;
}

// The normalised result's exponent and bytes 1..L-1 into r; r's later bytes stay.
void StoreFirstBytes(const NormalisedWords& t, WorkReal& r, int L) {
    // The sign is not written either, so a caller has to set it or rely on the one r already
    // holds.
    const MantissaWords kept = MantissaMask(L - 1);
    r.Exponent = t.Exponent;
    StoreMantissa(r.Mantissa.data(), (t.Digits & kept) | (LoadMantissa(r.Mantissa.data()) & ~kept));
}

}  // namespace

void ShiftRightDigits(WorkReal& w, int n, int m) {
    w.Exponent += n;
    StoreMantissa(w.Mantissa.data(), ShiftedRight(LoadMantissa(w.Mantissa.data()), n, m));
}

void AddMagnitudes(int L, WorkReal& a, WorkReal& b, WorkReal& r) {
    const Aligned w = Align(a, b, L, MantissaMask(15));
    const MantissaWords region = MantissaMask(L - 1);
    int carry = 0;
    const MantissaWords sum = BcdAddMantissas(w.A & region, w.B & region, carry);
    // The sum moves one byte on and its carry becomes byte 1.
    const MantissaWords t = ShiftDigitsRight(sum, 2) | MantissaWords{static_cast<std::uint64_t>(carry) << 56, 0};
    // Moving the sum on by two digits is balanced by raising the exponent by 2. For 0.7 + 0.6 the
    // digits are 01 30 at exponent 2, which normalise to 0.13 at exponent 1.
    StoreFirstBytes(NormaliseWords(t, a.Exponent + 2), r, L);
}

void SubtractMagnitudes(int L, WorkReal& a, WorkReal& b, WorkReal& r) {
    const MantissaWords region = MantissaMask(L);
    // Byte L of both is cleared before the alignment shifts digits into it.
    const Aligned w = Align(a, b, L, ~(region & ~MantissaMask(L - 1)));
    // Byte L takes part, so digits the alignment pushed into it still borrow from the digits that
    // are kept. If |a| were below |b|, the borrow out of the top digit would be lost, hence the
    // ordering asked of the caller.
    const MantissaWords t = BcdSubtractMantissas(w.A & region, w.B & region);
    StoreFirstBytes(NormaliseWords(t, a.Exponent), r, L);
}

void DecAdd(const DecReal& a, const DecReal& b, DecReal& r, Status& status) {
    const std::uint64_t x = LoadWord(a.Bytes.data());
    const std::uint64_t y = LoadWord(b.Bytes.data());
    if (!TakeFastWordPath(x, y)) {
        DecAddLiteral(a, b, r, status);
        return;
    }
    StoreResult(AddStoredWords(x, y), r, status);
}

void DecAddLiteral(const DecReal& a, const DecReal& b, DecReal& r, Status& status) {
    constexpr int L = GuardedLength;
    WorkReal wa;
    WorkReal wb;
    Unpack(L, a, wa);
    Unpack(L, b, wb);
    WorkReal sum;
    if (wa.Sign == wb.Sign) {
        AddMagnitudes(L, wa, wb, sum);
        sum.Sign = wa.Sign;
    } else {
        DecReal magnitude;
        int order = 0;  // how |a| compares with |b|
        if (wa.Sign == SignNegative) {
            DecNegate(a, magnitude);
            order = DecCompare(magnitude, b);
        } else {
            DecNegate(b, magnitude);
            order = DecCompare(a, magnitude);
        }
        if (order == 0) {
            MakeDecZero(r);
            return;
        }
        if (order > 0) {
            SubtractMagnitudes(L, wa, wb, sum);
            sum.Sign = wa.Sign;
        } else {
            // The larger magnitude has to come first and gives the result its sign: 3 + (-5)
            // subtracts 3 from 5 and takes the sign of b, giving -2.
            SubtractMagnitudes(L, wb, wa, sum);
            sum.Sign = wb.Sign;
        }
    }
    Pack(L, sum, r, status);
}

void DecSubtract(const DecReal& a, const DecReal& b, DecReal& r, Status& status) {
    const std::uint64_t x = LoadWord(a.Bytes.data());
    const std::uint64_t y = LoadWord(b.Bytes.data());
    if (TakeFastWordPath(x, y)) {
        StoreResult(SubtractStoredWords(x, y), r, status);
        return;
    }
    // Negating into a local leaves b as the caller passed it.
    DecReal negated;
    DecNegate(b, negated);
    DecAdd(a, negated, r, status);
}

}  // namespace decreal
