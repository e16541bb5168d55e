/*
 * Builds a stored word from a magnitude's BCD digits, complementing the whole word last when it is
 * negative.
 */
#include "convert/stored_integer.hpp"

#include <bit>

namespace decreal {

std::uint64_t WordOfInteger(bool negative, std::uint32_t magnitude) {
    if (magnitude == 0) return StoredZero;
    const std::uint64_t digits = EightDigitsToBcd(magnitude);
    // n digits: 0.d1..dn x 10^n.
    const int n = (67 - std::countl_zero(digits)) / 4;
    // 123 has n = 3 and gives 0xC312300000000000.
    const std::uint64_t w = static_cast<std::uint64_t>(n + 0xC0) << 56 | digits << (56 - 4 * n);
    return negative ? NegateStoredWord(w) : w;
}

}  // namespace decreal
