#pragma once
#include "decimal/dec_real.hpp"
namespace decreal {
// r = arcsin x in [-pi/2, pi/2]: the series x + ... + 231x^13/13312 for 2x^2 <= 1, else
// pi/2 - ArcsineComplement. Status 1 and r untouched outside [-1, 1]. r may be x.
Status DecArcsin(WorkContext& ctx, const DecReal& x, DecReal& r);
// r = arcsin sqrt(1 - x^2), or pi minus it for a negative x (2x^2 > 1, |x| <= 1). r may be x.
Status ArcsineComplement(WorkContext& ctx, const DecReal& x, DecReal& r);
// Series step i (0..5): t = t * s * (2i+1)^2 / ((2i+2)(2i+3)), sum = sum + t, at length 8.
void ArcsineSeriesStep(WorkContext& ctx, int i, DecReal& t, const DecReal& s, DecReal& sum);
}  // namespace decreal
