#pragma once
#include "decimal/dec_real.hpp"
namespace decreal {
// r = e^x at length 8, to about 5 to 8 digits. Status 1 with r the largest magnitude when e^x
// exceeds it (x above about 145.06); below about -149.67 the result is zero with status 0.
// r may be x.
Status DecExp(WorkContext& ctx, const DecReal& x, DecReal& r);
// r = e^x at length n (4, 6 or 8): x scaled by 10^k below 10^-q (q = 1 at n = 8, else 0),
// 1 + U + U^2/2 + U^3/6 raised to the power 10^k with every product at length n. Status 1
// (r the largest magnitude, ctx.Overflow raised) when the result left the range. r may be x.
Status ExpCore(WorkContext& ctx, int n, const DecReal& x, DecReal& r);
// Series step i (0..2): t = t * u / (i + 1), sum = sum + t, at length 8.
void ExpSeriesStep(WorkContext& ctx, int i, DecReal& t, const DecReal& u, DecReal& sum);
}  // namespace decreal
