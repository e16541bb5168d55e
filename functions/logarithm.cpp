#include "functions/logarithm.hpp"

#include "convert/integer.hpp"
#include "decimal/add.hpp"
#include "decimal/compare.hpp"
#include "decimal/constants.hpp"
#include "decimal/divide.hpp"
#include "decimal/multiply.hpp"
#include "decimal/precision_loop.hpp"
#include "decimal/work_form.hpp"
#include "functions/exponential.hpp"

namespace decreal {

namespace {

constexpr DecReal TwoPointThree{{0xC1, 0x23, 0, 0, 0, 0, 0, 0}};
// 0.001, the largest |1 - e^y / x| that a result is allowed to keep.
constexpr DecReal CheckTolerance{{0xBE, 0x10, 0, 0, 0, 0, 0, 0}};
constexpr int FinalLength = DecLength;

// 2.3e - 2(1 - m) for x = m * 10^e, 0.1 <= m < 1.
void FirstEstimate(WorkContext& ctx, const DecReal& x, DecReal& y0) {
    ctx.WorkLength = DecLength;
    WorkReal w;
    Unpack(ctx, x, w);
    DecReal n;
    DecFromInt(ctx, static_cast<std::int16_t>(w.Exponent), n);
    DecMultiply(ctx, 4, TwoPointThree, n, n);
    DecReal m;
    m.Bytes[0] = 0xC0;
    for (int k = 1; k < DecLength; ++k) m.Bytes[k] = w.Mantissa[k];
    DecSubtract(ctx, DecOne, m, m);
    DecAdd(ctx, m, m, m);
    DecSubtract(ctx, n, m, y0);
}

void Refine(WorkContext& ctx, const DecReal& x, DecReal& y, int count, int start) {
    PrecisionLoop(
        ctx, [&](int i) { LogarithmStep(ctx, i, x, y); }, y.Bytes, count, start, FinalLength);
}

// Far from 1 the short steps can move the estimate the wrong way: one look at full length
// decides whether to run the iteration again from the first estimate at full length only.
// An exponential that left the range says nothing about the estimate: near the top of the range
// the short steps can overshoot to where every e^y saturates, and the estimate would stay there.
// The look runs on its own copy of the context, so the iteration's state stands as it left it.
bool EstimateIsOff(WorkContext ctx, const DecReal& x, const DecReal& y) {
    DecReal u;
    if (ExpCore(ctx, FinalLength, y, u) != Status::Ok) return true;
    DecDivide(ctx, FinalLength, u, x, u);
    DecSubtract(ctx, DecOne, u, u);
    DecAbs(u, u);
    return DecCompare(u, CheckTolerance) > 0;
}

}  // namespace

void LogarithmStep(WorkContext& ctx, int /*i*/, const DecReal& x, DecReal& y) {
    const int L = ctx.WorkLength;
    DecReal scratch;
    ExpCore(ctx, L, y, scratch);
    DecDivide(ctx, L, scratch, x, scratch);
    DecSubtract(ctx, DecOne, scratch, scratch);
    DecAdd(ctx, scratch, y, y);
    DecMultiply(ctx, L, scratch, scratch, scratch);
    DecDivideBySmallInt(ctx, L, 2, scratch);
    DecAdd(ctx, scratch, y, y);
    ctx.WorkLength = L;
}

Status DecLn(WorkContext& ctx, const DecReal& x, DecReal& r) {
    if (DecSignBit(x) == 0 || DecIsZero(x)) return Status::Failed;
    const bool overflowBefore = ctx.Overflow;
    const DecReal c = x;
    DecReal y0;
    FirstEstimate(ctx, c, y0);
    DecReal y = y0;
    Refine(ctx, c, y, 3, 4);
    if (EstimateIsOff(ctx, c, y)) {
        y = y0;
        Refine(ctx, c, y, 5, FinalLength);
    }
    r = y;
    // The exponential saturates near the top of the range; the logarithm itself cannot fail.
    ctx.Overflow = overflowBefore;
    return Status::Ok;
}

Status DecLog(WorkContext& ctx, const DecReal& x, DecReal& r) {
    if (DecLn(ctx, x, r) != Status::Ok) return Status::Failed;
    DecMultiply(ctx, DecLength, DecLog10E, r, r);
    return Status::Ok;
}

}  // namespace decreal
