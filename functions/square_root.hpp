#pragma once
#include "decimal/dec_real.hpp"
namespace decreal {
// r = sqrt x rounded to 14 digits; status 1 and r untouched for a negative x.
Status DecSqrt(WorkContext& ctx, const DecReal& x, DecReal& r);
// r = sqrt |w| to 16 digits, not rounded, at WorkLength 9 (w nonzero).
void WorkSquareRoot(WorkContext& ctx, const WorkReal& w, WorkReal& r);
}  // namespace decreal
