// The exponential: accuracy over the range it can store, and where it leaves the range.

#include <gtest/gtest.h>

#include <cmath>

#include "decimal/constants.hpp"
#include "functions/exponential.hpp"
#include "tests/functions/real_value.hpp"
#include "tests/support/hex.hpp"
#include "tests/support/status.hpp"

namespace decreal {
namespace {

using test::FromDouble;
using test::Hex;
using test::ToDouble;

// The ratio is checked because the results run from about 10^-65 to 10^63, where no single
// absolute tolerance would fit. The expected value is taken from the converted x, so rounding v to
// a stored real does not count as an error.
TEST(DecExp, FollowsTheExponentialOverTheStoredRange) {
    for (double v = -149; v <= 145; v += 0.713) {
        const DecReal x = FromDouble(v);
        DecReal r;
        ASSERT_FALSE(test::Raised(DecExp, x, r).Failed()) << v;
        // The four-term series' error is raised to the power 10^k with the sum.
        EXPECT_NEAR(ToDouble(r) / std::exp(ToDouble(x)), 1.0, 1e-2) << v;
    }
}

// The largest real is just below 10^63, whose logarithm is about 145.06, so the scan from 145.0 to
// 145.2 crosses the limit.
TEST(DecExp, FailsWithTheLargestMagnitudeFromWhereTheResultLeavesTheRange) {
    bool left = false;
    for (double v = 145.0; v <= 145.2; v += 0.001) {
        DecReal r;
        const Status status = test::Raised(DecExp, FromDouble(v), r);
        // Here left still holds the previous argument's outcome, so this check has to come before
        // the assignment below.
        if (left) {
            ASSERT_TRUE(status.Failed()) << "once beyond the range, every larger argument is too: " << v;
        }
        left = status.Failed();
        EXPECT_EQ(status.Has(Condition::Overflow), left) << "a failure of the exponential is an overflow: " << v;
        if (left) {
            EXPECT_EQ(r, DecLargest) << v;
        } else {
            EXPECT_NE(r, DecLargest) << v;
        }
    }
    // Without this, a scan that never reached the limit would pass.
    EXPECT_TRUE(left);
}

struct CoreCase {
    int Length;
    DecReal X;
    bool Overflows;
    DecReal Result;
    const char* Why;
};

TEST(ExpCore, ReportsLeavingTheRangeAtEveryLength) {
    // The rows sit just outside the range: e^146 is about 2.5 x 10^63, above the largest real, and
    // e^-149.7 is about 9.7 x 10^-66, below the smallest, 10^-65. Vanishing gives zero and is not
    // a failure, unlike overflow.
    const CoreCase cases[] = {
        {4, Hex("C314600000000000"), true, DecLargest, "146: the power's squarings at length 4"},
        {6, Hex("C314600000000000"), true, DecLargest, "146 at length 6"},
        {8, Hex("C410000000000000"), true, DecLargest, "1000: beyond the scaling at all"},
        {4, Hex("C410000000000000"), true, DecLargest, "1000 at length 4"},
        {4, Hex("3B90000000000000"), false, DecZero, "-1000: zero directly"},
        {8, Hex("3C85030000000000"), false, DecZero, "-149.7: the squarings underflow"},
        {4, Hex("8010000000000000"), false, DecOne, "the smallest positive value"},
    };
    for (const auto& c : cases) {
        DecReal r;
        const Status s = test::Raised(ExpCore, c.Length, c.X, r);
        EXPECT_EQ(s.Failed(), c.Overflows) << c.Why;
        EXPECT_EQ(s.Has(Condition::Overflow), c.Overflows) << c.Why;
        EXPECT_EQ(r, c.Result) << c.Why;
    }
}

}  // namespace
}  // namespace decreal
