#pragma once
#include "decimal/dec_real.hpp"
#include "decimal/status.hpp"
namespace decreal {
// r = arcsin x in [-pi/2, pi/2]: the series x + ... + 231x^13/13312 for 2x^2 <= 1, else
// pi/2 - ArcsineComplement. Refused (r not written) outside [-1, 1]; no other failure, the
// conditions of the steps are not passed on. r may be x.
void DecArcsin(const DecReal& x, DecReal& r, Status& status);
// DecArcsin through stored reals, step by step: the reference the binary chain is held to.
void DecArcsinThroughStoredSteps(const DecReal& x, DecReal& r, Status& status);
// r = arcsin sqrt(1 - x^2), or pi minus it for a negative x (2x^2 > 1, |x| <= 1). r may be x.
void ArcsineComplement(const DecReal& x, DecReal& r, Status& status);
// Series step i (0..5): t = t * s * (2i+1)^2 / ((2i+2)(2i+3)), sum = sum + t, at length 8.
void ArcsineSeriesStep(int i, DecReal& t, const DecReal& s, DecReal& sum, Status& status);
}  // namespace decreal
