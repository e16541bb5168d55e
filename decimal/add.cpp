#include "decimal/add.hpp"

#include "decimal/compare.hpp"
#include "decimal/digits.hpp"
#include "decimal/work_form.hpp"

namespace decreal {

void ShiftRightDigits(WorkReal& w, int n, int m) {
    w.Exponent += n;
    const MantissaWords all = LoadMantissa(w.Mantissa.data());
    const MantissaWords region = MantissaMask(m);
    const MantissaWords kept = n >= 2 * m ? MantissaWords{} : ShiftDigitsRight(all & region, n) & region;
    StoreMantissa(w.Mantissa.data(), kept | (all & ~region));
}

namespace {

// Gives both operands the larger exponent by shifting the other right over bytes 1..L.
void Align(WorkReal& a, WorkReal& b, int L) {
    if (a.Exponent > b.Exponent) {
        ShiftRightDigits(b, a.Exponent - b.Exponent, L);
    } else if (b.Exponent > a.Exponent) {
        ShiftRightDigits(a, b.Exponent - a.Exponent, L);
    }
}

// The normalised result's exponent and bytes 1..L-1 into r; r's later bytes stay.
void StoreFirstBytes(const NormalisedWords& t, WorkReal& r, int L) {
    const MantissaWords kept = MantissaMask(L - 1);
    r.Exponent = t.Exponent;
    StoreMantissa(r.Mantissa.data(), (t.Digits & kept) | (LoadMantissa(r.Mantissa.data()) & ~kept));
}

}  // namespace

void AddMagnitudes(const WorkContext& ctx, WorkReal& a, WorkReal& b, WorkReal& r) {
    const int L = ctx.WorkLength;
    Align(a, b, L);
    const MantissaWords region = MantissaMask(L - 1);
    int carry = 0;
    const MantissaWords sum =
        BcdAddMantissas(LoadMantissa(a.Mantissa.data()) & region, LoadMantissa(b.Mantissa.data()) & region, carry);
    // The sum moves one byte on and its carry becomes byte 1.
    const MantissaWords t = ShiftDigitsRight(sum, 2) | MantissaWords{static_cast<std::uint64_t>(carry) << 56, 0};
    StoreFirstBytes(NormaliseWords(t, a.Exponent + 2), r, L);
}

void SubtractMagnitudes(const WorkContext& ctx, WorkReal& a, WorkReal& b, WorkReal& r) {
    const int L = ctx.WorkLength;
    a.Mantissa[L] = 0;
    b.Mantissa[L] = 0;
    Align(a, b, L);
    const MantissaWords region = MantissaMask(L);
    const MantissaWords t =
        BcdSubtractMantissas(LoadMantissa(a.Mantissa.data()) & region, LoadMantissa(b.Mantissa.data()) & region);
    StoreFirstBytes(NormaliseWords(t, a.Exponent), r, L);
}

Status DecAdd(WorkContext& ctx, const DecReal& a, const DecReal& b, DecReal& r) {
    OverflowScope scope(ctx);
    SetWorkLength(ctx, 1);
    WorkReal wa;
    WorkReal wb;
    Unpack(ctx, a, wa);
    const std::uint8_t signA = ctx.WorkSign;
    Unpack(ctx, b, wb);
    const std::uint8_t signB = ctx.WorkSign;
    WorkReal sum;
    if (signA == signB) {
        AddMagnitudes(ctx, wa, wb, sum);
    } else {
        DecReal magnitude;
        int order = 0;  // how |a| compares with |b|
        if (signA == SignNegative) {
            DecNegate(a, magnitude);
            order = DecCompare(magnitude, b);
        } else {
            DecNegate(b, magnitude);
            order = DecCompare(a, magnitude);
        }
        if (order == 0) {
            MakeDecZero(r);
            return scope.status();
        }
        if (order > 0) {
            SubtractMagnitudes(ctx, wa, wb, sum);
            ctx.WorkSign = signA;
        } else {
            SubtractMagnitudes(ctx, wb, wa, sum);
            ctx.WorkSign = signB;
        }
    }
    Pack(ctx, sum, r);
    return scope.status();
}

Status DecSubtract(WorkContext& ctx, const DecReal& a, const DecReal& b, DecReal& r) {
    DecReal negated;
    DecNegate(b, negated);
    return DecAdd(ctx, a, negated, r);
}

}  // namespace decreal
