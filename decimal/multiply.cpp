#include "decimal/multiply.hpp"

#include "decimal/digits.hpp"
#include "decimal/work_form.hpp"

namespace decreal {

void WorkMultiply(const WorkContext& ctx, const WorkReal& x, const WorkReal& y, WorkReal& r) {
    const int L = ctx.WorkLength;
    const int exponent = x.Exponent + y.Exponent;
    const BinaryHalves a = BcdBytesToBinary(x.Mantissa.data(), L);
    const BinaryHalves b = BcdBytesToBinary(y.Mantissa.data(), L);
    // Both exponents negative and their sum below the working form's range: the zero that the
    // exponent byte's wrap-around test gives.
    if ((a.High | a.Low) == 0 || (b.High | b.Low) == 0 || exponent < -128) {
        MakeWorkZero(ctx, r);
        return;
    }
    int pairs[17] = {};
    ProductPairs(a, b, pairs);
    if (pairs[L + 1] >= 50) {
        int k = L;
        while (k > 1 && ++pairs[k] == 100) pairs[k--] = 0;
        if (k == 1) ++pairs[1];
    }
    WorkReal p;
    p.Exponent = exponent;
    for (int k = 1; k <= L; ++k) p.Mantissa[k] = BinaryToBcd(pairs[k]);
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
