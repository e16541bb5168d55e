#pragma once
#include "decimal/dec_real.hpp"
namespace decreal {
// r = sin x, the cosine of pi/2 - x; status 0 always.
Status DecSin(WorkContext& ctx, const DecReal& x, DecReal& r);
// z = cos y; status 0.
Status CosineCore(WorkContext& ctx, const DecReal& y, DecReal& z);
}  // namespace decreal
