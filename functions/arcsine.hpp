#pragma once
#include "decimal/dec_real.hpp"
namespace decreal {
// r = arcsin x; status 1 and r untouched outside [-1, 1].
Status DecArcsin(WorkContext& ctx, const DecReal& x, DecReal& r);
// r = arcsin sqrt(1 - x^2), mirrored for negative x (2x^2 > 1, |x| <= 1).
Status ArcsineComplement(WorkContext& ctx, const DecReal& x, DecReal& r);
}  // namespace decreal
