#pragma once
#include <cstdint>

#include "decimal/dec_real.hpp"
#include "decimal/status.hpp"
#include "decimal/stored_binary.hpp"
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
// sqrt x in binary for a positive x (zero gives zero), as DecSqrt gives it. False where a step
// leaves what the binary form models; r is then not written.
bool SquareRootStoredBinary(const StoredBinary& x, StoredBinary& r);
}  // namespace decreal
