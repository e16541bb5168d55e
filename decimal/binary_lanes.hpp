#pragma once
// BCD digits to and from binary numbers, lane by lane within a word, and the rounded product of
// two binary numbers of sixteen digits.

#include <cstdint>

#include "decimal/bcd_bytes.hpp"
#include "decimal/bcd_words.hpp"
#include "decimal/fast_switch.hpp"
#include "decimal/narrow_registers.hpp"

namespace decreal {

// Mantissa bytes m[1..8] as one number, bytes m[n] on read as zero, every byte as 10 x its
// high nibble + its low nibble (valid BCD gives its decimal value): High * 10^8 + Low, each
// half below 1.7 x 10^8.
struct BinaryHalves {
    std::uint64_t High = 0;
    std::uint64_t Low = 0;
};

// The 16 digits of a word (the same reading of each byte) as High * 10^8 + Low.
constexpr BinaryHalves SixteenDigitsToBinary(std::uint64_t w) {
    if constexpr (NarrowRegisters) {
        return {EightDigitsToBinaryByLanes(static_cast<std::uint32_t>(w >> 32)),
                EightDigitsToBinaryByLanes(static_cast<std::uint32_t>(w))};
    }
    // Lane by lane (bytes, then 16 and 32 bits): a lane of halves h, l holds h B + l for its base
    // B (16, 256, 65536), and h b + l for the halves' own base b is that less h (B - b). No lane
    // borrows from the next: h (B - b) never exceeds h B.
    w -= 6 * ((w >> 4) & 0x0F0F0F0F0F0F0F0F);
    w -= 156 * ((w >> 8) & 0x00FF00FF00FF00FF);
    w -= 55536 * ((w >> 16) & 0x0000FFFF0000FFFF);
    return {w >> 32, w & 0xFFFFFFFF};
}

inline BinaryHalves BcdBytesToBinary(const std::uint8_t* m, int n) {
    std::uint64_t w = LoadWord(m + 1);
    if (n <= 1) return {};
    if (n < 9) w &= ~std::uint64_t{0} << (8 * (9 - n));
    return SixteenDigitsToBinary(w);
}

constexpr std::uint64_t PowerOfTen(int n) {
    std::uint64_t p = 1;
    for (int k = 0; k < n; ++k) p *= 10;
    return p;
}

// y (below 10^4) as four BCD digits, in two 16-bit lanes of a 32-bit word: quotient and
// remainder by 100, then every lane below 100 becomes its BCD byte, 16 q + r = v + 6 q, and the
// lanes are packed. On 32 bits, which a 32-bit processor takes in single instructions.
constexpr std::uint32_t FourDigitsToBcdByLanes(std::uint32_t y) {
    const std::uint32_t hundreds = y * 5243 >> 19;
    std::uint32_t w = hundreds << 16 | (y - hundreds * 100);
    w += 6 * ((w * 103 >> 10) & 0x000F000F);
    return (w | w >> 8) & 0xFFFF;
}

// x (below 10^8) as eight BCD digits in the low half of a word, lane by lane without a table:
// the form the small build uses. x fits 32 bits, as the table's way takes it too.
constexpr std::uint64_t EightDigitsToBcdByLanes(std::uint64_t x) {
    const auto v = static_cast<std::uint32_t>(x);
    return FourDigitsToBcdByLanes(v / 10'000) << 16 | FourDigitsToBcdByLanes(v % 10'000);
}

// The same from the table: the first two digits, the next three and the last three. Both
// quotients are taken from x itself, so that neither waits for the other.
constexpr std::uint64_t EightDigitsToBcdByTable(std::uint64_t x) {
    const auto v = static_cast<std::uint32_t>(x);
    const std::uint32_t millions = v / 1'000'000;
    const std::uint32_t thousands = v / 1'000;
    const std::uint32_t middle = thousands - millions * 1'000;
    const std::uint32_t last = v - thousands * 1'000;
    return std::uint64_t{ThreeDigitBcd[millions]} << 24 | std::uint64_t{ThreeDigitBcd[middle]} << 12 | ThreeDigitBcd[last];
}

constexpr std::uint64_t EightDigitsToBcd(std::uint64_t x) {
    return LookupTables ? EightDigitsToBcdByTable(x) : EightDigitsToBcdByLanes(x);
}

// The exact product a x b (32 digits) cut to its first 2L digits (L = 2 to 9) and rounded half
// up on the pair after them, as a binary number (at least 10^(2L) only for operands that are not
// BCD, whose first pair can exceed 99).
template <int L>
constexpr std::uint64_t RoundedProduct(const BinaryHalves& a, const BinaryHalves& b) {
    static_assert(L >= 2 && L <= 9);
    constexpr std::uint64_t E8 = 100'000'000;
    if constexpr (NarrowRegisters) {
        // The same sums in 32-bit steps: every half is below 2^28, a product below 2^55, and
        // `middle` below 2^57, so that each quotient by 10^8 fits 32 bits. The last 16 digits
        // are middle % 10^8 followed by low % 10^8, and the pairs after the first 16 digits
        // come from middle % 10^8 alone.
        std::uint32_t lowRest = 0;
        const std::uint32_t lowCarry = NarrowQuotient(NarrowProduct(a.Low, b.Low), E8, lowRest);
        const std::uint64_t middle = NarrowProduct(a.High, b.Low) + NarrowProduct(a.Low, b.High) + lowCarry;
        std::uint32_t middleRest = 0;
        const std::uint64_t high = NarrowProduct(a.High, b.High) + NarrowQuotient(middle, E8, middleRest);
        std::uint64_t kept = 0;
        std::uint32_t round = 0;
        if constexpr (L == 9) {
            kept = high * 100 + middleRest / 1'000'000;
            round = middleRest / 10'000 % 100;
        } else if constexpr (L == 8) {
            kept = high;
            round = middleRest / 1'000'000;
        } else if constexpr (PowerOfTen(16 - 2 * L) <= 0xFFFFFFFF) {
            std::uint32_t cut = 0;
            kept = QuotientBy32(high, PowerOfTen(16 - 2 * L), cut);
            round = cut / static_cast<std::uint32_t>(PowerOfTen(14 - 2 * L));
        } else {
            kept = high / PowerOfTen(16 - 2 * L);
            round = static_cast<std::uint32_t>(high / PowerOfTen(14 - 2 * L) % 100);
        }
        return round >= 50 ? kept + 1 : kept;
    }
    const std::uint64_t low = a.Low * b.Low;
    const std::uint64_t middle = a.High * b.Low + a.Low * b.High + low / E8;
    const std::uint64_t high = a.High * b.High + middle / E8;  // the first 16 digits
    const std::uint64_t next = middle % E8 * E8 + low % E8;    // the last 16
    std::uint64_t kept = 0;
    std::uint64_t round = 0;
    if constexpr (L == 9) {
        kept = high * 100 + next / PowerOfTen(14);
        round = next / PowerOfTen(12) % 100;
    } else if constexpr (L == 8) {
        kept = high;
        round = next / PowerOfTen(14);
    } else {
        kept = high / PowerOfTen(16 - 2 * L);
        round = high / PowerOfTen(14 - 2 * L) % 100;
    }
    return round >= 50 ? kept + 1 : kept;
}

// v (below 10^16) as sixteen BCD digits.
constexpr std::uint64_t SixteenDigitsToBcd(std::uint64_t v) {
    if constexpr (NarrowRegisters) {
        // Each half's digits formed in 32 bits, the word put together once.
        std::uint32_t last = 0;
        const std::uint64_t first = QuotientBy32(v, 100'000'000, last);
        return std::uint64_t{static_cast<std::uint32_t>(EightDigitsToBcd(first))} << 32 |
               static_cast<std::uint32_t>(EightDigitsToBcd(last));
    }
    return EightDigitsToBcd(v / 100'000'000) << 32 | EightDigitsToBcd(v % 100'000'000);
}

}  // namespace decreal
