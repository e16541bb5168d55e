#pragma once
// The sign, exponent and digits that stored bytes stand for, read without the working form.

#include <array>
#include <cstdint>

#include "decimal/dec_real.hpp"

namespace decreal::api {

inline constexpr int MantissaDigits = 14;

// |x| = 0.d1d2...d14 x 10^Exponent, Digits[k] = d(k+1), as the bytes read (not normalised).
// BadDigit is the first nibble above 9 (1..14), or 0; when it is set the digits of a negative
// number are not complemented and mean nothing.
struct Magnitude {
    bool Negative = false;
    int Exponent = 0;
    std::array<std::uint8_t, MantissaDigits> Digits{};
    int BadDigit = 0;
};

Magnitude ReadMagnitude(const DecReal& x);

}  // namespace decreal::api
