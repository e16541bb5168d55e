// The exponential: accuracy over the range it can store, and where it leaves the range.

#include <gtest/gtest.h>

#include <cmath>

#include "decimal/constants.hpp"
#include "functions/exponential.hpp"
#include "tests/functions/real_value.hpp"
#include "tests/support/hex.hpp"

namespace decreal {
namespace {

using test::FromDouble;
using test::Hex;
using test::ToDouble;

TEST(DecExp, FollowsTheExponentialOverTheStoredRange) {
    WorkContext ctx;
    for (double v = -149; v <= 145; v += 0.713) {
        const DecReal x = FromDouble(v);
        DecReal r;
        ASSERT_EQ(DecExp(ctx, x, r), Status::Ok) << v;
        // The four-term series' error is raised to the power 10^k with the sum.
        EXPECT_NEAR(ToDouble(r) / std::exp(ToDouble(x)), 1.0, 1e-2) << v;
    }
}

TEST(DecExp, FailsWithTheLargestMagnitudeFromWhereTheResultLeavesTheRange) {
    bool left = false;
    for (double v = 145.0; v <= 145.2; v += 0.001) {
        WorkContext ctx;
        DecReal r;
        const Status status = DecExp(ctx, FromDouble(v), r);
        if (left) {
            ASSERT_EQ(status, Status::Failed) << "once beyond the range, every larger argument is too: " << v;
        }
        left = status == Status::Failed;
        EXPECT_EQ(ctx.Overflow, left) << v;
        if (left) {
            EXPECT_EQ(r, DecLargest) << v;
        } else {
            EXPECT_NE(r, DecLargest) << v;
        }
    }
    EXPECT_TRUE(left);
}

struct CoreCase {
    int Length;
    DecReal X;
    Status Expected;
    DecReal Result;
    const char* Why;
};

TEST(ExpCore, ReportsLeavingTheRangeAtEveryLength) {
    const CoreCase cases[] = {
        {4, Hex("C314600000000000"), Status::Failed, DecLargest, "146: the power's squarings at length 4"},
        {6, Hex("C314600000000000"), Status::Failed, DecLargest, "146 at length 6"},
        {8, Hex("C410000000000000"), Status::Failed, DecLargest, "1000: beyond the scaling at all"},
        {4, Hex("C410000000000000"), Status::Failed, DecLargest, "1000 at length 4"},
        {4, Hex("3B90000000000000"), Status::Ok, DecZero, "-1000: zero directly"},
        {8, Hex("3C85030000000000"), Status::Ok, DecZero, "-149.7: the squarings underflow"},
        {4, Hex("8010000000000000"), Status::Ok, DecOne, "the smallest positive value"},
    };
    for (const auto& c : cases) {
        WorkContext ctx;
        DecReal r;
        EXPECT_EQ(ExpCore(ctx, c.Length, c.X, r), c.Expected) << c.Why;
        EXPECT_EQ(r, c.Result) << c.Why;
        EXPECT_EQ(ctx.Overflow, c.Expected == Status::Failed) << c.Why;
    }
}

}  // namespace
}  // namespace decreal
