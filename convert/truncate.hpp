#pragma once
// The integer part of a real and the nearest integer.

#include "decimal/dec_real.hpp"
#include "decimal/status.hpp"

namespace decreal {

// r = the integer part of x, toward zero (|x| < 1 gives the non-negative zero). r may be x.
void DecTrunc(const DecReal& x, DecReal& r, Status& status);

// r = sign(x) * trunc(|x| + 0.5), the half added at 16 digits. r may be x.
void DecRoundToInteger(const DecReal& x, DecReal& r, Status& status);

// DecTrunc and DecRoundToInteger through the working form, step by step: the references the
// word-level paths are held to.
void DecTruncLiteral(const DecReal& x, DecReal& r, Status& status);
void DecRoundLiteral(const DecReal& x, DecReal& r, Status& status);

}  // namespace decreal
