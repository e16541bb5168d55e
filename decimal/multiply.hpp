#pragma once
// Multiplication: 16 digits formed exactly, rounded once on the 17th and 18th, cut to 14.

#include "decimal/dec_real.hpp"
#include "decimal/status.hpp"

namespace decreal {

// r = a * b at working length n (8 from the function table). With n below 8 the operands are
// cut to 2(n-1) digits by Unpack. Raises Overflow when the product leaves the stored range and
// Underflow when its digits were lost below the smallest magnitude (not digits of unnormalised
// operands lost past the formed columns). r may be a or b.
void DecMultiply(int n, const DecReal& a, const DecReal& b, DecReal& r, Status& status);

// DecMultiply through the working form, step by step: the reference the word-level path is
// held to.
void DecMultiplyLiteral(int n, const DecReal& a, const DecReal& b, DecReal& r, Status& status);

// r = |x| * |y| at working length L (2 to 9; any other length gives the working zero),
// normalised; r may be x or y. Exponents that together fall below -128 give the working zero.
// Returns true when nonzero digits of the product were lost to the bottom of the exponent range.
bool WorkMultiply(int L, const WorkReal& x, const WorkReal& y, WorkReal& r);

}  // namespace decreal
