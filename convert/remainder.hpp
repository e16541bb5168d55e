#pragma once
// The remainder of truncating division of the operands rounded to integers; it stands beside the
// rounding and truncation it is built on.

#include <cstdint>

#include "decimal/dec_real.hpp"
#include "decimal/status.hpp"

namespace decreal {

// r = a' - trunc(a' / b') * b', a' and b' the operands rounded half away from zero.
// Refused (r not written) when b' is zero; Overflow when an inner step leaves the range.
void DecRemainder(const DecReal& a, const DecReal& b, DecReal& r, Status& status);

// DecRemainder step by step through the stored operations: the reference the integer path is
// held to.
void DecRemainderLiteral(const DecReal& a, const DecReal& b, DecReal& r, Status& status);

// DecRemainder for canonical words a and b whose magnitudes are below 10^14, in integers: the
// remainder of a' by b' where the quotient the division forms cannot truncate to another integer
// than a' / b', and from that quotient itself where it can. False where the quotient is not
// modelled or its product with b' exceeds 14 digits (then r is not written).
bool RemainderStoredWords(std::uint64_t a, std::uint64_t b, std::uint64_t& r);

}  // namespace decreal
