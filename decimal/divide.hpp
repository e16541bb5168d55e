#pragma once
// Division: a short path for divisors of one or two significant digits, else a reciprocal by
// three Newton steps; quotients are rounded half up on the guard byte.

#include "decimal/dec_real.hpp"

namespace decreal {

// r = a / b at WorkLength n + 1. Status 1 and r untouched when b is zero over its n bytes;
// status 1 also when the quotient leaves the stored range (r saturated). r may be a or b.
Status DecDivide(WorkContext& ctx, int n, const DecReal& a, const DecReal& b, DecReal& r);

// DecDivide through the working form, step by step: the reference the binary path is held to.
Status DecDivideThroughWorkForm(WorkContext& ctx, int n, const DecReal& a, const DecReal& b, DecReal& r);

// r = |x| / |y| at ctx.WorkLength L (y nonzero), not rounded. Leaves ctx.WorkLength as found.
void WorkDivide(WorkContext& ctx, const WorkReal& x, const WorkReal& y, WorkReal& r);

// A four-digit first estimate of 1/|y| in bytes 0..3 of z.
void ReciprocalSeed(const WorkReal& y, WorkReal& z);

// One Newton step z = z * (2 - y * z) at ctx.WorkLength.
void ReciprocalStep(const WorkContext& ctx, int i, const WorkReal& y, WorkReal& z);

// w = |w| / d for 1 <= d <= 655, quotient truncated, normalised at ctx.WorkLength (2 to 9).
void DivideBySmallInt(const WorkContext& ctx, WorkReal& w, int d);

// x = x / k (1 <= k <= 655) at WorkLength n + 1, sign kept, quotient truncated.
Status DecDivideBySmallInt(WorkContext& ctx, int n, int k, DecReal& x);

// DecDivideBySmallInt through the working form, step by step: the reference the word-level path
// is held to.
Status DecDivideBySmallIntThroughWorkForm(WorkContext& ctx, int n, int k, DecReal& x);

}  // namespace decreal
