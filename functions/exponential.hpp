#pragma once
#include <cstdint>

#include "decimal/dec_real.hpp"
#include "decimal/status.hpp"
namespace decreal {

class StepSink;
// r = e^x at length 8, to about 5 to 8 digits. Overflow with r the largest magnitude when e^x
// exceeds it (x above about 145.06); below about -149.67 the result is zero and no failure.
// r may be x.
void DecExp(const DecReal& x, DecReal& r, Status& status);
// DecExp on the literal path with every step told to `sink` (decreal explain).
void DecExpSteps(const DecReal& x, DecReal& r, Status& status, const StepSink& sink);
// r = e^x at length n (4, 6 or 8): x scaled by 10^k below 10^-q (q = 1 at n = 8, else 0),
// 1 + U + U^2/2 + U^3/6 raised to the power 10^k with every product at length n. Overflow
// (r the largest magnitude) when the result left the range. r may be x.
void ExpCore(int n, const DecReal& x, DecReal& r, Status& status);
// ExpCore over the literal arithmetic alone: the reference the binary one is held to.
void ExpCoreLiteral(int n, const DecReal& x, DecReal& r, Status& status);
}  // namespace decreal
