#pragma once
#include "decimal/dec_real.hpp"
namespace decreal {
// r = sqrt x: 16 digits rounded half up on the 15th (1 gives 1.0000000000002). Status 1 and r
// untouched for a negative x; zero gives zero. Leaves ctx.WorkLength at 9. r may be x.
Status DecSqrt(WorkContext& ctx, const DecReal& x, DecReal& r);
// DecSqrt through the working form, step by step: the reference the binary path is held to.
Status DecSqrtThroughWorkForm(WorkContext& ctx, const DecReal& x, DecReal& r);
// r = sqrt |w| at ctx.WorkLength (9) bytes, not rounded: a three-digit estimate from the
// leading digits, then three Newton steps at lengths 4, 6 and 9 (w nonzero).
void WorkSquareRoot(WorkContext& ctx, const WorkReal& w, WorkReal& r);
// One Newton step z = (y / z + z) / 2 at ctx.WorkLength, the halving truncated.
void SquareRootStep(WorkContext& ctx, int i, const WorkReal& y, WorkReal& z);
}  // namespace decreal
