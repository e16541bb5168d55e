#pragma once
// 16-bit integers to and from stored reals.

#include <cstdint>

#include "decimal/dec_real.hpp"
#include "decimal/status.hpp"

namespace decreal {

// Exact for every value; -32768 included.
void DecFromInt(std::int16_t value, DecReal& r);
void DecFromWord(std::uint16_t value, DecReal& r);

// Truncates toward zero. Refused (value not written) outside -32767..32767; any |x| < 1 gives 0.
void DecToInt(const DecReal& x, std::int16_t& value, Status& status);
// Truncates toward zero. Refused (value not written) outside 0..65535, except that -1 < x < 1
// gives 0.
void DecToWord(const DecReal& x, std::uint16_t& value, Status& status);

// DecToInt (isSigned) and DecToWord through the working form, step by step: the reference the
// word-level path is held to.
void DecToIntegerLiteral(const DecReal& x, bool isSigned, std::uint16_t& value, Status& status);

}  // namespace decreal
