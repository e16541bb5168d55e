#pragma once
// Integer powers of reals.

#include <cstdint>

#include "decimal/dec_real.hpp"
#include "decimal/status.hpp"

namespace decreal {

class StepSink;

// r = x^n by repeated squaring, every product (and the final reciprocal for n < 0) formed at
// `length`; 0^n for n < 0 gives 0. Raises Overflow, and nothing else, when a product or the
// reciprocal left the range, or when for n < 0 the power of a nonzero x underflowed to zero; a
// result beyond the range is the saturated value with the power's sign, at every length.
void DecPowerInt(int length, const DecReal& x, std::int16_t n, DecReal& r, Status& status);

// DecPowerInt by the stored products and the stored division: the reference the power on binary
// values is held to.
void DecPowerIntLiteral(int length, const DecReal& x, std::int16_t n, DecReal& r, Status& status);
// The same with every step told to `sink` (decreal explain).
void DecPowerIntSteps(int length, const DecReal& x, std::int16_t n, DecReal& r, Status& status, const StepSink& sink);

// The squarings and products of DecPowerInt: result = x^m (m >= 1), every product at `length` by
// the given multiplication (DecMultiplyLiteral: the reference the binary values are held to), the
// products' conditions (Overflow when one left the range, Underflow when one lost its digits below
// it) ORed into `products`.
using Multiplication = void (*)(int, const DecReal&, const DecReal&, DecReal&, Status&);
void SquareAndMultiplyBy(Multiplication multiply, int length, const DecReal& x, std::uint16_t m, DecReal& result,
                         Status& products);

}  // namespace decreal
