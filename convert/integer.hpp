#pragma once
// 16-bit integers to and from stored reals. All four leave ctx.WorkLength at 8.

#include <cstdint>

#include "decimal/dec_real.hpp"

namespace decreal {

// Exact for every value; -32768 included.
void DecFromInt(WorkContext& ctx, std::int16_t value, DecReal& r);
void DecFromWord(WorkContext& ctx, std::uint16_t value, DecReal& r);

// Truncates toward zero. Status 1 (value not written) outside -32767..32767; any |x| < 1 gives 0.
Status DecToInt(WorkContext& ctx, const DecReal& x, std::int16_t& value);
// Truncates toward zero. Status 1 outside 0..65535, except that -1 < x < 1 gives 0.
Status DecToWord(WorkContext& ctx, const DecReal& x, std::uint16_t& value);

// DecToInt (isSigned) and DecToWord through the working form, step by step: the reference the
// word-level path is held to.
Status DecToIntegerThroughWorkForm(WorkContext& ctx, const DecReal& x, bool isSigned, std::uint16_t& value);

}  // namespace decreal
