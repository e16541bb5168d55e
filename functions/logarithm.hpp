#pragma once
#include "decimal/dec_real.hpp"
#include "decimal/status.hpp"
namespace decreal {

class StepSink;
// r = ln x, to about 5 to 7 digits (1 gives 3.0277726310000E-13): a first estimate from the
// exponent and mantissa, three steps at lengths 4, 6 and 8, and, when 1 - e^y / x at full
// length exceeds 0.001, five steps again from the first estimate at length 8. Refused (r not
// written) for x <= 0; no failure for any positive x, the largest included (the exponential
// inside saturates, and the conditions of the steps are not passed on). r may be x.
void DecLn(const DecReal& x, DecReal& r, Status& status);
// DecLn over the literal arithmetic alone: the reference the binary one is held to.
void DecLnLiteral(const DecReal& x, DecReal& r, Status& status);
// DecLnLiteral with every step told to `sink` (decreal explain).
void DecLnSteps(const DecReal& x, DecReal& r, Status& status, const StepSink& sink);
// r = log10 x = log10(e) * ln x; conditions as DecLn. r may be x.
void DecLog(const DecReal& x, DecReal& r, Status& status);
// DecLog over the literal arithmetic alone.
void DecLogLiteral(const DecReal& x, DecReal& r, Status& status);
// DecLog on the literal path with every step told to `sink`.
void DecLogSteps(const DecReal& x, DecReal& r, Status& status, const StepSink& sink);
// One step at working length L: u = 1 - e^y / x, y = y + u + u^2/2, the exponential, quotient,
// square and halving at length L, the sums at full length.
void LogarithmStep(int L, const DecReal& x, DecReal& y, Status& status);
// LogarithmStep over the literal arithmetic alone.
void LogarithmStepLiteral(int L, const DecReal& x, DecReal& y, Status& status);
// Whether |1 - e^y / x| at length 8 exceeds 0.001 or the exponential left the range, over the
// binary arithmetic alone (x > 0); false, `off` not written, where it is not taken.
bool LogarithmEstimateIsOffBinary(const DecReal& x, const DecReal& y, bool& off);
}  // namespace decreal
