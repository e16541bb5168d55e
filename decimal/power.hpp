#pragma once
// Integer powers of reals and the small integer helpers of the square root and exponential.

#include <cstdint>

#include "decimal/dec_real.hpp"

namespace decreal {

// r = x^n by repeated squaring, every product (and the final reciprocal for n < 0) formed at
// `length`; 0^n for n < 0 gives 0. Status 1 when a product or the reciprocal left the range;
// a result beyond the range is the saturated value with the power's sign, at every length.
Status DecPowerInt(WorkContext& ctx, const DecReal& x, std::int16_t n, DecReal& r, int length = DecLength);

// The squarings and products of DecPowerInt: result = x^m (m >= 1), every product at `length`,
// raising ctx.Overflow when one leaves the range; true when one lost its digits below it. At
// length 8 on binary values for a canonical x, else by DecMultiplyNotingUnderflow.
bool SquareAndMultiply(WorkContext& ctx, int length, const DecReal& x, std::uint16_t m, DecReal& result);

// The same by a given multiplication (DecMultiplyThroughWorkForm: the reference the binary
// values are held to).
using Multiplication = Status (*)(WorkContext&, int, const DecReal&, const DecReal&, DecReal&, bool&);
bool SquareAndMultiplyBy(Multiplication multiply, WorkContext& ctx, int length, const DecReal& x, std::uint16_t m,
                         DecReal& result);

// Seven integer Newton steps from 128: exact for perfect squares up to 10,000.
std::uint16_t IntSquareRoot(std::uint16_t n);

// b^n modulo 65,536 (n = 0 gives 1).
std::uint16_t IntPower(std::uint16_t b, int n);

}  // namespace decreal
