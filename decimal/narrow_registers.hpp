#pragma once
// Products and quotients for a processor whose registers hold 32 bits (the DOS program's 386):
// a product of two numbers below 2^32 as its one 32 x 32 -> 64 multiply, a 64-bit number divided
// by a 32-bit divisor as one or two of its 64-by-32 divisions, and BCD digits to binary lane by
// lane in 32-bit halves. Where registers hold 64 bits (NarrowRegisters false) each is the plain
// expression it stands for, so that those builds compile exactly what they did before.

#include <cstdint>
#include <type_traits>

#include "decimal/fast_switch.hpp"

namespace decreal {

// a x b, both below 2^32.
constexpr std::uint64_t NarrowProduct(std::uint64_t a, std::uint64_t b) {
    if constexpr (NarrowRegisters) {
        return std::uint64_t{static_cast<std::uint32_t>(a)} * static_cast<std::uint32_t>(b);
    } else {
        return a * b;
    }
}

#if defined(__i386__)
// high:low / d and its remainder, high < d: the processor's own division.
inline std::uint32_t DivideLong(std::uint32_t high, std::uint32_t low, std::uint32_t d, std::uint32_t& remainder) {
    std::uint32_t q = 0;
    __asm__("divl %4" : "=a"(q), "=d"(remainder) : "a"(low), "d"(high), "rm"(d));
    return q;
}
#endif

// n / d when the quotient is below 2^32 (n < d x 2^32), and n % d in `remainder`.
constexpr std::uint32_t NarrowQuotient(std::uint64_t n, std::uint32_t d, std::uint32_t& remainder) {
#if defined(__i386__)
    if constexpr (NarrowRegisters) {
        if (!std::is_constant_evaluated()) {
            return DivideLong(static_cast<std::uint32_t>(n >> 32), static_cast<std::uint32_t>(n), d, remainder);
        }
    }
#endif
    remainder = static_cast<std::uint32_t>(n % d);
    return static_cast<std::uint32_t>(n / d);
}

// n / d for any n, and n % d in `remainder`: two divisions where the quotient needs more than 32
// bits, one where it does not.
constexpr std::uint64_t QuotientBy32(std::uint64_t n, std::uint32_t d, std::uint32_t& remainder) {
#if defined(__i386__)
    if constexpr (NarrowRegisters) {
        if (!std::is_constant_evaluated()) {
            std::uint32_t rest = static_cast<std::uint32_t>(n >> 32);
            std::uint32_t high = 0;
            if (rest >= d) high = DivideLong(0, rest, d, rest);
            const std::uint32_t low = DivideLong(rest, static_cast<std::uint32_t>(n), d, remainder);
            return std::uint64_t{high} << 32 | low;
        }
    }
#endif
    remainder = static_cast<std::uint32_t>(n % d);
    return n / d;
}

// The eight digits of a 32-bit half (every byte read as 10 x its high nibble + its low nibble) as
// one number: the lanes of SixteenDigitsToBinary, in the width the processor computes in.
[[gnu::always_inline]] constexpr std::uint32_t EightDigitsToBinaryByLanes(std::uint32_t h) {
    h -= 6 * ((h >> 4) & 0x0F0F0F0F);
    h -= 156 * ((h >> 8) & 0x00FF00FF);
    return h - 55536 * (h >> 16);
}

}  // namespace decreal
