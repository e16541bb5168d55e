#pragma once
// The remainder of truncating division of the operands rounded to integers; it stands beside the
// rounding and truncation it is built on.

#include "decimal/dec_real.hpp"
#include "decimal/status.hpp"

namespace decreal {

// r = a' - trunc(a' / b') * b', a' and b' the operands rounded half away from zero.
// Refused (r not written) when b' is zero; Overflow when an inner step leaves the range.
void DecRemainder(const DecReal& a, const DecReal& b, DecReal& r, Status& status);

}  // namespace decreal
