// The exponential's series on binary values against the same series step by step on stored
// reals, at every length the exponential is formed at: a table of the arguments where the
// scaling, the range or the series' products decide, then seeded random canonical arguments
// over the whole range and at the exponents where the power of ten changes.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "decimal/bcd_words.hpp"
#include "functions/exponential.hpp"
#include "tests/support/canonical_words.hpp"
#include "tests/support/hex.hpp"

namespace decreal {
namespace {

using test::RealOf;
using test::WordOf;

struct Outcome {
    DecReal Value;
    Status Raised;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << std::hex << WordOf(o.Value) << std::dec << " status " << LibraryStatus(o.Raised)
               << (o.Raised.Has(Condition::Overflow) ? " overflow" : "")
               << (o.Raised.Has(Condition::Underflow) ? " underflow" : "");
}

using Core = void (*)(int, const DecReal&, DecReal&, Status&);

Outcome Apply(Core f, int n, std::uint64_t x) {
    Outcome o;
    o.Value = test::Hex("5A5A5A5A5A5A5A5A");  // an untouched result shows as this
    f(n, RealOf(x), o.Value, o.Raised);
    return o;
}

constexpr int Lengths[] = {4, 6, 8};

void ExpectSame(std::uint64_t x, const char* why) {
    for (const int n : Lengths) {
        EXPECT_EQ(Apply(ExpCore, n, x), Apply(ExpCoreLiteral, n, x)) << "length " << n << " of " << std::hex << x << ": " << why;
    }
}

TEST(BinaryExponential, HardCasesGiveTheStoredStepsBytesAndFlags) {
    const struct {
        const char* X;
        const char* Why;
    } cases[] = {
        {"8000000000000000", "zero"},
        {"C314500000000000", "145: the power's squarings stay in the range"},
        {"C314600000000000", "146: they leave it"},
        {"3C85400000000000", "-146: the power underflows"},
        {"C510000000000000", "10^4: beyond the scaling, saturated"},
        {"3A90000000000000", "-10^4: beyond the scaling, zero"},
        {"C499999999999999", "just below 10^4: saturated at length 8, the power 10^4 below it"},
        {"3B00000000000001", "just above -10^4"},
        {"C110000000000000", "one"},
        {"C099999999999999", "just below one"},
        {"3F00000000000001", "just above -1: its complement cut short is zero"},
        {"3E89999999999999", "just below -1"},
        {"C010000000000000", "0.1"},
        {"8010000000000000", "the smallest: its square underflows"},
        {"7F90000000000000", "the smallest negative"},
        {"A012345678901234", "10^-32: the cube underflows"},
        {"BF12345678901234", "below 0.1: no scaling at length 8"},
        {"C112345678901234", "1.23: scaled at every length"},
        {"3E87654321098766", "-1.23"},
    };
    for (const auto& c : cases) {
        const std::uint64_t x = WordOf(test::Hex(c.X));
        ASSERT_TRUE(IsCanonicalWord(x)) << c.X;
        ExpectSame(x, c.Why);
    }
}

TEST(BinaryExponential, RandomArgumentsGiveTheStoredStepsBytesAndFlags) {
    std::mt19937_64 random(20);
    for (int k = 0; k < 60'000; ++k) {
        const std::uint64_t x = k % 2 == 0 ? test::RandomCanonicalWord(random) : test::RandomCanonicalWord(random, -8, 5);
        ExpectSame(x, "random");
        if (::testing::Test::HasFailure()) return;
    }
}

}  // namespace
}  // namespace decreal
