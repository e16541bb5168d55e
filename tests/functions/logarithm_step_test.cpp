// The logarithm's refinement step on words against the same step on stored reals, at every
// length the refinement runs at: a table of arguments and estimates where the exponential leaves
// the range, vanishes or meets x exactly, then seeded random positive arguments with estimates
// near their logarithm and anywhere in the range.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "decimal/add.hpp"
#include "decimal/bcd_words.hpp"
#include "decimal/compare.hpp"
#include "decimal/constants.hpp"
#include "decimal/divide.hpp"
#include "decimal/fast_switch.hpp"
#include "decimal/stored_binary.hpp"
#include "functions/exponential.hpp"
#include "functions/logarithm.hpp"
#include "tests/functions/real_value.hpp"
#include "tests/support/canonical_words.hpp"
#include "tests/support/hex.hpp"

namespace decreal {
namespace {

using test::RealOf;
using test::WordOf;

// Runs the word-based logarithm routines and their literal counterparts on equal operands and
// demands equal result bytes and equal flags. Apply and LnBy each pack one call's result and
// Status into this pair, so a single comparison covers both. The tests go from one refinement
// step, through the full-length check and the cutting of low bytes, to the whole logarithms. Seeds
// are fixed, so a failing random case comes back on the next run.
struct Outcome {
    DecReal Y;
    Status Raised;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << std::hex << WordOf(o.Y) << std::dec << " status " << LibraryStatus(o.Raised)
               << (o.Raised.Has(Condition::Overflow) ? " overflow" : "")
               << (o.Raised.Has(Condition::Underflow) ? " underflow" : "");
}

using Step = void (*)(int, const DecReal&, DecReal&, Status&);

// The step refines y in place: o.Y enters as the estimate and leaves as the result. The status
// starts blank, so the flags compared are those of this one step.
Outcome Apply(Step step, int L, std::uint64_t x, std::uint64_t y) {
    Outcome o{RealOf(y), {}};
    step(L, RealOf(x), o.Y, o.Raised);
    return o;
}

constexpr int Lengths[] = {4, 5, 6, 7, 8};

// A failed ASSERT leaves only this function, so the first differing length is reported and the
// caller goes on with its next pair.
void ExpectSame(std::uint64_t x, std::uint64_t y, const char* why) {
    for (const int L : Lengths) {
        ASSERT_EQ(Apply(LogarithmStep, L, x, y), Apply(LogarithmStepLiteral, L, x, y))
            << "length " << L << ", x " << std::hex << x << ", y " << y << ": " << why;
    }
}

// The saturation rows sit on both sides of the limit 1E63: e^146 is about 10^63.4 and does not
// fit, e^145 is about 10^62.97 and does.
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
            // The factor runs from 0.999 to 1.001 in steps of 1e-6: a draw of 1500 gives 1.0005,
            // so ln x = 2 becomes an estimate of 2.001. Odd rounds keep the unrelated y drawn
            // above.
            const double near = std::log(test::ToDouble(RealOf(x))) * (1 + (static_cast<double>(random() % 2001) - 1000) * 1e-6);
            y = WordOf(test::FromDouble(near));
        }
        ExpectSame(x, y, "random");
    }
}

// |1 - e^y / x| > 0.001 by the stored steps.
bool StoredEstimateIsOff(std::uint64_t x, std::uint64_t y) {
    DecReal u;
    Status status;
    ExpCore(DecLength, RealOf(y), u, status);
    // With no usable exponential there is no quotient to test, so the estimate counts as off.
    if (status.Failed()) return true;
    DecDivide(DecLength, u, RealOf(x), u, status);
    DecSubtract(DecOne, u, u, status);
    DecAbs(u, u);
    // The constant is 0.001: byte BE is exponent -2 and the digits read 0.1. The comparison is
    // strict, so a difference of exactly 0.001 still passes.
    return DecCompare(u, test::Hex("BE10000000000000")) > 0;
}

TEST(LogarithmStep, TheCheckAtFullLengthDecidesAsTheStoredSteps) {
    if (!FastPaths) GTEST_SKIP() << "the fast paths are not built";
    // Quotients of 0.999 and 1.001 and their neighbours: |u| at the tolerance, just below and
    // just above it.
    for (const double q : {0.999, 1.001, 0.9989999999999, 1.0010000000001}) {
        // With y at zero e^y is 1, so the quotient is 1 / x, and x = 1 / q brings it next to q.
        std::uint64_t x = WordOf(test::FromDouble(1 / q));
        for (int k = -50; k <= 50; ++k) {
            // k moves the last BCD digits by plain binary addition; a negative k wraps modulo 2^64
            // and so subtracts. A sum such as 09 + 1 = 0A is no decimal digit pair and is skipped
            // below.
            const std::uint64_t w = x + static_cast<std::uint64_t>(k);
            if (!IsCanonicalWord(w)) continue;
            bool off = false;
            ASSERT_TRUE(LogarithmEstimateIsOffBinary(RealOf(w), RealOf(StoredZero), off));
            EXPECT_EQ(off, StoredEstimateIsOff(w, StoredZero)) << std::hex << w;
        }
    }
    std::mt19937_64 random(23);
    for (int k = 0; k < 20'000; ++k) {
        std::uint64_t x = test::RandomCanonicalWord(random);
        if (IsNegativeWord(x)) x = NegateStoredWord(x);
        // Zero would be the divisor in StoredEstimateIsOff.
        if (x == StoredZero) continue;
        const std::uint64_t y = test::RandomCanonicalWord(random, -3, 3);
        bool off = false;
        // The binary check may return false without an answer; such pairs are passed over here,
        // while the loop above insists on an answer.
        if (!LogarithmEstimateIsOffBinary(RealOf(x), RealOf(y), off)) continue;
        ASSERT_EQ(off, StoredEstimateIsOff(x, y)) << std::hex << x << " " << y;
    }
}

TEST(LogarithmStep, ClearedBytesLeaveTheWordsValue) {
    std::mt19937_64 random(25);
    for (int k = 0; k < 100'000; ++k) {
        std::uint64_t w = test::RandomCanonicalWord(random);
        // Now and then a negative value whose complement starts with zeros.
        if (k % 8 == 0)
            w = test::SignedWord(true, static_cast<int>(random() % 20) - 10, 0x99999999000000 | (random() & 0xFFFFFF & 0x999999));
        if (!IsCanonicalWord(w)) continue;
        for (int length = 2; length <= 7; ++length) {
            // The shift binds tighter than the AND, so the mask keeps the top length bytes: at
            // length 7 only the last byte is cleared, at length 2 the last six.
            const std::uint64_t cleared = w & ~std::uint64_t{0} << (8 * (DecLength - length));
            StoredBinary b = BinaryOfWord(w);
            const bool canonical = CutStoredBinaryToLength(length, b);
            // The cut must report whether the shortened word is still canonical, and its binary
            // form is compared only when it is. A negative word whose leading digit bytes are zero
            // can lose all its nonzero digits here.
            ASSERT_EQ(canonical, IsCanonicalWord(cleared)) << std::hex << w << " " << length;
            if (canonical) {
                ASSERT_EQ(b, BinaryOfWord(cleared)) << std::hex << w << " " << length;
            }
        }
    }
}

// Both sides start from the same pattern, so two refusals compare equal, while a routine that
// writes before refusing shows up as a difference.
Outcome LnBy(void (*ln)(const DecReal&, DecReal&, Status&), std::uint64_t x) {
    Outcome o{test::Hex("5A5A5A5A5A5A5A5A"), {}};  // an untouched result shows as this
    ln(RealOf(x), o.Y, o.Raised);
    return o;
}

TEST(LogarithmStep, TheLogarithmGivesTheStoredStepsBytes) {
    const char* const cases[] = {
        "C110000000000000", "C110000000000001", "C099999999999999", "FF99999999999999", "FF10000000000000", "8010000000000000",
        "8099999999999999", "C127182817160685", "C210000000000000", "BF10000000000000", "8000000000000000", "3E90000000000000",
    };
    for (const char* c : cases) {
        const std::uint64_t x = WordOf(test::Hex(c));
        EXPECT_EQ(LnBy(DecLn, x), LnBy(DecLnLiteral, x)) << c;
    }
    // e^y where y crosses a power of ten, so that the exponential's scaling of the estimate
    // changes within the last step, and arguments near the ends of the range: with their
    // neighbours, both the re-run and the estimate that stands.
    const char* const boundaries[] = {
        "C111051709180756", "C090483741803596", "C127182818284590", "C036787944117144", "C522026465794807",
        "BC45399929762485", "EC26881171418161", "9537200759760208", "FD63274317071556", "FE10000000000000",
        "FD99000000000000", "FE99999999999999", "8410000000000000", "8310000000000000", "8499999999999999",
    };
    // The first entry is e^0.1 and the fifth e^10, where y is itself a power of ten; up to 40
    // steps of the last place either way cover both sides of the crossing.
    for (const char* c : boundaries) {
        for (int k = -40; k <= 40; ++k) {
            const std::uint64_t x = WordOf(test::Hex(c)) + static_cast<std::uint64_t>(k);
            if (!IsCanonicalWord(x)) continue;
            ASSERT_EQ(LnBy(DecLn, x), LnBy(DecLnLiteral, x)) << std::hex << x;
        }
    }
    std::mt19937_64 random(22);
    for (int k = 0; k < 20'000; ++k) {
        std::uint64_t x = k % 2 == 0 ? test::RandomCanonicalWord(random) : test::RandomCanonicalWord(random, -2, 3);
        // Zero is left in, unlike in the step test, which swaps it for one: here both logarithms
        // have to treat it alike.
        if (IsNegativeWord(x)) x = NegateStoredWord(x);
        ASSERT_EQ(LnBy(DecLn, x), LnBy(DecLnLiteral, x)) << std::hex << x;
    }
}

TEST(LogarithmStep, TheCommonLogarithmGivesTheStoredStepsBytes) {
    // Refused arguments leave the result untouched; the product by log10(e) saturates nowhere.
    const char* const cases[] = {"8000000000000000", "3E90000000000000", "C110000000000000",
                                 "FF99999999999999", "8010000000000000", "C210000000000000"};
    for (const char* c : cases) {
        const std::uint64_t x = WordOf(test::Hex(c));
        EXPECT_EQ(LnBy(DecLog, x), LnBy(DecLogLiteral, x)) << c;
    }
    std::mt19937_64 random(24);
    for (int k = 0; k < 20'000; ++k) {
        std::uint64_t x = k % 2 == 0 ? test::RandomCanonicalWord(random) : test::RandomCanonicalWord(random, -2, 3);
        if (IsNegativeWord(x)) x = NegateStoredWord(x);
        ASSERT_EQ(LnBy(DecLog, x), LnBy(DecLogLiteral, x)) << std::hex << x;
    }
}

}  // namespace
}  // namespace decreal
