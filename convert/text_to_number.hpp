#pragma once
// Reading decimal text (TONUM).

#include <cstdint>
#include <span>

#include "decimal/dec_real.hpp"

namespace decreal {

// Reads the number at the start of `text`; the text ends at its first zero byte or at the end
// of the span, whichever comes first. r is always written: a text without a significant digit
// gives zero, one below the smallest magnitude gives zero, and one above the largest gives the
// largest magnitude with its sign and status 1.
Status DecFromText(WorkContext& ctx, std::span<const std::uint8_t> text, DecReal& r);

}  // namespace decreal
