#pragma once
#include "decimal/dec_real.hpp"
#include "decimal/status.hpp"
namespace decreal {

class StepSink;
// r = sin x, the cosine of pi/2 - x (pi/2 cut after 14 digits, so 0 gives 2E-13). No failure
// and every result in [-1, 1]; beyond about 1E14 the result carries no information.
// r may be x.
void DecSin(const DecReal& x, DecReal& r, Status& status);
// DecSin over the literal arithmetic alone: the reference the binary one is held to.
void DecSinLiteral(const DecReal& x, DecReal& r, Status& status);
// The literal path with every step told to `sink` (decreal explain).
void DecSinSteps(const DecReal& x, DecReal& r, Status& status, const StepSink& sink);
// DecSin over the binary arithmetic alone; false (r not written) where it is not taken: a
// non-canonical operand, the fast paths not built, or a reduction whose whole number of quarter
// turns reaches 10^14 (there the stored steps keep the quadrant) or leaves what the binary form
// models.
bool DecSinBinary(const DecReal& x, DecReal& r, Status& status);
// z = cos y: reduced to a quarter turn, a seven-term series on a quarter of the reduced angle,
// the quadruple-angle identity and a clamp to [-1, 1]. No failure: products that leave the range
// on the way saturate, and the conditions of the steps are not passed on. z may be y.
void CosineCore(const DecReal& y, DecReal& z, Status& status);
// CosineCore over the literal arithmetic alone.
void CosineCoreLiteral(const DecReal& y, DecReal& z, Status& status);
// CosineCore over the binary arithmetic alone; false where DecSinBinary is.
bool CosineCoreBinary(const DecReal& y, DecReal& z, Status& status);
}  // namespace decreal
