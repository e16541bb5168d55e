#pragma once
// The exact text read back: numbers written with an exponent, brought to the plain notation
// the library reads.

#include <decreal/decreal.hpp>

#include <string>
#include <string_view>

namespace decreal::api {

// The plain text of sign, `digits` (decimal digits only) and the position of the point among
// them (0: before the first digit; may lie outside them): ("-", "15", -3) gives "-0.00015".
// Leading zeros are dropped; a position far outside the range of a real is brought nearer
// with the same outcome (zero below the smallest magnitude, overflow above the largest).
std::string PlainText(bool negative, std::string_view digits, long point);

// Real::Parse, which also takes the E notation of Real::ToText: "1.5E-05", "9.9999999999998E+27"
// (a complete number before the E, a signed or unsigned integer after it, no blank between).
Result<Real> ParseWithExponent(std::string_view text);

}  // namespace decreal::api
