// The logarithms over the whole positive range: far from 1 the check at full length must catch
// the short steps' wrong turns, and at the top of the range the saturated exponential must not
// leave the estimate where it overshot.

#include <gtest/gtest.h>

#include <cmath>

#include "functions/logarithm.hpp"
#include "tests/functions/real_value.hpp"
#include "tests/support/status.hpp"

namespace decreal {
namespace {

using test::FromDouble;
using test::ToDouble;

template <typename F>
void ForEveryMagnitude(F check) {
    const double mantissas[] = {1.0, 2.0, 3.3, 5.5, 7.7, 9.8, 9.9999999999999};
    for (int e = -64; e <= 63; ++e) {
        for (const double m : mantissas) check(FromDouble(m * std::pow(10.0, e - 1)));
    }
}

TEST(DecLn, StaysNearTheLogarithmOverTheWholeRange) {
    ForEveryMagnitude([&](const DecReal& x) {
        DecReal r;
        ASSERT_FALSE(test::Raised(DecLn, x, r).Failed()) << ToDouble(x);
        // The exponential at full length is good to about 5E-3 relative at |y| near 100.
        EXPECT_NEAR(ToDouble(r), std::log(ToDouble(x)), 1e-2) << ToDouble(x);
    });
}

TEST(DecLog, StaysNearTheCommonLogarithmOverTheWholeRange) {
    ForEveryMagnitude([&](const DecReal& x) {
        DecReal r;
        ASSERT_FALSE(test::Raised(DecLog, x, r).Failed()) << ToDouble(x);
        EXPECT_NEAR(ToDouble(r), std::log10(ToDouble(x)), 5e-3) << ToDouble(x);
    });
}

TEST(DecLn, NearOneIsGoodToAboutFiveDigits) {
    for (double v = 0.5; v <= 1.5; v += 0.00173) {
        const DecReal x = FromDouble(v);
        DecReal r;
        ASSERT_FALSE(test::Raised(DecLn, x, r).Failed());
        EXPECT_NEAR(ToDouble(r), std::log(ToDouble(x)), 3e-5) << v;
    }
}

}  // namespace
}  // namespace decreal
