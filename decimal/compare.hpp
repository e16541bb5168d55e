#pragma once
// Comparison, sign change and selection on the stored bytes, without unpacking.

#include <cstdint>

#include "decimal/dec_real.hpp"

namespace decreal {

// -1, 0 or +1 by the unsigned byte order, byte 0 first (the numeric order of canonical reals).
int DecCompare(const DecReal& a, const DecReal& b);

// r = -x; the canonical zero stays itself. r may be x.
Status DecNegate(const DecReal& x, DecReal& r);

// r = |x|.
Status DecAbs(const DecReal& x, DecReal& r);

// r = x.
Status DecCopy(const DecReal& x, DecReal& r);

// r = a if a >= b, else b.
Status DecMax(const DecReal& a, const DecReal& b, DecReal& r);

// r = a if a < b, else b.
Status DecMin(const DecReal& a, const DecReal& b, DecReal& r);

// The smaller of two signed integers, the second when they are equal.
constexpr std::int16_t IntMin(std::int16_t a, std::int16_t b) { return a < b ? a : b; }

}  // namespace decreal
