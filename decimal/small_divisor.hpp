#pragma once
// Division by a small integer without the divider: a multiply by a precomputed reciprocal.

#include <cstdint>

namespace decreal {

// The high 64 bits of a x b from four products of 32-bit halves, for targets without 128-bit
// integers.
constexpr std::uint64_t MultiplyHighByHalves(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t al = a & 0xFFFFFFFF;
    const std::uint64_t ah = a >> 32;
    const std::uint64_t bl = b & 0xFFFFFFFF;
    const std::uint64_t bh = b >> 32;
    const std::uint64_t cross1 = al * bh;
    const std::uint64_t cross2 = ah * bl;
    const std::uint64_t middle = (al * bl >> 32) + (cross1 & 0xFFFFFFFF) + (cross2 & 0xFFFFFFFF);
    return ah * bh + (cross1 >> 32) + (cross2 >> 32) + (middle >> 32);
}

// The high 64 bits of a x b.
constexpr std::uint64_t MultiplyHigh(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__)
    __extension__ using Wide = unsigned __int128;
    return static_cast<std::uint64_t>(static_cast<Wide>(a) * b >> 64);
#else
    return MultiplyHighByHalves(a, b);
#endif
}

// The largest divisor of the short division: its remainder pair, at most 100 (d - 1) + 99, is kept
// in 16 bits, so d stays at or below 655. Every divisor up to it has a reciprocal here.
inline constexpr int LargestSmallDivisor = 655;

// n / d for n below 2^63 and 1 <= d <= LargestSmallDivisor, exactly as the division gives it.
std::uint64_t DivideBySmallDivisor(std::uint64_t n, int d);

}  // namespace decreal
