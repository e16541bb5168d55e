#include "decimal/multiply.hpp"

#include "decimal/digits.hpp"
#include "decimal/work_form.hpp"

namespace decreal {

namespace {

template <int L>
bool MultiplyAt(const WorkContext& ctx, const WorkReal& x, const WorkReal& y, WorkReal& r) {
    const int exponent = x.Exponent + y.Exponent;
    const BinaryHalves a = BcdBytesToBinary(x.Mantissa.data(), L);
    const BinaryHalves b = BcdBytesToBinary(y.Mantissa.data(), L);
    // Both exponents negative and their sum below the working form's range: the zero that the
    // exponent byte's wrap-around test gives.
    if ((a.High | a.Low) == 0 || (b.High | b.Low) == 0 || exponent < -128) {
        MakeWorkZero(ctx, r);
        return (a.High | a.Low) != 0 && (b.High | b.Low) != 0;
    }
    const RoundedProduct product = RoundProduct<L>(a, b);
    WorkReal p;
    p.Exponent = exponent;
    p.Mantissa[1] = BinaryToBcd(static_cast<int>(product.Lead));
    StoreWord(p.Mantissa.data() + 2, product.Rest << (8 * (9 - L)));
    const bool formed = product.Lead != 0 || product.Rest != 0;
    Normalise(p, L + 1);
    r.Exponent = p.Exponent;
    for (int k = 1; k < L; ++k) r.Mantissa[k] = p.Mantissa[k];
    return formed && WorkMantissaIsZero(p, L + 1);
}

}  // namespace

bool WorkMultiply(const WorkContext& ctx, const WorkReal& x, const WorkReal& y, WorkReal& r) {
    switch (ctx.WorkLength) {
        case 2: return MultiplyAt<2>(ctx, x, y, r);
        case 3: return MultiplyAt<3>(ctx, x, y, r);
        case 4: return MultiplyAt<4>(ctx, x, y, r);
        case 5: return MultiplyAt<5>(ctx, x, y, r);
        case 6: return MultiplyAt<6>(ctx, x, y, r);
        case 7: return MultiplyAt<7>(ctx, x, y, r);
        case 8: return MultiplyAt<8>(ctx, x, y, r);
        case 9: return MultiplyAt<9>(ctx, x, y, r);
        default: MakeWorkZero(ctx, r); return false;
    }
}

Status DecMultiply(WorkContext& ctx, int n, const DecReal& a, const DecReal& b, DecReal& r) {
    bool underflow = false;
    return DecMultiplyNotingUnderflow(ctx, n, a, b, r, underflow);
}

Status DecMultiplyNotingUnderflow(WorkContext& ctx, int n, const DecReal& a, const DecReal& b, DecReal& r,
                                  bool& underflow) {
    OverflowScope scope(ctx);
    ctx.WorkLength = n;
    WorkReal wa;
    WorkReal wb;
    Unpack(ctx, a, wa);
    const std::uint8_t signA = ctx.WorkSign;
    Unpack(ctx, b, wb);
    ctx.WorkSign = signA == ctx.WorkSign ? 1 : SignNegative;
    underflow = WorkMultiply(ctx, wa, wb, wa) || (wa.Exponent < -64 && !WorkMantissaIsZero(wa, n));
    Pack(ctx, wa, r);
    return scope.status();
}

}  // namespace decreal
