// No exponent ever wraps: a result beyond the largest magnitude is stored as the largest
// magnitude with its sign, and the operation reports status 1.

#include <gtest/gtest.h>

#include "decimal/add.hpp"
#include "decimal/constants.hpp"
#include "decimal/divide.hpp"
#include "decimal/multiply.hpp"
#include "decimal/power.hpp"
#include "tests/support/hex.hpp"

namespace decreal {
namespace {

using test::Hex;

enum class Op { Add, Subtract, Multiply, Divide };

struct OverflowCase {
    Op Operation;
    DecReal A;
    DecReal B;
    Status Expected;
    DecReal Result;
    const char* Why;
};

const DecReal Largest = Hex("FF99999999999999");
const DecReal MostNegative = Hex("0000000000000001");

TEST(Overflow, SumsProductsAndQuotientsSaturateWithTheirSign) {
    const OverflowCase cases[] = {
        {Op::Multiply, Largest, Hex("C210000000000000"), Status::Failed, Largest, "9.9999999999999E+62 x 10"},
        {Op::Multiply, MostNegative, Hex("C210000000000000"), Status::Failed, MostNegative, "negative x 10"},
        {Op::Multiply, Largest, Largest, Status::Failed, Largest, "the exponent sum would wrap a byte"},
        {Op::Multiply, Largest, Hex("C110000000000000"), Status::Ok, Largest, "x 1 stays in range"},
        {Op::Divide, Hex("FF10000000000000"), Hex("8010000000000000"), Status::Failed, Largest,
         "1E+62 / 1E-65, the short path"},
        {Op::Divide, Hex("FF99000000000000"), Hex("8115000000000000"), Status::Failed, Largest,
         "9.9E+62 / 1.5E-64, the reciprocal's exponent"},
        {Op::Divide, Hex("0090000000000000"), Hex("8010000000000000"), Status::Failed, MostNegative,
         "-1E+62 / 1E-65"},
        {Op::Add, Largest, Largest, Status::Failed, Largest, "the carry of the sum"},
        {Op::Subtract, MostNegative, Largest, Status::Failed, MostNegative, "the same below"},
        {Op::Add, Largest, MostNegative, Status::Ok, Hex("8000000000000000"), "opposites cancel"},
        {Op::Divide, Hex("8510000000000000"), Hex("CB90000000000000"), Status::Ok, Hex("8000000000000000"),
         "underflow stays a quiet zero"},
    };
    for (const auto& c : cases) {
        WorkContext ctx;
        DecReal r;
        Status s = Status::Ok;
        switch (c.Operation) {
            case Op::Add: s = DecAdd(ctx, c.A, c.B, r); break;
            case Op::Subtract: s = DecSubtract(ctx, c.A, c.B, r); break;
            case Op::Multiply: s = DecMultiply(ctx, 8, c.A, c.B, r); break;
            case Op::Divide: s = DecDivide(ctx, 8, c.A, c.B, r); break;
        }
        EXPECT_EQ(s, c.Expected) << c.Why;
        EXPECT_EQ(r, c.Result) << c.Why;
    }
}

TEST(Overflow, PowersThatLeaveTheRangeReportIt) {
    WorkContext ctx;
    DecReal r;
    EXPECT_EQ(DecPowerInt(ctx, Hex("C210000000000000"), 100, r), Status::Failed);
    EXPECT_EQ(r, Largest) << "10^100";
    EXPECT_EQ(DecPowerInt(ctx, Hex("C210000000000000"), -100, r), Status::Failed);
    EXPECT_EQ(r, Hex("8000000000000000")) << "10^-100 underflows, not the reciprocal of a saturated value";
    EXPECT_EQ(DecPowerInt(ctx, Hex("3D90000000000000"), 63, r), Status::Failed);
    EXPECT_EQ(r, MostNegative) << "(-10)^63 keeps its sign";
    EXPECT_EQ(DecPowerInt(ctx, Hex("C210000000000000"), 62, r), Status::Ok);
    EXPECT_EQ(r, Hex("FF10000000000000")) << "10^62 is in range";
    EXPECT_EQ(DecPowerInt(ctx, Hex("C210000000000000"), -62, r), Status::Ok);
    EXPECT_EQ(r, Hex("8310000000000000")) << "10^-62: its reciprocal is formed from 10^62";
    EXPECT_EQ(DecPowerInt(ctx, Hex("C210000000000000"), -64, r), Status::Failed)
        << "10^-64 would be the reciprocal of 10^64, which lies beyond the range";
}

TEST(Overflow, AFailedStepIsReportedByTheOperationThatContainsIt) {
    WorkContext ctx;
    DecReal r;
    ASSERT_EQ(DecMultiply(ctx, 8, Largest, Largest, r), Status::Failed);
    EXPECT_TRUE(ctx.Overflow);
    EXPECT_EQ(DecAdd(ctx, Hex("C110000000000000"), Hex("C110000000000000"), r), Status::Ok)
        << "a later operation does not inherit an earlier overflow";
}

}  // namespace
}  // namespace decreal
