// DECREAL_EXPECTS: in a build that checks the core's invariants (sanitizer and fuzz builds), a
// step handed values outside its stated range stops with the condition and its place; elsewhere
// the check costs nothing and the step stays usable where it is compiled.

#include <gtest/gtest.h>

#include "decimal/expects.hpp"
#include "decimal/length_steps.hpp"

namespace decreal {
namespace {

// The product at length 4 of two values of six digits: the check holds, even where compiled.
constexpr bool ProductInRange() {
    LengthWork r;
    return LengthProduct<4>({100'000, 1}, {500'000, 1}, r) && r == LengthWork{500'000, 1};
}
static_assert(ProductInRange());

TEST(Expects, AStepHandedDigitsBeyondItsWidthStopsInACheckingBuild) {
    if (!(DECREAL_CHECKS)) GTEST_SKIP() << "the invariants are not checked in this build";
    LengthWork r;
    // Seven digits where a value at length 4 has six.
    EXPECT_DEATH(LengthProduct<4>({1'000'000, 1}, {500'000, 1}, r), "expected a.Digits < PowerOfTen\\(D\\)");
}

}  // namespace
}  // namespace decreal
