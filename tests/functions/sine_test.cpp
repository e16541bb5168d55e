// The sine as the cosine of pi/2 - x: accuracy over several turns, and the bounds that hold
// for every argument.

#include <gtest/gtest.h>

#include <cmath>

#include "decimal/compare.hpp"
#include "decimal/constants.hpp"
#include "functions/sine.hpp"
#include "tests/functions/real_value.hpp"
#include "tests/support/hex.hpp"
#include "tests/support/status.hpp"

namespace decreal {
namespace {

using test::FromDouble;
using test::ToDouble;

TEST(DecSin, FollowsTheSineInEveryQuadrantOverManyTurns) {
    for (double v = -60; v <= 60; v += 0.0731) {
        const DecReal x = FromDouble(v);
        DecReal r;
        ASSERT_FALSE(test::Raised(DecSin, x, r).Failed());
        // pi/2 is cut after 14 digits: each quarter turn adds its error to the reduced angle.
        EXPECT_NEAR(ToDouble(r), std::sin(ToDouble(x)), 2e-11) << v;
    }
}

TEST(DecSin, EveryMagnitudeGivesStatusZeroAndAResultInMinusOneToOne) {
    const DecReal minusOne = test::Hex("3E90000000000000");
    const double mantissas[] = {1.0, 3.1415926535897, 7.0710678118655, 9.9999999999999};
    for (int e = -64; e <= 63; ++e) {
        for (const double m : mantissas) {
            for (const double sign : {1.0, -1.0}) {
                const DecReal x = FromDouble(sign * m * std::pow(10.0, e - 1));
                DecReal r;
                const Status status = test::Raised(DecSin, x, r);
                ASSERT_FALSE(status.Failed()) << sign * m << "E" << e - 1;
                EXPECT_LE(DecCompare(r, DecOne), 0) << sign * m << "E" << e - 1;
                EXPECT_GE(DecCompare(r, minusOne), 0) << sign * m << "E" << e - 1;
                EXPECT_EQ(status, Status{}) << "saturated products inside are not an overflow of the sine";
            }
        }
    }
}

}  // namespace
}  // namespace decreal
