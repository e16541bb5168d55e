#pragma once
// Whether stored bytes are in the one form the library produces.

#include <decreal/decreal.hpp>

#include "decimal/dec_real.hpp"

namespace decreal::api {

// Checks, in order: every nibble of bytes 1..7 a decimal digit; a zero mantissa only in the
// canonical zero 80 00 ...; the first digit of a nonzero magnitude not 0.
FormCheck DecCheckForm(const DecReal& x);

}  // namespace decreal::api
