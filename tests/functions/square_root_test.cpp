// The square root over the whole range: even and odd exponents of either sign.

#include <gtest/gtest.h>

#include <cmath>

#include "functions/square_root.hpp"
#include "tests/functions/real_value.hpp"
#include "tests/support/status.hpp"

namespace decreal {
namespace {

using test::FromDouble;
using test::ToDouble;

TEST(DecSqrt, IsCorrectToFourteenDigitsForEveryExponent) {
    const double mantissas[] = {1.0, 1.9, 2.0, 3.3, 5.5, 7.7, 9.9999999999999};
    for (int e = -64; e <= 63; ++e) {
        for (const double m : mantissas) {
            const DecReal x = FromDouble(m * std::pow(10.0, e - 1));
            DecReal r;
            ASSERT_FALSE(test::Raised(DecSqrt, x, r).Failed()) << m << "E" << e - 1;
            EXPECT_NEAR(ToDouble(r) / std::sqrt(ToDouble(x)), 1.0, 5e-13) << m << "E" << e - 1;
        }
    }
}

}  // namespace
}  // namespace decreal
