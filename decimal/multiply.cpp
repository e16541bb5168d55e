#include "decimal/multiply.hpp"

#include <algorithm>

#include "decimal/digits.hpp"
#include "decimal/work_form.hpp"

namespace decreal {

void WorkMultiply(const WorkContext& ctx, const WorkReal& x, const WorkReal& y, WorkReal& r) {
    const int L = ctx.WorkLength;
    const int exponent = x.Exponent + y.Exponent;
    const int nx = LastSignificantByte(x.Mantissa.data(), L);
    const int ny = LastSignificantByte(y.Mantissa.data(), L);
    // Both exponents negative and their sum below the working form's range: the zero that the
    // exponent byte's wrap-around test gives.
    if (nx == 0 || ny == 0 || exponent < -128) {
        MakeWorkZero(ctx, r);
        return;
    }
    WorkReal p;
    p.Exponent = exponent;
    const int top = nx + ny;
    int carry = 0;
    for (int c = top; c >= 2; --c) {
        int sum = carry;
        const int iFirst = std::max(1, c - ny);
        const int iLast = std::min(nx, c - 1);
        for (int i = iFirst; i <= iLast; ++i) sum += BcdToBinary(x.Mantissa[i]) * BcdToBinary(y.Mantissa[c - i]);
        const int digitPair = sum % 100;
        carry = sum / 100;
        if (c == L + 1 && digitPair >= 50) carry += 1;
        if (c <= L) p.Mantissa[c] = BinaryToBcd(digitPair);
    }
    p.Mantissa[1] = BinaryToBcd(carry);
    Normalise(p, L + 1);
    r.Exponent = p.Exponent;
    for (int k = 1; k < L; ++k) r.Mantissa[k] = p.Mantissa[k];
}

Status DecMultiply(WorkContext& ctx, int n, const DecReal& a, const DecReal& b, DecReal& r) {
    OverflowScope scope(ctx);
    ctx.WorkLength = n;
    WorkReal wa;
    WorkReal wb;
    Unpack(ctx, a, wa);
    const std::uint8_t signA = ctx.WorkSign;
    Unpack(ctx, b, wb);
    ctx.WorkSign = signA == ctx.WorkSign ? 1 : SignNegative;
    WorkMultiply(ctx, wa, wb, wa);
    Pack(ctx, wa, r);
    return scope.status();
}

}  // namespace decreal
