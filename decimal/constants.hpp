#pragma once
// The library's shared constants.

#include "decimal/dec_real.hpp"

namespace decreal {

inline constexpr DecReal DecOne{{0xC1, 0x10, 0, 0, 0, 0, 0, 0}};
// pi and pi/2 cut (not rounded) after 14 digits.
inline constexpr DecReal DecPi{{0xC1, 0x31, 0x41, 0x59, 0x26, 0x53, 0x58, 0x97}};
inline constexpr DecReal DecHalfPi{{0xC1, 0x15, 0x70, 0x79, 0x63, 0x26, 0x79, 0x48}};
// log10(e) cut after 14 digits (0.434294481903251827651128918916...).
inline constexpr DecReal DecLog10E{{0xC0, 0x43, 0x42, 0x94, 0x48, 0x19, 0x03, 0x25}};
// The stored zero, and the largest magnitudes of each sign (what an overflow saturates to).
inline constexpr DecReal DecZero{{0x80, 0, 0, 0, 0, 0, 0, 0}};
inline constexpr DecReal DecLargest{{0xFF, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99}};
inline constexpr DecReal DecMostNegative{{0x00, 0, 0, 0, 0, 0, 0, 0x01}};
// 2 in the working form, used by the reciprocal step of division.
inline constexpr WorkReal WorkTwo{1, {0, 0x20}};

}  // namespace decreal
