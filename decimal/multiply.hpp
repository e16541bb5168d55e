#pragma once
// Multiplication: 16 digits formed exactly, rounded once on the 17th and 18th, cut to 14.

#include "decimal/dec_real.hpp"

namespace decreal {

// r = a * b at WorkLength n (8 from the function table). With n below 8 the operands are cut
// to 2(n-1) digits by Unpack. Status 1 only when the product leaves the stored range.
// r may be a or b.
Status DecMultiply(WorkContext& ctx, int n, const DecReal& a, const DecReal& b, DecReal& r);

// As DecMultiply; `underflow` tells whether the product's digits were lost below the smallest
// magnitude (not digits of unnormalised operands lost past the formed columns).
Status DecMultiplyNotingUnderflow(WorkContext& ctx, int n, const DecReal& a, const DecReal& b, DecReal& r,
                                  bool& underflow);

// DecMultiplyNotingUnderflow through the working form, step by step: the reference the
// word-level path is held to.
Status DecMultiplyThroughWorkForm(WorkContext& ctx, int n, const DecReal& a, const DecReal& b, DecReal& r,
                                  bool& underflow);

// r = |x| * |y| at ctx.WorkLength L (2 to 9; any other length gives the working zero),
// normalised; r may be x or y. Exponents that together fall below -128 give the working zero.
// Returns true when nonzero digits of the product were lost to the bottom of the exponent range.
bool WorkMultiply(const WorkContext& ctx, const WorkReal& x, const WorkReal& y, WorkReal& r);

}  // namespace decreal
