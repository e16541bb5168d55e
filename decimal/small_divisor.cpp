#include "decimal/small_divisor.hpp"

#include <array>
#include <bit>

namespace decreal {

namespace {

// For n below 2^63: n / d = (n m) / 2^(63 + l) with l = ceil(log2 d) and
// m = floor(2^(63 + l) / d) + 1, which fits 64 bits (Granlund and Montgomery).
struct Reciprocal {
    std::uint64_t Multiplier = 0;
    int Shift = 0;  // l - 1
};

constexpr Reciprocal ReciprocalOf(std::uint64_t d) {
    const int l = static_cast<int>(std::bit_width(d - 1));
    // 2^(63 + l) / d from 2^63 = q d + r, in 64 bits: q 2^l + (r 2^l) / d.
    const std::uint64_t top = std::uint64_t{1} << 63;
    const std::uint64_t q = top / d;
    const std::uint64_t r = top % d;
    return {(q << l) + (r << l) / d + 1, l - 1};
}

constexpr std::array<Reciprocal, LargestSmallDivisor + 1> MakeReciprocals() {
    std::array<Reciprocal, LargestSmallDivisor + 1> table{};
    for (std::uint64_t d = 2; d <= LargestSmallDivisor; ++d) table[static_cast<std::size_t>(d)] = ReciprocalOf(d);
    return table;
}

constexpr std::array<Reciprocal, LargestSmallDivisor + 1> Reciprocals = MakeReciprocals();

}  // namespace

std::uint64_t DivideBySmallDivisor(std::uint64_t n, int d) {
    if (d == 1) return n;
    const Reciprocal& r = Reciprocals[static_cast<std::size_t>(d)];
    return MultiplyHigh(n, r.Multiplier) >> r.Shift;
}

}  // namespace decreal
