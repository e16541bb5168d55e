#pragma once
#include "decimal/dec_real.hpp"
#include "decimal/status.hpp"
namespace decreal {
// r = sin x, the cosine of pi/2 - x (pi/2 cut after 14 digits, so 0 gives 2E-13). No failure
// and every result in [-1, 1]; beyond about 1E14 the result carries no information.
// r may be x.
void DecSin(const DecReal& x, DecReal& r, Status& status);
// DecSin through stored reals, step by step: the reference the binary chain is held to.
void DecSinThroughStoredSteps(const DecReal& x, DecReal& r, Status& status);
// z = cos y: reduced to a quarter turn, a seven-term series on a quarter of the reduced angle,
// the quadruple-angle identity and a clamp to [-1, 1]. No failure: products that leave the range
// on the way saturate, and the conditions of the steps are not passed on. z may be y.
void CosineCore(const DecReal& y, DecReal& z, Status& status);
// CosineCore through stored reals, step by step: the reference the binary chain is held to.
void CosineCoreThroughStoredSteps(const DecReal& y, DecReal& z, Status& status);
// Series step i (0..5): t = -t * s / ((2i+1)(2i+2)), z = z + t, at length 8.
void CosineSeriesStep(int i, DecReal& t, const DecReal& s, DecReal& z, Status& status);
}  // namespace decreal
