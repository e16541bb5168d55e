#pragma once
#include <cstdint>

#include "decimal/dec_real.hpp"
#include "decimal/status.hpp"
namespace decreal {

class StepSink;
// The first estimate of the root's mantissa: seven integer Newton steps from 128, exact for
// perfect squares up to 10,000.
constexpr std::uint16_t IntSquareRoot(std::uint16_t n) {
    std::uint16_t c = 128;
    for (int step = 0; step < 7; ++step) c = static_cast<std::uint16_t>(static_cast<std::uint16_t>(n / c + c) / 2);
    return c;
}
// r = sqrt x: 16 digits rounded half up on the 15th (1 gives 1.0000000000002). Refused (r not
// written) for a negative x; zero gives zero. r may be x.
void DecSqrt(const DecReal& x, DecReal& r, Status& status);
// DecSqrt through the working form, step by step: the reference the binary path is held to.
void DecSqrtLiteral(const DecReal& x, DecReal& r, Status& status);
// The same with every step told to `sink` (decreal explain).
void DecSqrtSteps(const DecReal& x, DecReal& r, Status& status, const StepSink& sink);
// r = sqrt |w| at working length L (9) bytes, not rounded: a three-digit estimate from the
// leading digits, then three Newton steps at lengths 4, 6 and 9 (w nonzero).
void WorkSquareRoot(int L, const WorkReal& w, WorkReal& r);
// One Newton step z = (y / z + z) / 2 at working length L, the halving truncated.
void SquareRootStep(int L, const WorkReal& y, WorkReal& z);
}  // namespace decreal
