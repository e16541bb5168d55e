#pragma once
// Division: a short path for divisors of one or two significant digits, else a reciprocal by
// three Newton steps; quotients are rounded half up on the guard byte.

#include "decimal/dec_real.hpp"
#include "decimal/status.hpp"

namespace decreal {

class StepSink;

// r = a / b at working length n + 1 (n from 2 to 8). Refused (r not written) when b is zero over its n bytes
// or its digits are all zero; Overflow when the quotient leaves the stored range (r saturated).
// r may be a or b.
void DecDivide(int n, const DecReal& a, const DecReal& b, DecReal& r, Status& status);

// DecDivide through the working form, step by step: the reference the binary path is held to.
void DecDivideLiteral(int n, const DecReal& a, const DecReal& b, DecReal& r, Status& status);
// The same with every step told to `sink` (decreal explain).
void DecDivideSteps(int n, const DecReal& a, const DecReal& b, DecReal& r, Status& status, const StepSink& sink);

// r = |x| / |y| at working length L (y nonzero), not rounded. Returns the length the quotient
// was formed at: L, except that the reciprocal's steps never run below length 4, and the product
// with the reciprocal is then formed at 4 too.
int WorkDivide(int L, const WorkReal& x, const WorkReal& y, WorkReal& r);

// A four-digit first estimate of 1/|y| in bytes 0..3 of z.
void ReciprocalSeed(const WorkReal& y, WorkReal& z);

// w = |w| / d for 1 <= d <= 655, quotient truncated, normalised at working length L (2 to 9).
void DivideBySmallInt(int L, WorkReal& w, int d);

// x = x / k (1 <= k <= 655, else Refused) at working length n + 1, sign kept, quotient truncated.
void DecDivideBySmallInt(int n, int k, DecReal& x, Status& status);

// DecDivideBySmallInt through the working form, step by step: the reference the word-level path
// is held to.
void DecDivideBySmallIntLiteral(int n, int k, DecReal& x, Status& status);

}  // namespace decreal
