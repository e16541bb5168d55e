#pragma once
// The remainder of truncating division of the operands rounded to integers.

#include "decimal/dec_real.hpp"

namespace decreal {

// r = a' - trunc(a' / b') * b', a' and b' the operands rounded half away from zero.
// Status 1 and r untouched when b' is zero; status 1 when an inner step leaves the range.
Status DecRemainder(WorkContext& ctx, const DecReal& a, const DecReal& b, DecReal& r);

}  // namespace decreal
