#pragma once
// Test helpers: stored reals from and to doubles, to hold results against the standard library.

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "decimal/dec_real.hpp"
#include "decimal/work_form.hpp"

namespace decreal::test {

// The stored real of v rounded to 14 significant digits (v zero or 1E-65 <= |v| < 1E63).
inline DecReal FromDouble(double v) {
    if (v == 0) return DecReal{{0x80}};
    char text[32];
    std::snprintf(text, sizeof text, "%.13e", std::fabs(v));  // d.ddddddddddddde+XX
    DecReal r;
    const int exponent = std::atoi(text + 16) + 1;
    r.Bytes[0] = static_cast<std::uint8_t>(0xC0 + exponent);
    const char digits[14] = {text[0], text[2], text[3],  text[4],  text[5],  text[6],  text[7],
                             text[8], text[9], text[10], text[11], text[12], text[13], text[14]};
    for (int k = 0; k < 7; ++k)
        r.Bytes[k + 1] = static_cast<std::uint8_t>((digits[2 * k] - '0') << 4 | (digits[2 * k + 1] - '0'));
    if (v < 0) ComplementInPlace(r);
    return r;
}

inline double ToDouble(const DecReal& x) {
    DecReal m = x;
    const bool negative = DecSignBit(x) == 0;
    if (negative) ComplementInPlace(m);
    double v = 0;
    for (int k = 7; k >= 1; --k) v = (v + (m.Bytes[k] & 0x0F)) / 10, v = (v + (m.Bytes[k] >> 4)) / 10;
    v *= std::pow(10.0, (m.Bytes[0] & 0x7F) - 0x40);
    return negative ? -v : v;
}

}  // namespace decreal::test
