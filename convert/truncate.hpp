#pragma once
// The integer part of a real and the nearest integer.

#include "decimal/dec_real.hpp"

namespace decreal {

// r = the integer part of x, toward zero (|x| < 1 gives the non-negative zero). r may be x.
Status DecTrunc(WorkContext& ctx, const DecReal& x, DecReal& r);

// r = sign(x) * trunc(|x| + 0.5), the half added at 16 digits. r may be x.
Status DecRoundToInteger(WorkContext& ctx, const DecReal& x, DecReal& r);

// DecTrunc and DecRoundToInteger through the working form, step by step: the references the
// word-level paths are held to.
Status DecTruncThroughWorkForm(WorkContext& ctx, const DecReal& x, DecReal& r);
Status DecRoundThroughWorkForm(WorkContext& ctx, const DecReal& x, DecReal& r);

}  // namespace decreal
