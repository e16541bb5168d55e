#pragma once
// Addition and subtraction: cut to 14 digits, never rounded.

#include "decimal/dec_real.hpp"

namespace decreal {

// r = a + b at WorkLength 9. Status 1 only when the sum leaves the stored range (r saturated).
// r may be a or b.
Status DecAdd(WorkContext& ctx, const DecReal& a, const DecReal& b, DecReal& r);

// DecAdd through the working form, step by step: the reference the word-level path is held to.
Status DecAddThroughWorkForm(WorkContext& ctx, const DecReal& a, const DecReal& b, DecReal& r);

// r = a - b, as a + (-b).
Status DecSubtract(WorkContext& ctx, const DecReal& a, const DecReal& b, DecReal& r);

// r = |a| + |b| at ctx.WorkLength L, normalised. The operands use one byte more (byte L) for
// digits that the alignment shifts beyond the mantissa; a and b are changed by the alignment.
// Only the first 2(L-1) aligned digits take part in the sum.
void AddMagnitudes(const WorkContext& ctx, WorkReal& a, WorkReal& b, WorkReal& r);

// r = |a| - |b| with |a| >= |b|, over 2L aligned digits; a and b are changed.
void SubtractMagnitudes(const WorkContext& ctx, WorkReal& a, WorkReal& b, WorkReal& r);

// Raises w's exponent by n (0..255) and shifts its mantissa bytes 1..m right by n digits.
void ShiftRightDigits(WorkReal& w, int n, int m);

}  // namespace decreal
