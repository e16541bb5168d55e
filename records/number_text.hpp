#pragma once
// The one reading of numbers in data: what the data commands (encode, pack in every format,
// batch's operands) and the record layouts' real fields take. An optional sign, digits with at
// most one point (at least one digit), and, where asked for, an exponent as Real::ToText
// writes it (1.5E-05, 9.9999999999998E+27: E or e, an optional sign, digits, no blank);
// blanks, tabs and line ends around the number are allowed, nothing else.
//
// A real holds 14 significant digits and magnitudes from 1E-65 up to 9.9999999999999E+62.
// The library's TONUM cuts the digits after the 14th and reads a number below the smallest
// magnitude as 0; data must not lose digits silently, so by default both are refused, and the
// rule Cut reads them as TONUM does, saying that it did.

#include <decreal/decreal.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace decreal::records {

enum class NumberReading : std::uint8_t {
    Ok,
    NotANumber,     // not the form above
    BeyondRange,    // above the largest magnitude, whatever the rule
    TooManyDigits,  // more than 14 significant digits (trailing zeros are not significant)
    BelowSmallest,  // nonzero and below 1E-65
};

struct NumberRules {
    bool Exponent = true;  // an exponent is allowed
    bool Cut = false;      // TooManyDigits and BelowSmallest read as TONUM reads them
};

struct NumberRead {
    NumberReading Reading = NumberReading::NotANumber;
    Real Value;        // with Ok; the canonical zero otherwise
    bool Cut = false;  // with Ok under the rule Cut: digits were cut or the number read as 0
};

// Reads `text` under `rules`. Never fails otherwise: any bytes, of any length, give one of the
// readings, and the value is the one Real::Parse gives for the same number written plainly.
NumberRead ReadNumber(std::string_view text, NumberRules rules = {});

// Why `text` was not read, for a message, e.g. "'1.2.3' is not a number (an optional sign,
// digits and at most one point, and an exponent such as E-05)". `rules` as in ReadNumber.
std::string NumberProblem(std::string_view text, NumberReading reading, NumberRules rules = {});

}  // namespace decreal::records
