#pragma once
#include "decimal/dec_real.hpp"
namespace decreal {
// r = ln x, to about 5 to 7 digits (1 gives 3.0277726310000E-13): a first estimate from the
// exponent and mantissa, three steps at lengths 4, 6 and 8, and, when 1 - e^y / x at full
// length exceeds 0.001, five steps again from the first estimate at length 8. Status 1 and r
// untouched for x <= 0; status 0 for every positive x, the largest included (the exponential
// inside saturates; ctx.Overflow is left as it was). r may be x.
Status DecLn(WorkContext& ctx, const DecReal& x, DecReal& r);
// r = log10 x = log10(e) * ln x; statuses as DecLn. r may be x.
Status DecLog(WorkContext& ctx, const DecReal& x, DecReal& r);
// One step at ctx.WorkLength L: u = 1 - e^y / x, y = y + u + u^2/2, the exponential, quotient,
// square and halving at length L, the sums at full length. Leaves ctx.WorkLength at L.
void LogarithmStep(WorkContext& ctx, int i, const DecReal& x, DecReal& y);
}  // namespace decreal
