// The sine, the cosine and the arcsine on binary values against the same functions step by step
// on stored reals: tables of the arguments where the reduction, the quadrant, the clamp, the
// complement through the root or the range decides, then seeded random canonical reals over the
// whole range and near the exponents where the chains change course.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "decimal/bcd_words.hpp"
#include "decimal/fast_switch.hpp"
#include "functions/arcsine.hpp"
#include "functions/sine.hpp"
#include "tests/support/canonical_words.hpp"
#include "tests/support/hex.hpp"
#include "tests/support/status.hpp"

namespace decreal {
namespace {

using test::Hex;
using test::RealOf;
using test::WordOf;

using Function = void (*)(const DecReal&, DecReal&, Status&);

// Comparing the value and the status together means that equal bytes with different conditions
// still count as a mismatch.
struct Outcome {
    DecReal Value;
    Status Raised;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

// Both functions start from the same filler, so when one writes a result and the other leaves it
// alone, the values differ even if the conditions raised agree.
Outcome Apply(Function f, const DecReal& x) {
    Outcome o;
    o.Value = Hex("5A5A5A5A5A5A5A5A");  // an untouched result shows as this
    o.Raised = test::Raised(f, x, o.Value);
    return o;
}

// Two routes to one function with the same signature, so that a single loop can drive them all.
struct Pair {
    const char* Name;
    Function Fast;
    Function Reference;
};
// The table and the random test both walk this list, so an entry added here is covered by both.
const Pair Pairs[] = {
    {"sin", DecSin, DecSinLiteral},
    {"cos", CosineCore, CosineCoreLiteral},
    {"arcsin", DecArcsin, DecArcsinLiteral},
};

// Runs the argument through every pair, also those it was not picked for. Value and status are
// checked apart, so a failure shows which of them differs, and the remaining pairs still run.
void ExpectSame(const DecReal& x, const char* why) {
    for (const Pair& p : Pairs) {
        const Outcome fast = Apply(p.Fast, x);
        const Outcome reference = Apply(p.Reference, x);
        EXPECT_EQ(fast.Value, reference.Value) << p.Name << " of " << std::hex << WordOf(x) << ": " << why;
        EXPECT_EQ(fast.Raised, reference.Raised) << p.Name << " of " << std::hex << WordOf(x) << ": " << why;
    }
}

TEST(BinaryTrig, HardCasesGiveTheReferenceBytes) {
    const struct {
        // The stored form has the exponent in the first byte, counted from C0h, then fourteen
        // digits after the point: C120000000000000 is 0.2 x 10^1 = 2. A negative is held as a
        // complement, so -2 is 3E80000000000000: C1h inverted, and 100 - 20 = 80.
        const char* X;
        const char* Why;
    } cases[] = {
        {"8000000000000000", "zero: sin 0 is the cosine of pi/2 cut"},
        {"C115707963267948", "pi/2: no quarter turn left"},
        {"3EEA8F2036D73252", "-pi/2"},
        {"C115707963267949", "just above pi/2"},
        {"C115707963267947", "just below pi/2"},
        {"C131415926535897", "pi: quadrant 2"},
        {"C120000000000000", "2: one quarter turn, less pi/2 itself"},
        {"3E80000000000000", "-2: one quarter turn of the magnitude"},
        {"C210000000000000", "10: six quarter turns, their product 14 digits"},
        {"C212000000000000", "12: seven quarter turns, their product 15 digits cut to 14"},
        {"C215000000000000", "15: nine quarter turns"},
        {"C215800000000000", "15.8: ten quarter turns, the full product"},
        {"C147123889803846", "3 pi/2: quadrant 3"},
        {"C162831853071795", "2 pi: a whole turn"},
        {"C110000000000000", "one"},
        {"3E90000000000000", "minus one"},
        {"C110000000000001", "just above one: arcsin refused"},
        {"3E89999999999999", "just below minus one: arcsin refused"},
        {"C099999999999999", "just below one: the complement, a root near zero"},
        {"C070710678118654", "2x^2 just below one: the series"},
        {"C070710678118655", "2x^2 near one"},
        {"C070710678118656", "2x^2 just above one: the complement"},
        {"3F29289321881344", "a negative x taking the complement: pi less the root's arcsine"},
        {"C050000000000000", "one half"},
        {"A010000000000000", "tiny: the series terms vanish below the range"},
        {"8010000000000000", "the smallest magnitude"},
        {"7FF0000000000000", "the smallest negative"},
        {"CE15707963267948", "10^13 quarter turns: the quadrant from the last digits"},
        {"CE99999999999999", "about 6.4 x 10^13 quarter turns"},
        {"CF15707963267948", "about 10^14 quarter turns: the stored steps keep the quadrant"},
        {"CF62831853071795", "beyond 10^14 quarter turns"},
        {"D010000000000000", "10^16: the reduction loses the angle"},
        {"FF99999999999999", "the largest: the identity's products saturate"},
        {"0000000000000001", "the most negative"},
        {"C399999999999999", "999.99999999999"},
        {"C310000000000001", "100.00000000000, odd digits"},
        {"C478539816339744", "2500 pi/2, a multiple of a quarter turn"},
        {"BA10000000000000", "cosine of 10^-7: the first term 16 digits below one"},
        {"B930000000000000", "cosine of 3 x 10^-8: the first term 17 digits below one takes a unit"},
        {"B910000000000000", "cosine of 10^-8: the first term 18 digits below one, dropped"},
    };
    for (const auto& c : cases) ExpectSame(Hex(c.X), c.Why);
}

// The seed is fixed, so a failure comes back on the next run. The ranges share one generator:
// changing a count or adding a range in the middle changes the words drawn for the later ones.
TEST(BinaryTrig, RandomCanonicalRealsGiveTheReferenceBytes) {
    std::mt19937_64 random(16);
    // The whole range, the sine's and arcsine's working ranges, and the exponents near 14 where
    // the reduction's quadrant changes course.
    const struct {
        // Bounds on the exponent, handed to the generator of random words. Exponents 12 to 17 lie
        // on both sides of 14, the limit used in the next test.
        int Lowest;
        int Highest;
        int Count;
    } ranges[] = {{-64, 63, 40'000}, {-8, 3, 40'000}, {-2, 1, 40'000}, {12, 17, 20'000}, {-64, -55, 5'000}};
    for (const auto& range : ranges) {
        for (int n = 0; n < range.Count; ++n) {
            const DecReal x = RealOf(test::RandomCanonicalWord(random, range.Lowest, range.Highest));
            for (const Pair& p : Pairs) {
                // The first mismatch ends the test. With 145,000 arguments and three pairs, a
                // broken chain would otherwise flood the output.
                ASSERT_EQ(Apply(p.Fast, x), Apply(p.Reference, x)) << p.Name << " of " << std::hex << WordOf(x);
            }
        }
    }
}

// Comparing results cannot show which route produced them. Here the binary chains are called
// directly and must return true, meaning that they gave the answer themselves; whether it is
// correct is left to the tests above.
TEST(BinaryTrig, TheChainsTakeEveryArgumentBelowTheQuadrantLimit) {
    // Without the fast paths there is no chain to hold to this rule, so the test is skipped rather
    // than failed.
    if (!FastPaths) GTEST_SKIP() << "the fast paths are not built";
    std::mt19937_64 random(17);
    for (int n = 0; n < 10'000; ++n) {
        const std::uint64_t w = test::RandomCanonicalWord(random, -64, 14);
        // The exponent is read from the magnitude because a negative word holds its first byte
        // inverted, which would read as a different exponent.
        if (WordExponent(MagnitudeWord(w)) > 14) continue;  // the largest magnitudes
        DecReal r;
        // Declared inside the loop so that conditions raised by one argument do not carry over to
        // the next.
        Status status;
        EXPECT_TRUE(CosineCoreBinary(RealOf(w), r, status)) << std::hex << w;
        EXPECT_TRUE(DecSinBinary(RealOf(w), r, status)) << std::hex << w;
    }
    // A new status, so that the Refused condition checked below can only come from the arcsine
    // call.
    DecReal r;
    Status status;
    // A domain error is the binary chain's own answer, not a hand-over to the literal one.
    EXPECT_TRUE(DecArcsinBinary(RealOf(0xC110000000000001), r, status));
    EXPECT_TRUE(status.Has(Condition::Refused));
    // The exponent is D0h - C0h = 16, beyond the 14 that the loop keeps to, and here the chain
    // must decline by returning false.
    EXPECT_FALSE(CosineCoreBinary(RealOf(0xD010000000000000), r, status));
}

}  // namespace
}  // namespace decreal
