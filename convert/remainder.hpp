#pragma once
// The remainder of truncating division of the operands rounded to integers; it stands beside the
// rounding and truncation it is built on.

#include "decimal/dec_real.hpp"
#include "decimal/status.hpp"
#include "decimal/stored_binary.hpp"

namespace decreal {

class StepSink;

// r = a' - trunc(a' / b') * b', a' and b' the operands rounded half away from zero.
// Refused (r not written) when b' is zero; Overflow when an inner step leaves the range.
void DecRemainder(const DecReal& a, const DecReal& b, DecReal& r, Status& status);

// DecRemainder over the literal arithmetic: the stored operations step by step, the reference
// the binary arithmetic is held to.
void DecRemainderLiteral(const DecReal& a, const DecReal& b, DecReal& r, Status& status);
// The literal path with every step told to `sink` (decreal explain): the roundings of the
// operands, the quotient, its truncation, the product and the difference.
void DecRemainderSteps(const DecReal& a, const DecReal& b, DecReal& r, Status& status, const StepSink& sink);

// The remainder for canonical values x and y whose magnitudes are below 10^14 in integers, where
// the quotient the division forms cannot truncate to another integer than a' / b'. False where it
// can (an exact or nearly exact quotient), or b' is zero (then r is not written): the stored
// steps decide those.
bool RemainderStoredBinary(const StoredBinary& x, const StoredBinary& y, StoredBinary& r);

}  // namespace decreal
