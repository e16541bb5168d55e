#include "convert/stored_integer.hpp"

#include <bit>

#include "decimal/fast_paths.hpp"

namespace decreal {

std::uint64_t WordOfInteger(bool negative, std::uint32_t magnitude) {
    if (magnitude == 0) return StoredZero;
    const std::uint64_t digits = EightDigitsToBcd(magnitude);
    // n digits: 0.d1..dn x 10^n.
    const int n = (67 - std::countl_zero(digits)) / 4;
    const std::uint64_t w = static_cast<std::uint64_t>(n + 0xC0) << 56 | digits << (56 - 4 * n);
    return negative ? NegateStoredWord(w) : w;
}

WordInteger IntegerOfWord(std::uint64_t x, bool isSigned) {
    const bool negative = IsNegativeWord(x);
    const int e = WordExponent(negative ? ~x : x);
    if (e <= 0) return {true, 0};
    if ((negative && !isSigned) || e > 5) return {};
    std::uint32_t v = LeadingDigitsValue(x, e);
    // The magnitude's first e digits from the complement's: 10^e less the complement's rounded up.
    if (negative) v = IntegerPowersOfTen[e] - v - ((x & DigitsAfter(e)) != 0 ? 1 : 0);
    if (v > (isSigned ? 32767u : 65535u)) return {};
    return {true, static_cast<std::uint16_t>(negative ? 0u - v : v)};
}

}  // namespace decreal
