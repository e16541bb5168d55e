#pragma once
#include "decimal/dec_real.hpp"
namespace decreal {
// r = e^x at length 8; status 1 (r saturated) when e^x exceeds the largest magnitude.
Status DecExp(WorkContext& ctx, const DecReal& x, DecReal& r);
// r = e^x at length n (4, 6 or 8).
Status ExpCore(WorkContext& ctx, int n, const DecReal& x, DecReal& r);
}  // namespace decreal
