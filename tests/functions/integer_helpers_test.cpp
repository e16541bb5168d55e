// The integer helpers of the square root (its seed) and the exponential (its scaling).

#include <gtest/gtest.h>

#include "functions/exp_core.hpp"
#include "functions/square_root.hpp"

namespace decreal {
namespace {

TEST(IntSquareRoot, SevenNewtonStepsFrom128) {
    const std::pair<std::uint16_t, std::uint16_t> cases[] = {
        {0, 1}, {4, 2}, {100, 10}, {65535, 256}, {10000, 100}, {9999, 99}, {1000, 31}, {2, 1}, {8100, 90},
    };
    for (const auto& [n, root] : cases) EXPECT_EQ(IntSquareRoot(n), root) << n;
}

TEST(IntPower, ProductsWrapAt16Bits) {
    EXPECT_EQ(IntPower(10, 3), 1000);
    EXPECT_EQ(IntPower(3, 5), 243);
    EXPECT_EQ(IntPower(2, 16), 0);
    EXPECT_EQ(IntPower(7, 0), 1);
    EXPECT_EQ(IntPower(10, 5), static_cast<std::uint16_t>(100000));
}

}  // namespace
}  // namespace decreal
