#pragma once
#include "decimal/dec_real.hpp"
#include "decimal/status.hpp"
namespace decreal {

class StepSink;
// r = arcsin x in [-pi/2, pi/2]: the series x + ... + 231x^13/13312 for 2x^2 <= 1, else
// pi/2 - arcsin sqrt(1 - x^2) (pi less the root's arcsine for a negative x). Refused (r not
// written) outside [-1, 1]; no other failure, the conditions of the steps are not passed on.
// r may be x.
void DecArcsin(const DecReal& x, DecReal& r, Status& status);
// DecArcsin over the literal arithmetic alone: the reference the binary one is held to.
void DecArcsinLiteral(const DecReal& x, DecReal& r, Status& status);
// The literal path with every step told to `sink` (decreal explain).
void DecArcsinSteps(const DecReal& x, DecReal& r, Status& status, const StepSink& sink);
// DecArcsin over the binary arithmetic alone; false (r not written) only for a non-canonical
// operand or where the fast paths are not built.
bool DecArcsinBinary(const DecReal& x, DecReal& r, Status& status);
}  // namespace decreal
