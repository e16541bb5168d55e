#include "api/magnitude.hpp"

namespace decreal::api {

Magnitude ReadMagnitude(const DecReal& x) {
    Magnitude m;
    m.Negative = (x.Bytes[0] & 0x80) == 0;
    const int biased = (m.Negative ? ~x.Bytes[0] : x.Bytes[0]) & 0x7F;
    m.Exponent = biased - 64;
    for (int k = 0; k < MantissaDigits; ++k) {
        const std::uint8_t byte = x.Bytes[static_cast<std::size_t>(1 + k / 2)];
        const auto digit = static_cast<std::uint8_t>(k % 2 == 0 ? byte >> 4 : byte & 0x0F);
        if (digit > 9 && m.BadDigit == 0) m.BadDigit = k + 1;
        m.Digits[static_cast<std::size_t>(k)] = digit;
    }
    if (!m.Negative || m.BadDigit != 0) return m;
    // Ten's complement: 10^14 - M, digit by digit from the last.
    bool borrow = false;
    for (int k = MantissaDigits - 1; k >= 0; --k) {
        auto& d = m.Digits[static_cast<std::size_t>(k)];
        const int v = 0 - d - (borrow ? 1 : 0);
        borrow = v < 0;
        d = static_cast<std::uint8_t>(v < 0 ? v + 10 : v);
    }
    return m;
}

}  // namespace decreal::api
