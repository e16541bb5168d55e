#pragma once
// 16-bit integers to and from stored reals, on the stored word.

#include <array>
#include <bit>
#include <cstdint>

#include "decimal/bcd_bytes.hpp"
#include "decimal/fast_switch.hpp"
#include "decimal/stored_word.hpp"

namespace decreal {

// 10^0 .. 10^5, one past the largest digit count of a 16-bit magnitude.
inline constexpr std::uint32_t IntegerPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000};

// For a top bit b: k = the digit count of 2^b in the high word, 2^32 - 10^k in the low, so that
// adding m of that top bit carries one more digit exactly when m reaches 10^k.
inline constexpr std::array<std::uint64_t, 16> DigitCountSteps = [] {
    std::array<std::uint64_t, 16> t{};
    for (unsigned b = 0; b < t.size(); ++b) {
        unsigned k = 1;
        while (IntegerPowersOfTen[k] <= 1u << b) ++k;
        t[b] = std::uint64_t{k} << 32 | ((std::uint64_t{1} << 32) - IntegerPowersOfTen[k]);
    }
    return t;
}();

// The digit count of m (1 to 65535): one step from its top bit.
constexpr int DigitCount(std::uint32_t m) {
    return static_cast<int>((m + DigitCountSteps[static_cast<std::size_t>(std::bit_width(m) - 1)]) >> 32);
}

// The word of sign `negative` and magnitude 0..65535 (zero is the non-negative zero), digit by
// digit and complemented as any stored real is: the reference for WordOfIntegerByTable.
std::uint64_t WordOfInteger(bool negative, std::uint32_t magnitude);

// The same word from the magnitude's digit count and a table of three-digit groups. The ten's
// complement of 14 digits m x 10^(14-n), m of n digits, is (10^n - m) x 10^(14-n): a negative
// converts 10^n - m in place of m, and nothing is complemented afterwards.
inline std::uint64_t WordOfIntegerByTable(bool negative, std::uint32_t magnitude) {
    if (magnitude == 0) return StoredZero;
    const int n = DigitCount(magnitude);
    const std::uint32_t v = negative ? IntegerPowersOfTen[n] - magnitude : magnitude;
    // Byte 0: the exponent n + 0xC0, bit-complemented for a negative.
    const auto byte0 = static_cast<std::uint64_t>(negative ? 0x3F - n : 0xC0 + n);
    return byte0 << 56 | std::uint64_t{FiveDigitsToBcd(v)} << (56 - 4 * n);
}

// A 16-bit integer, or none (Ok false).
// The word of an integer of at most 16 bits, exact; and of a 16-bit integer.
inline std::uint64_t IntegerWord(bool negative, std::uint32_t magnitude) {
    return LookupTables ? WordOfIntegerByTable(negative, magnitude) : WordOfInteger(negative, magnitude);
}
inline std::uint64_t Int16Word(std::int16_t value) {
    const bool negative = value < 0;
    return IntegerWord(negative, negative ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value));
}

struct WordInteger {
    bool Ok = false;
    std::uint16_t Value = 0;
};

// x truncated toward zero as a 16-bit integer, for a canonical word x: Ok false outside
// -32767..32767 (signed) or 0..65535 (not signed), except that |x| < 1 gives 0.
inline WordInteger IntegerOfWord(std::uint64_t x, bool isSigned) {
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
