#include "functions/exponential.hpp"

#include "decimal/add.hpp"
#include "decimal/constants.hpp"
#include "decimal/divide.hpp"
#include "decimal/multiply.hpp"
#include "decimal/power.hpp"
#include "decimal/precision_loop.hpp"
#include "decimal/work_form.hpp"

namespace decreal {

void ExpSeriesStep(WorkContext& ctx, int i, DecReal& t, const DecReal& u, DecReal& sum) {
    DecMultiply(ctx, DecLength, u, t, t);
    DecDivideBySmallInt(ctx, DecLength, i + 1, t);
    DecAdd(ctx, t, sum, sum);
}

Status ExpCore(WorkContext& ctx, int n, const DecReal& x, DecReal& r) {
    if (DecIsZero(x)) {
        r = DecOne;
        return Status::Ok;
    }
    OverflowScope scope(ctx);
    ctx.WorkLength = n;
    WorkReal w;
    Unpack(ctx, x, w);
    const int q = (n - 4) / 4;
    int k = q + w.Exponent;
    if (k > 4) {
        if (ctx.WorkSign == SignNegative) {
            MakeDecZero(r);
        } else {
            ctx.Overflow = true;
            r = DecLargest;
        }
        return scope.status();
    }
    DecReal u;
    if (k > 0) {
        w.Exponent = -q;
        Pack(ctx, w, u);
    } else {
        k = 0;
        u = x;
    }
    DecReal t = DecOne;
    r = DecOne;
    PrecisionLoop(
        ctx, [&](int i) { ExpSeriesStep(ctx, i, t, u, r); }, r.Bytes, 3, n, n);
    if (k != 0) DecPowerInt(ctx, r, static_cast<std::int16_t>(IntPower(10, k)), r, n);
    return scope.status();
}

Status DecExp(WorkContext& ctx, const DecReal& x, DecReal& r) { return ExpCore(ctx, DecLength, x, r); }

}  // namespace decreal
