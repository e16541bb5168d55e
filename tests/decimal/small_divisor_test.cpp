// Division by a small integer through its reciprocal against the divider, for every divisor, at
// the numerators where a reciprocal that is off by one would first show: multiples of the
// divisor and their neighbours up to 2^63, and seeded random ones.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "decimal/small_divisor.hpp"

namespace decreal {
namespace {

TEST(SmallDivisor, EveryDivisorAtMultiplesNeighboursAndRandomNumerators) {
    constexpr std::uint64_t top = (std::uint64_t{1} << 63) - 1;
    std::mt19937_64 random(121);
    for (int d = 1; d <= LargestSmallDivisor; ++d) {
        const auto divisor = static_cast<std::uint64_t>(d);
        const std::uint64_t last = top / divisor * divisor;
        const std::uint64_t numerators[] = {0,        1,    divisor - 1, divisor,        divisor + 1,
                                            last - 1, last, top,         last - divisor, last - divisor - 1};
        for (const std::uint64_t n : numerators) {
            ASSERT_EQ(DivideBySmallDivisor(n, d), n / divisor) << n << " / " << d;
        }
        for (int k = 0; k < 2'000; ++k) {
            const std::uint64_t n = random() >> (1 + random() % 40);
            ASSERT_EQ(DivideBySmallDivisor(n, d), n / divisor) << n << " / " << d;
            const std::uint64_t multiple = n / divisor * divisor;
            ASSERT_EQ(DivideBySmallDivisor(multiple, d), n / divisor) << multiple << " / " << d;
            if (multiple > 0) {
                ASSERT_EQ(DivideBySmallDivisor(multiple - 1, d), (multiple - 1) / divisor);
            }
        }
    }
}

TEST(SmallDivisor, HalvesGiveTheHighWordOfTheProduct) {
    std::mt19937_64 random(122);
    const std::uint64_t edges[] = {0, 1, 0xFFFFFFFF, 0x100000000, ~std::uint64_t{0}, std::uint64_t{1} << 63};
    for (const std::uint64_t a : edges) {
        for (const std::uint64_t b : edges) ASSERT_EQ(MultiplyHighByHalves(a, b), MultiplyHigh(a, b)) << a << " " << b;
    }
    for (int k = 0; k < 200'000; ++k) {
        const std::uint64_t a = random();
        const std::uint64_t b = random() >> (random() % 64);
        ASSERT_EQ(MultiplyHighByHalves(a, b), MultiplyHigh(a, b)) << a << " " << b;
    }
}

}  // namespace
}  // namespace decreal
