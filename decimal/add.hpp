#pragma once
// Addition and subtraction: cut to 14 digits, never rounded.

#include "decimal/dec_real.hpp"
#include "decimal/status.hpp"

namespace decreal {

// r = a + b at working length 9. Raises Overflow only when the sum leaves the stored range
// (r saturated). r may be a or b.
void DecAdd(const DecReal& a, const DecReal& b, DecReal& r, Status& status);

// DecAdd through the working form, step by step: the reference the word-level path is held to.
void DecAddLiteral(const DecReal& a, const DecReal& b, DecReal& r, Status& status);

// r = a - b, as a + (-b).
void DecSubtract(const DecReal& a, const DecReal& b, DecReal& r, Status& status);

// r = |a| + |b| at working length L, normalised. The operands use one byte more (byte L) for
// digits that the alignment shifts beyond the mantissa; a and b are changed by the alignment.
// Only the first 2(L-1) aligned digits take part in the sum.
void AddMagnitudes(int L, WorkReal& a, WorkReal& b, WorkReal& r);

// r = |a| - |b| with |a| >= |b|, over 2L aligned digits; a and b are changed.
void SubtractMagnitudes(int L, WorkReal& a, WorkReal& b, WorkReal& r);

// Raises w's exponent by n (0..255) and shifts its mantissa bytes 1..m right by n digits.
void ShiftRightDigits(WorkReal& w, int n, int m);

}  // namespace decreal
