#pragma once
// Writing a real as fixed-point text (TOSTR and its no-leading-zero sibling).

#include <cstdint>
#include <span>

#include "decimal/dec_real.hpp"

namespace decreal {

enum class TextVariant : std::uint8_t {
    NoLeadingZero = 0,  // a number below 1 shows a blank units position: "  .50"
    LeadingZero = 1,    // a number below 1 shows "0" before the point: "  0.50"
};

// Writes x with `decimals` digits after the point, right-aligned in `width` digit positions,
// rounded half away from zero, followed by a zero byte. Status 1 when the field is too small.
// Refuses (status 1, nothing written) a negative decimals count and any width whose text would
// not fit `out` (which needs width + 3 bytes).
Status DecToText(WorkContext& ctx, const DecReal& x, int decimals, int width, std::span<std::uint8_t> out,
                 TextVariant variant);

}  // namespace decreal
