// No exponent ever wraps: a result beyond the largest magnitude is stored as the largest
// magnitude with its sign, and the operation reports status 1.

#include <gtest/gtest.h>

#include "decimal/add.hpp"
#include "decimal/constants.hpp"
#include "decimal/divide.hpp"
#include "decimal/multiply.hpp"
#include "decimal/power.hpp"
#include "tests/support/hex.hpp"
#include "tests/support/status.hpp"

namespace decreal {
namespace {

using test::Hex;

// Checks what the stored operations do at the ends of the exponent range: the value they leave and
// the conditions they raise. One table sends sums, differences, products and quotients through
// test::Raised, which returns the status of a single call, and compares status and result exactly.
// Integer powers follow, where an intermediate value can leave the range before the result does.
// The last test passes one Status through two calls to show that conditions accumulate.
enum class Op { Add, Subtract, Multiply, Divide };

struct OverflowCase {
    Op Operation;
    DecReal A;
    DecReal B;
    Status Expected;
    DecReal Result;
    const char* Why;
};

// The first byte FF stands for exponent 63 and the digits are a fraction below 1, so this is
// 0.99999999999999 x 10^63. MostNegative is the same magnitude with exponent byte and digits
// complemented, which turns fourteen nines into 00000000000001.
const DecReal Largest = Hex("FF99999999999999");
const DecReal MostNegative = Hex("0000000000000001");

TEST(Overflow, SumsProductsAndQuotientsSaturateWithTheirSign) {
    // Status is compared in full, so the table also fixes which conditions stay silent: a quotient
    // below the range gives zero with no condition, while a product below the range gives the same
    // zero with Underflow.
    const OverflowCase cases[] = {
        {Op::Multiply, Largest, Hex("C210000000000000"), Condition::Overflow, Largest, "9.9999999999999E+62 x 10"},
        {Op::Multiply, MostNegative, Hex("C210000000000000"), Condition::Overflow, MostNegative, "negative x 10"},
        {Op::Multiply, Largest, Largest, Condition::Overflow, Largest, "the exponent sum would wrap a byte"},
        {Op::Multiply, Largest, Hex("C110000000000000"), Status{}, Largest, "x 1 stays in range"},
        {Op::Divide, Hex("FF10000000000000"), Hex("8010000000000000"), Condition::Overflow, Largest,
         "1E+62 / 1E-65, the short path"},
        {Op::Divide, Hex("FF99000000000000"), Hex("8115000000000000"), Condition::Overflow, Largest,
         "9.9E+62 / 1.5E-64, the reciprocal's exponent"},
        {Op::Divide, Hex("0090000000000000"), Hex("8010000000000000"), Condition::Overflow, MostNegative, "-1E+62 / 1E-65"},
        {Op::Add, Largest, Largest, Condition::Overflow, Largest, "the carry of the sum"},
        {Op::Subtract, MostNegative, Largest, Condition::Overflow, MostNegative, "the same below"},
        {Op::Add, Largest, MostNegative, Status{}, Hex("8000000000000000"), "opposites cancel"},
        {Op::Divide, Hex("8510000000000000"), Hex("CB90000000000000"), Status{}, Hex("8000000000000000"),
         "underflow stays a quiet zero"},
        {Op::Multiply, Hex("8110000000000000"), Hex("8110000000000000"), Condition::Underflow, Hex("8000000000000000"),
         "1E-64 x 1E-64: a product below the range is zero, and noted as an underflow, no failure"},
    };
    for (const auto& c : cases) {
        DecReal r;
        Status s;
        switch (c.Operation) {
            case Op::Add: s = test::Raised(DecAdd, c.A, c.B, r); break;
            case Op::Subtract: s = test::Raised(DecSubtract, c.A, c.B, r); break;
            // Products and quotients take a working length, here the full 8; sums and differences
            // have none.
            case Op::Multiply: s = test::Raised(DecMultiply, 8, c.A, c.B, r); break;
            case Op::Divide: s = test::Raised(DecDivide, 8, c.A, c.B, r); break;
        }
        EXPECT_EQ(s, c.Expected) << c.Why;
        EXPECT_EQ(r, c.Result) << c.Why;
    }
}

TEST(Overflow, PowersThatLeaveTheRangeReportIt) {
    DecReal r;
    EXPECT_TRUE(test::Raised(DecPowerInt, DecLength, Hex("C210000000000000"), 100, r).Has(Condition::Overflow));
    EXPECT_EQ(r, Largest) << "10^100";
    EXPECT_TRUE(test::Raised(DecPowerInt, DecLength, Hex("C210000000000000"), -100, r).Failed());
    EXPECT_EQ(r, Hex("8000000000000000")) << "10^-100 underflows, not the reciprocal of a saturated value";
    // 3D90000000000000 is -10, the complement of C210000000000000. The odd power is negative, so
    // it saturates to MostNegative instead of Largest.
    EXPECT_TRUE(test::Raised(DecPowerInt, DecLength, Hex("3D90000000000000"), 63, r).Failed());
    EXPECT_EQ(r, MostNegative) << "(-10)^63 keeps its sign";
    EXPECT_FALSE(test::Raised(DecPowerInt, DecLength, Hex("C210000000000000"), 62, r).Failed());
    // 10^62 is 0.1 x 10^63, the highest power of ten that the top exponent can hold; one more
    // factor of ten overflows.
    EXPECT_EQ(r, Hex("FF10000000000000")) << "10^62 is in range";
    EXPECT_FALSE(test::Raised(DecPowerInt, DecLength, Hex("C210000000000000"), -62, r).Failed());
    EXPECT_EQ(r, Hex("8310000000000000")) << "10^-62: its reciprocal is formed from 10^62";
    // The value 1E-64 could itself be stored, as 8110000000000000. The failure comes from the
    // positive power, which is formed first.
    EXPECT_TRUE(test::Raised(DecPowerInt, DecLength, Hex("C210000000000000"), -64, r).Failed())
        << "10^-64 would be the reciprocal of 10^64, which lies beyond the range";
}

TEST(Overflow, OneStatusWordCollectsTheConditionsOfEveryStep) {
    const DecReal one = Hex("C110000000000000");
    DecReal r;
    Status status;
    // The operations add their conditions to the caller's status, so a chain can be checked once
    // at its end. A caller who needs the outcome of one step must give that step a fresh Status.
    DecMultiply(8, Largest, Largest, r, status);
    DecAdd(one, one, r, status);
    EXPECT_EQ(status, Status{Condition::Overflow}) << "a later step in range does not clear an earlier overflow";
    EXPECT_EQ(test::Raised(DecAdd, one, one, r), Status{}) << "the step in range raises nothing of its own";
}

}  // namespace
}  // namespace decreal
