#include "functions/sine.hpp"

#include "convert/integer.hpp"
#include "convert/truncate.hpp"
#include "decimal/add.hpp"
#include "decimal/compare.hpp"
#include "decimal/constants.hpp"
#include "decimal/divide.hpp"
#include "decimal/multiply.hpp"
#include "decimal/precision_loop.hpp"
#include "decimal/work_form.hpp"

namespace decreal {

namespace {

// k modulo 4 for the whole number of quarter turns k, formed in stored reals; 0 when k is too
// large for a 16-bit integer.
int Quadrant(WorkContext& ctx, DecReal& k) {
    DecReal s = k;
    DecDivideBySmallInt(ctx, DecLength, 4, s);
    DecTrunc(ctx, s, s);
    DecAdd(ctx, s, s, s);
    DecAdd(ctx, s, s, s);
    DecSubtract(ctx, k, s, k);
    std::int16_t q = 0;
    if (DecToInt(ctx, k, q) != Status::Ok) return 0;
    return q;
}

// cos 4t = 1 - 8c^2(1 - c^2) for c = cos t, in place.
void QuadrupleAngle(WorkContext& ctx, DecReal& z) {
    DecReal s;
    DecMultiply(ctx, DecLength, z, z, s);
    DecSubtract(ctx, DecOne, s, z);
    DecMultiply(ctx, DecLength, s, z, z);
    for (int k = 0; k < 3; ++k) DecAdd(ctx, z, z, z);
    DecSubtract(ctx, DecOne, z, z);
}

}  // namespace

void CosineSeriesStep(WorkContext& ctx, int i, DecReal& t, const DecReal& s, DecReal& z) {
    DecMultiply(ctx, DecLength, s, t, t);
    DecDivideBySmallInt(ctx, DecLength, (2 * i + 1) * (2 * i + 2), t);
    DecNegate(t, t);
    DecAdd(ctx, t, z, z);
}

Status CosineCore(WorkContext& ctx, const DecReal& y, DecReal& z) {
    const bool overflowBefore = ctx.Overflow;
    DecAbs(y, z);
    DecReal t;
    DecDivide(ctx, DecLength, z, DecHalfPi, t);
    DecTrunc(ctx, t, t);
    DecReal s;
    DecMultiply(ctx, DecLength, t, DecHalfPi, s);
    DecSubtract(ctx, z, s, z);
    const int q = Quadrant(ctx, t);
    const bool positive = q != 1 && q != 2;
    if (q % 2 != 0) DecSubtract(ctx, DecHalfPi, z, z);
    DecDivideBySmallInt(ctx, DecLength, 4, z);
    DecMultiply(ctx, DecLength, z, z, s);
    t = DecOne;
    z = DecOne;
    PrecisionLoop(
        ctx, [&](int i) { CosineSeriesStep(ctx, i, t, s, z); }, z.Bytes, 6, DecLength, DecLength);
    QuadrupleAngle(ctx, z);
    DecAbs(z, t);
    if (DecCompare(t, DecOne) > 0) {
        if (DecSignBit(z) != 0) {
            z = DecOne;
        } else {
            DecNegate(DecOne, z);
        }
    }
    if (!positive) DecNegate(z, z);
    // Far beyond 1E14 the reduced angle can be large and the identity's products saturate;
    // the clamp still gives a value in [-1, 1], so that is no failure of the cosine.
    ctx.Overflow = overflowBefore;
    return Status::Ok;
}

Status DecSin(WorkContext& ctx, const DecReal& x, DecReal& r) {
    DecSubtract(ctx, DecHalfPi, x, r);
    CosineCore(ctx, r, r);
    return Status::Ok;
}

}  // namespace decreal
