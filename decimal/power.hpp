#pragma once
// Integer powers of reals and the small integer helpers of the square root and exponential.

#include <cstdint>

#include "decimal/dec_real.hpp"

namespace decreal {

// r = x^n by repeated squaring, every product (and the final reciprocal for n < 0) formed at
// `length`; 0^n for n < 0 gives 0. Status 1 when a product or the reciprocal left the range;
// a result beyond the range is the saturated value with the power's sign, at every length.
Status DecPowerInt(WorkContext& ctx, const DecReal& x, std::int16_t n, DecReal& r, int length = DecLength);

// Seven integer Newton steps from 128: exact for perfect squares up to 10,000.
std::uint16_t IntSquareRoot(std::uint16_t n);

// b^n modulo 65,536 (n = 0 gives 1).
std::uint16_t IntPower(std::uint16_t b, int n);

}  // namespace decreal
