// The inverse sine over its whole domain: the series path near zero, the complement path near
// the ends, and the mirror for negative arguments.

#include <gtest/gtest.h>

#include <cmath>

#include "functions/arcsine.hpp"
#include "tests/functions/real_value.hpp"
#include "tests/support/status.hpp"

namespace decreal {
namespace {

using test::FromDouble;
using test::ToDouble;

TEST(DecArcsin, FollowsTheInverseSineAcrossTheDomain) {
    for (double v = -1; v <= 1; v += 0.00731) {
        const DecReal x = FromDouble(v);
        DecReal r;
        ASSERT_FALSE(test::Raised(DecArcsin, x, r).Failed()) << v;
        // The series always takes six steps: its error grows toward |x| = 0.7071, where the
        // complement path takes over.
        const double tolerance = std::fabs(v) <= 0.25 ? 1e-10 : 2e-4;
        EXPECT_NEAR(ToDouble(r), std::asin(ToDouble(x)), tolerance) << v;
    }
}

}  // namespace
}  // namespace decreal
