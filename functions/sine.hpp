#pragma once
#include "decimal/dec_real.hpp"
namespace decreal {
// r = sin x, the cosine of pi/2 - x (pi/2 cut after 14 digits, so 0 gives 2E-13). Status 0
// always and every result in [-1, 1]; beyond about 1E14 the result carries no information.
// r may be x.
Status DecSin(WorkContext& ctx, const DecReal& x, DecReal& r);
// z = cos y: reduced to a quarter turn, a seven-term series on a quarter of the reduced angle,
// the quadruple-angle identity and a clamp to [-1, 1]. Status 0 always; products that leave
// the range on the way saturate and leave ctx.Overflow as it was. z may be y.
Status CosineCore(WorkContext& ctx, const DecReal& y, DecReal& z);
// Series step i (0..5): t = -t * s / ((2i+1)(2i+2)), z = z + t, at length 8.
void CosineSeriesStep(WorkContext& ctx, int i, DecReal& t, const DecReal& s, DecReal& z);
}  // namespace decreal
