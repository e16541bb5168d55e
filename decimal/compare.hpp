#pragma once
// Comparison, sign change and selection on the stored bytes, without unpacking.

#include "decimal/dec_real.hpp"

namespace decreal {

// -1, 0 or +1 by the unsigned byte order, byte 0 first (the numeric order of canonical reals).
int DecCompare(const DecReal& a, const DecReal& b);

// r = -x; the canonical zero stays itself. r may be x.
void DecNegate(const DecReal& x, DecReal& r);

// r = |x|.
void DecAbs(const DecReal& x, DecReal& r);

// r = x.
void DecCopy(const DecReal& x, DecReal& r);

// r = a if a >= b, else b.
void DecMax(const DecReal& a, const DecReal& b, DecReal& r);

// r = a if a < b, else b.
void DecMin(const DecReal& a, const DecReal& b, DecReal& r);

}  // namespace decreal
