// The arithmetic operations of `decreal batch`, each run on a large seeded set of operands
// through the library's engine and through the reference, byte for byte.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <array>

#include "tests/reference/comparison.hpp"
#include "tests/reference/operands.hpp"

namespace decreal::reference {
namespace {

std::string Line(const char* name, const Dec& a, const Dec& b) { return std::string(name) + " " + HexOf(a) + " " + HexOf(b); }

// The pairs a two-operand operation meets: independent operands, close exponents, equal and
// opposite values, and the boundary values against each other.
void PairOf(Operands& g, Dec& a, Dec& b) {
    // The later branches build b from this a, so it is drawn first. The last branch, about one
    // pair in nine, throws it away and takes a boundary value instead.
    a = g.Real();
    const int pick = g.Below(100);
    if (pick < 35) {
        b = g.Real();
    } else if (pick < 75) {
        b = g.CloseExponent(a, 20);
    } else if (pick < 82) {
        b = a;
    } else if (pick < 89) {
        DecNegate(a, b);
    } else {
        a = g.Boundary();
        b = g.Chance(50) ? g.Boundary() : g.Real();
    }
    // Each branch derives b from a; the swap lets either one stand first, which matters to
    // operations such as sub, div and rem that depend on operand order.
    if (g.Chance(50)) std::swap(a, b);
}

// Name serves three purposes: the operation word of the batch line, the source of the seed and the
// suffix of the test's name. Count is the base that CaseCount scales.
struct BinaryCase {
    const char* Name;
    int Count;
};

class BinaryArithmetic : public testing::TestWithParam<BinaryCase> {};

TEST_P(BinaryArithmetic, MatchesTheReference) {
    const BinaryCase& p = GetParam();
    Comparison c(p.Name);
    // The first two letters enter the seed, so each operation in the list below gets its own
    // repeatable operands: "max" adds 109 * 131 + 97 = 14376, "min" 14384, "mul" 14396. A new name
    // that shares both letters with an old one would replay its stream.
    Operands g(0x5EED0000U + static_cast<std::uint64_t>(p.Name[0]) * 131U + p.Name[1]);
    const int count = CaseCount(p.Count);
    for (int i = 0; i < count; ++i) {
        Dec a{};
        Dec b{};
        PairOf(g, a, b);
        c.Check(Line(p.Name, a, b));
    }
    // Check only records differences; without this call a mismatch would never fail the test.
    c.Report();
}

INSTANTIATE_TEST_SUITE_P(Reference, BinaryArithmetic,
                         testing::Values(BinaryCase{"add", 40000}, BinaryCase{"sub", 40000}, BinaryCase{"mul", 40000},
                                         BinaryCase{"div", 20000}, BinaryCase{"max", 20000}, BinaryCase{"min", 20000},
                                         BinaryCase{"rem", 20000}),
                         [](const testing::TestParamInfo<BinaryCase>& info) { return std::string(info.param.Name); });

// Operands whose results leave the range at either end: exponent sums beyond +127 and below
// -128, carries out of the largest magnitude, divisors so small (or so unnormalised) that the
// quotient's exponent passes +127.
TEST(ReferenceArithmetic, ResultsBeyondTheRange) {
    // One generator runs through all the operations, so reordering or extending the name list
    // changes the operands of those that follow.
    Operands g(10);
    for (const char* name : {"add", "sub", "mul", "div", "rem"}) {
        Comparison c(name);
        for (int i = 0, n = CaseCount(5000); i < n; ++i) {
            const bool high = g.Chance(50);
            Dec a = g.Normalised(high ? g.Between(55, 63) : g.Between(-64, -55));
            // Half of the draws put b at the same end as a, which drives exponent sums outwards
            // for mul; the others put b low. A high a over a low b then gives an exponent
            // difference from 55 + 50 = 105 up to 63 + 64 = 127 for div.
            Dec b =
                g.Chance(50) ? g.Normalised(high ? g.Between(50, 63) : g.Between(-64, -50)) : g.Normalised(g.Between(-64, -50));
            if (g.Chance(15)) b = g.Unnormalised();
            if (g.Chance(10)) a = g.Boundary();
            if (g.Chance(30)) std::swap(a, b);
            c.Check(Line(name, a, b));
        }
        c.Report();
    }
}

// The logarithm forms products, quotients and powers at 4 and 6 bytes too: every length that
// `length:` can set, with operands near the ends of the range among them.
TEST(ReferenceArithmetic, AtEveryWorkingLength) {
    Operands g(19);
    for (const char* name : {"mul", "div", "pow"}) {
        Comparison c(name);
        for (int length = batch::MinLength; length <= batch::MaxLength; ++length) {
            // The directive has to go through Check because the engine and the reference each keep
            // a working length in their session. Setting it on one side only would compare results
            // of different lengths.
            c.Check("length: " + std::to_string(length));
            for (int i = 0, n = CaseCount(3000); i < n; ++i) {
                Dec a{};
                Dec b{};
                PairOf(g, a, b);
                if (g.Chance(20)) a = g.Normalised(g.Chance(50) ? g.Between(40, 63) : g.Between(-64, -40));
                const int pick = g.Below(100);
                // The power is drawn for mul and div too, and b for pow, though the line then
                // leaves it out.
                const int power = pick < 70 ? g.Between(-40, 40) : g.Between(-2000, 2000);
                // The first letter alone selects the integer operand, so another operation
                // starting with p in this list would get a power instead of a real.
                c.Check(std::string(name) + " " + HexOf(a) + " " + (name[0] == 'p' ? std::to_string(power) : HexOf(b)));
            }
        }
        c.Report();
    }
}

// A rounding unit that lands on a run of nines has to travel: a pair of 99 plus 1 leaves 00 and
// passes 1 to the next pair. Random operands seldom produce long runs.
TEST(ReferenceArithmetic, ProductsWhoseRoundingCarriesThroughNines) {
    Comparison c("mul");
    Operands g(11);
    for (int i = 0, n = CaseCount(5000); i < n; ++i) {
        Dec a{};
        Dec b{};
        g.RoundingProduct(a, b);
        c.Check(Line("mul", a, b));
    }
    c.Report();
}

// On an exact half the last kept digit depends entirely on the tie rule and on no digit having
// been dropped earlier, so a small difference in method shows up here.
TEST(ReferenceArithmetic, QuotientsEndingInAnExactHalf) {
    Comparison c("div");
    Operands g(12);
    for (int i = 0, n = CaseCount(10000); i < n; ++i) {
        Dec a{};
        Dec b{};
        g.HalfQuotient(a, b);
        c.Check(Line("div", a, b));
    }
    c.Report();
}

TEST(ReferenceArithmetic, QuotientsByOneOrTwoSignificantDigits) {
    Comparison c("div");
    Operands g(13);
    for (int i = 0, n = CaseCount(20000); i < n; ++i) {
        const Dec a = g.Real();
        Dec b = g.ShortDivisor();
        if (g.Chance(20)) b = g.WithExponent(b, g.Exponent(), g.Chance(50));
        if (g.Chance(10)) b = g.Unnormalised();
        c.Check(Line("div", a, b));
    }
    c.Report();
}

TEST(ReferenceArithmetic, RemaindersOfIntegersAndNearHalves) {
    Comparison c("rem");
    Operands g(14);
    constexpr std::array<std::uint32_t, 8> divisors{0, 1, 2, 3, 7, 10, 99, 1000};
    for (int i = 0, n = CaseCount(20000); i < n; ++i) {
        // Exponents up to 20 go past the 14 digits a Dec holds, so some dividends have no digit
        // left at the units place.
        Dec a = g.Chance(70) ? g.Normalised(g.Between(-1, 20)) : g.Real();
        Dec b = g.Chance(60) ? g.NearInteger(divisors) : g.Normalised(g.Between(-2, 6));
        if (g.Chance(10)) b = g.Boundary();
        c.Check(Line("rem", a, b));
    }
    c.Report();
}

// PairOf makes 7 pairs in 100 equal and 7 opposite. Independent 14-digit operands would hardly
// ever reach the equal outcome.
TEST(ReferenceArithmetic, Compare) {
    Comparison c("cmp");
    Operands g(15);
    for (int i = 0, n = CaseCount(40000); i < n; ++i) {
        Dec a{};
        Dec b{};
        PairOf(g, a, b);
        c.Check(Line("cmp", a, b));
    }
    c.Report();
}

struct UnaryCase {
    const char* Name;
    int Count;
};

class UnaryArithmetic : public testing::TestWithParam<UnaryCase> {};

// Trunc and round meet their edges where the point falls inside the digits: a 5 just after the
// point, followed by zeros, nines or random digits.
Dec UnaryOperand(Operands& g) {
    const int pick = g.Below(100);
    if (pick < 50) return g.Real();
    if (pick < 80) return g.Normalised(g.Between(-2, 16));
    // Here e is the number of digits before the point, so d[e] is the first one after it. With e =
    // 3 the digits are three random ones, the 5, then ten of filler.
    const int e = g.Between(0, 13);
    std::uint8_t d[14];
    for (int k = 0; k < 14; ++k) {
        const int after = k - e;
        // In this branch pick is 80 to 99, and its remainder by 3 fixes one kind of filler for the
        // whole tail: 81 gives nines, 82 zeros, 80 random digits.
        d[k] = static_cast<std::uint8_t>(after < 0       ? g.Below(10)
                                         : after == 0    ? 5
                                         : pick % 3 == 0 ? 9
                                         : pick % 3 == 1 ? 0
                                                         : g.Below(10));
    }
    // Keeps the operand normalised. With e = 0 the first digit is already the 5.
    if (e > 0 && d[0] == 0) d[0] = 1;
    return Encode(e, d, g.Chance(50));
}

TEST_P(UnaryArithmetic, MatchesTheReference) {
    const UnaryCase& p = GetParam();
    Comparison c(p.Name);
    Operands g(0xA11CE000U + static_cast<std::uint64_t>(p.Name[0]) * 131U + p.Name[1]);
    for (int i = 0, n = CaseCount(p.Count); i < n; ++i) {
        c.Check(std::string(p.Name) + " " + HexOf(UnaryOperand(g)));
    }
    c.Report();
}

INSTANTIATE_TEST_SUITE_P(Reference, UnaryArithmetic,
                         testing::Values(UnaryCase{"neg", 20000}, UnaryCase{"abs", 20000}, UnaryCase{"copy", 5000},
                                         UnaryCase{"trunc", 40000}, UnaryCase{"round", 40000}),
                         [](const testing::TestParamInfo<UnaryCase>& info) { return std::string(info.param.Name); });

TEST(ReferenceArithmetic, PowersToSixteenBitExponents) {
    Comparison c("pow");
    Operands g(16);
    for (int i = 0, n = CaseCount(20000); i < n; ++i) {
        // Even modest bases leave the range quickly: with exponent 2 the base lies between 10 and
        // 100, and 99 to the 40th is near 10^80, past the largest exponent of 63.
        const Dec x = g.Chance(60) ? g.Normalised(g.Between(-2, 2)) : g.Real();
        const int pick = g.Below(100);
        // The widest band includes -32768, whose negation does not fit in 16 bits.
        const int n16 = pick < 60 ? g.Between(-40, 40) : pick < 85 ? g.Between(-2000, 2000) : g.Between(-32768, 32767);
        c.Check("pow " + HexOf(x) + " " + std::to_string(n16));
    }
    c.Report();
}

TEST(ReferenceArithmetic, EverySixteenBitPatternToAReal) {
    Comparison from_int("fromint");
    Comparison from_word("fromword");
    // The loop is exhaustive, so CaseCount does not scale it. Above 32767 only fromword runs;
    // below zero it gets just the multiples of 97, enough to compare its answer to negative
    // arguments.
    for (int v = -32768; v <= 65535; ++v) {
        if (v <= 32767) from_int.Check("fromint " + std::to_string(v));
        if (v >= 0 || v % 97 == 0) from_word.Check("fromword " + std::to_string(v));
    }
    from_int.Report();
    from_word.Report();
}

TEST(ReferenceArithmetic, RealsToSixteenBitIntegers) {
    Comparison to_int("toint");
    Comparison to_word("toword");
    Operands g(17);
    // 32767 and 65535 are the last values that fit a signed and an unsigned 16-bit integer. 6553
    // is 65535 without its last digit: 6553 * 10 + 5 still fits, one more does not.
    constexpr std::array<std::uint32_t, 16> edges{0,     1,     9999,  10000, 32767, 32768, 32769,  65535,
                                                  65536, 65539, 65540, 6553,  65529, 99999, 100000, 12345};
    for (int i = 0, n = CaseCount(40000); i < n; ++i) {
        const int pick = g.Below(100);
        const Dec x = pick < 40 ? g.NearInteger(edges) : pick < 70 ? g.Normalised(g.Between(-1, 6)) : g.Real();
        // Both conversions see the same operand but report separately, so a failure names the one
        // that differs.
        to_int.Check("toint " + HexOf(x));
        to_word.Check("toword " + HexOf(x));
    }
    to_int.Report();
    to_word.Report();
}

TEST(ReferenceArithmetic, RandomSequencesWithReseeding) {
    // These cases depend on each other, because the session carries the generator's state from
    // line to line. One divergence can make later lines differ too, and a reported line may agree
    // when it is run alone.
    Comparison c("rand");
    Operands g(18);
    const Dec zero{0x80, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0, n = CaseCount(20000); i < n; ++i) c.Check("rand " + HexOf(g.Chance(60) ? zero : g.Real()));
    c.Report();
}

// A comparison cannot pass by running nothing: an operation the engine does not know (a renamed
// one) fails, and so does a comparison that saw no case.
TEST(ReferenceComparison, FailsRatherThanRunNothing) {
    // The macro wants exactly one non-fatal failure containing the given text, so rewording either
    // message breaks this test. The second case needs a known operation, or the constructor would
    // add a failure of its own.
    EXPECT_NONFATAL_FAILURE(Comparison("sqr"), "no operation 'sqr'");
    EXPECT_NONFATAL_FAILURE(Comparison("sqrt").Report(), "no case was compared");
}

}  // namespace
}  // namespace decreal::reference
