// Faults found by the fuzz harnesses and the property tests that the batch vectors cannot state
// (they run at lengths other than 8); the rest are cases in tests/vectors/robustness.vec.

#include <gtest/gtest.h>

#include "decimal/power.hpp"
#include "tests/support/hex.hpp"

namespace decreal {
namespace {

using test::Hex;

struct ShortPower {
    const char* X;
    std::int16_t N;
    int Length;
    Status Want;
    const char* Result;
};

// A product beyond the range saturates; read back at 6 or 10 digits the negative saturated value
// 00 00 00 00 00 00 00 01 is all zeros, so a later product made the power zero.
TEST(PowerAtShortLengths, StaysSaturatedBeyondTheRange) {
    constexpr ShortPower cases[] = {
        {"3A01578754188969", 601, 6, Status::Failed, "0000000000000001"},  // (-98421.2...)^601
        {"3A01578754188969", 601, 4, Status::Failed, "0000000000000001"},
        {"3A01578754188969", 600, 6, Status::Failed, "FF99999999999999"},
        {"3A01578754188969", 3, 6, Status::Ok, "3004661882110000"},  // within the range: unchanged
        {"3F90000000000000", -101, 6, Status::Failed, "0000000000000001"},  // (-0.1)^-101
    };
    for (const ShortPower& c : cases) {
        WorkContext ctx;
        DecReal r;
        EXPECT_EQ(DecPowerInt(ctx, Hex(c.X), c.N, r, c.Length), c.Want) << c.X << " ^ " << c.N << " at " << c.Length;
        EXPECT_EQ(r, Hex(c.Result)) << c.X << " ^ " << c.N << " at " << c.Length;
    }
}

}  // namespace
}  // namespace decreal
