/*
 * Takes a stored real apart into sign, exponent and digits, complementing a copy of a negative one
 * once its digits are known to be decimal.
 */
#include "api/magnitude.hpp"

#include "decimal/work_form.hpp"

namespace decreal::api {

Magnitude ReadMagnitude(const DecReal& x) {
    Magnitude m;
    m.Negative = DecSignBit(x) == 0;
    // Byte 0 is inverted for negatives: 0x81, or 0x7E in a negative, gives exponent 1.
    m.Exponent = ((m.Negative ? ~x.Bytes[0] : x.Bytes[0]) & 0x7F) - 64;
    for (int k = 0; k < MantissaDigits && m.BadDigit == 0; ++k) {
        const std::uint8_t byte = x.Bytes[static_cast<std::size_t>(1 + k / 2)];
        if ((k % 2 == 0 ? byte >> 4 : byte & 0x0F) > 9) m.BadDigit = k + 1;
    }
    DecReal value = x;
    if (m.Negative && m.BadDigit == 0) ComplementInPlace(value);
    for (int k = 0; k < MantissaDigits; ++k) {
        const std::uint8_t byte = value.Bytes[static_cast<std::size_t>(1 + k / 2)];
        m.Digits[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(k % 2 == 0 ? byte >> 4 : byte & 0x0F);
    }
    return m;
}

}  // namespace decreal::api
