#pragma once
#include "decimal/dec_real.hpp"
namespace decreal {
// r = ln x; status 1 and r untouched for x <= 0.
Status DecLn(WorkContext& ctx, const DecReal& x, DecReal& r);
// r = log10 x; status 1 and r untouched for x <= 0.
Status DecLog(WorkContext& ctx, const DecReal& x, DecReal& r);
}  // namespace decreal
