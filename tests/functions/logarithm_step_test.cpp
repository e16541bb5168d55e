// The logarithm's refinement step on words against the same step on stored reals, at every
// length the refinement runs at: a table of arguments and estimates where the exponential leaves
// the range, vanishes or meets x exactly, then seeded random positive arguments with estimates
// near their logarithm and anywhere in the range.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "decimal/bcd_words.hpp"
#include "functions/logarithm.hpp"
#include "tests/functions/real_value.hpp"
#include "tests/support/canonical_words.hpp"
#include "tests/support/hex.hpp"

namespace decreal {
namespace {

using test::RealOf;
using test::WordOf;

struct Outcome {
    DecReal Y;
    Status Raised;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << std::hex << WordOf(o.Y) << std::dec << " status " << LibraryStatus(o.Raised)
               << (o.Raised.Has(Condition::Overflow) ? " overflow" : "") << (o.Raised.Has(Condition::Underflow) ? " underflow" : "");
}

using Step = void (*)(int, const DecReal&, DecReal&, Status&);

Outcome Apply(Step step, int L, std::uint64_t x, std::uint64_t y) {
    Outcome o{RealOf(y), {}};
    step(L, RealOf(x), o.Y, o.Raised);
    return o;
}

constexpr int Lengths[] = {4, 5, 6, 7, 8};

void ExpectSame(std::uint64_t x, std::uint64_t y, const char* why) {
    for (const int L : Lengths) {
        ASSERT_EQ(Apply(LogarithmStep, L, x, y), Apply(LogarithmStepThroughStoredSteps, L, x, y))
            << "length " << L << ", x " << std::hex << x << ", y " << y << ": " << why;
    }
}

TEST(LogarithmStep, HardCasesGiveTheStoredStepsBytesAndFlags) {
    const struct {
        const char* X;
        const char* Y;
        const char* Why;
    } cases[] = {
        {"C110000000000000", "8000000000000000", "ln 1 from 0: e^y / x is one"},
        {"C127182817160685", "C110000000000000", "e from 1"},
        {"FF99999999999999", "C314600000000000", "the exponential saturates"},
        {"FF99999999999999", "C314500000000000", "the top of the range"},
        {"8010000000000000", "3C85000000000000", "the smallest x, y = -150: the exponential vanishes"},
        {"8010000000000000", "3C85300000000000", "the smallest x, its logarithm"},
        {"C110000000000000", "C510000000000000", "y beyond the scaling"},
        {"C110000000000000", "3A90000000000000", "y = -10^4"},
        {"C150000000000000", "C169314718055994", "5 from ln 2"},
        {"C199999999999999", "C123025850929940", "just below 10 from ln 10"},
        {"C110000000000001", "8010000000000000", "just above 1 from the smallest y"},
    };
    for (const auto& c : cases) {
        const std::uint64_t x = WordOf(test::Hex(c.X));
        const std::uint64_t y = WordOf(test::Hex(c.Y));
        ASSERT_TRUE(IsCanonicalWord(x) && IsCanonicalWord(y)) << c.X << " " << c.Y;
        ExpectSame(x, y, c.Why);
    }
}

TEST(LogarithmStep, RandomArgumentsGiveTheStoredStepsBytesAndFlags) {
    std::mt19937_64 random(21);
    for (int k = 0; k < 20'000; ++k) {
        std::uint64_t x = test::RandomCanonicalWord(random);
        if (IsNegativeWord(x)) x = NegateStoredWord(x);
        if (x == StoredZero) x = StoredOne;
        // An estimate near ln x, as the refinement has it, or anywhere.
        std::uint64_t y = test::RandomCanonicalWord(random, -3, 3);
        if (k % 2 == 0) {
            const double near = std::log(test::ToDouble(RealOf(x))) * (1 + (static_cast<double>(random() % 2001) - 1000) * 1e-6);
            y = WordOf(test::FromDouble(near));
        }
        ExpectSame(x, y, "random");
    }
}

}  // namespace
}  // namespace decreal
