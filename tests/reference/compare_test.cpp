// The arithmetic operations of `decreal batch`, each run on a large seeded set of operands
// through the library's engine and through the reference, byte for byte.

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "tests/reference/comparison.hpp"
#include "tests/reference/operands.hpp"

namespace decreal::reference {
namespace {

using Binary = int (*)(State&, const Dec&, const Dec&, Dec&);

int Multiply(State& s, const Dec& a, const Dec& b, Dec& r) { return DecMultiply(s, DecLength, a, b, r); }

int Divide(State& s, const Dec& a, const Dec& b, Dec& r) { return DecDivide(s, DecLength, a, b, r); }


void CheckBinary(Comparison& c, const char* name, Binary op, const Dec& a, const Dec& b) {
    State s;
    Dec r = kUntouched;
    const int status = op(s, a, b, r);
    c.Check(std::string(name) + " " + HexOf(a) + " " + HexOf(b), RealOrUntouched(status, r));
}

// The pairs a two-operand operation meets: independent operands, close exponents, equal and
// opposite values, and the boundary values against each other.
void PairOf(Operands& g, Dec& a, Dec& b) {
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
    if (g.Chance(50)) std::swap(a, b);
}

struct BinaryCase {
    const char* Name;
    Binary Op;
    int Count;
};

class BinaryArithmetic : public testing::TestWithParam<BinaryCase> {};

TEST_P(BinaryArithmetic, MatchesTheReference) {
    const BinaryCase& p = GetParam();
    Comparison c(p.Name);
    if (!c.Available()) GTEST_SKIP() << kNotYet;
    Operands g(0x5EED0000U + static_cast<std::uint64_t>(p.Name[0]) * 131U + p.Name[1]);
    const int count = CaseCount(p.Count);
    for (int i = 0; i < count; ++i) {
        Dec a{};
        Dec b{};
        PairOf(g, a, b);
        CheckBinary(c, p.Name, p.Op, a, b);
    }
    c.Report();
}

int Max(State&, const Dec& a, const Dec& b, Dec& r) {
    DecMax(a, b, r);
    return 0;
}
int Min(State&, const Dec& a, const Dec& b, Dec& r) {
    DecMin(a, b, r);
    return 0;
}

INSTANTIATE_TEST_SUITE_P(Reference, BinaryArithmetic,
                         testing::Values(BinaryCase{"add", DecAdd, 40000}, BinaryCase{"sub", DecSubtract, 40000},
                                         BinaryCase{"mul", Multiply, 40000}, BinaryCase{"div", Divide, 20000},
                                         BinaryCase{"max", Max, 20000}, BinaryCase{"min", Min, 20000},
                                         BinaryCase{"rem", DecRemainder, 20000}),
                         [](const testing::TestParamInfo<BinaryCase>& info) { return std::string(info.param.Name); });

// Operands whose results leave the range at either end: exponent sums beyond +127 and below
// -128, carries out of the largest magnitude, divisors so small (or so unnormalised) that the
// quotient's exponent passes +127.
TEST(ReferenceArithmetic, ResultsBeyondTheRange) {
    Operands g(10);
    for (const BinaryCase& p : {BinaryCase{"add", DecAdd, 0}, BinaryCase{"sub", DecSubtract, 0}, BinaryCase{"mul", Multiply, 0},
                                BinaryCase{"div", Divide, 0}, BinaryCase{"rem", DecRemainder, 0}}) {
        Comparison c(p.Name);
        if (!c.Available()) continue;
        for (int i = 0, n = CaseCount(5000); i < n; ++i) {
            const bool high = g.Chance(50);
            Dec a = g.Normalised(high ? g.Between(55, 63) : g.Between(-64, -55));
            Dec b = g.Chance(50) ? g.Normalised(high ? g.Between(50, 63) : g.Between(-64, -50)) : g.Normalised(g.Between(-64, -50));
            if (g.Chance(15)) b = g.Unnormalised();
            if (g.Chance(10)) a = g.Boundary();
            if (g.Chance(30)) std::swap(a, b);
            CheckBinary(c, p.Name, p.Op, a, b);
        }
        c.Report();
    }
}

TEST(ReferenceArithmetic, ProductsWhoseRoundingCarriesThroughNines) {
    Comparison c("mul");
    if (!c.Available()) GTEST_SKIP() << kNotYet;
    Operands g(11);
    for (int i = 0, n = CaseCount(5000); i < n; ++i) {
        Dec a{};
        Dec b{};
        g.RoundingProduct(a, b);
        CheckBinary(c, "mul", Multiply, a, b);
    }
    c.Report();
}

TEST(ReferenceArithmetic, QuotientsEndingInAnExactHalf) {
    Comparison c("div");
    if (!c.Available()) GTEST_SKIP() << kNotYet;
    Operands g(12);
    for (int i = 0, n = CaseCount(10000); i < n; ++i) {
        Dec a{};
        Dec b{};
        g.HalfQuotient(a, b);
        CheckBinary(c, "div", Divide, a, b);
    }
    c.Report();
}

TEST(ReferenceArithmetic, QuotientsByOneOrTwoSignificantDigits) {
    Comparison c("div");
    if (!c.Available()) GTEST_SKIP() << kNotYet;
    Operands g(13);
    for (int i = 0, n = CaseCount(20000); i < n; ++i) {
        const Dec a = g.Real();
        Dec b = g.ShortDivisor();
        if (g.Chance(20)) b = g.WithExponent(b, g.Exponent(), g.Chance(50));
        if (g.Chance(10)) b = g.Unnormalised();
        CheckBinary(c, "div", Divide, a, b);
    }
    c.Report();
}

TEST(ReferenceArithmetic, RemaindersOfIntegersAndNearHalves) {
    Comparison c("rem");
    if (!c.Available()) GTEST_SKIP() << kNotYet;
    Operands g(14);
    constexpr std::array<std::uint32_t, 8> divisors{0, 1, 2, 3, 7, 10, 99, 1000};
    for (int i = 0, n = CaseCount(20000); i < n; ++i) {
        Dec a = g.Chance(70) ? g.Normalised(g.Between(-1, 20)) : g.Real();
        Dec b = g.Chance(60) ? g.NearInteger(divisors) : g.Normalised(g.Between(-2, 6));
        if (g.Chance(10)) b = g.Boundary();
        CheckBinary(c, "rem", DecRemainder, a, b);
    }
    c.Report();
}

TEST(ReferenceArithmetic, Compare) {
    Comparison c("cmp");
    if (!c.Available()) GTEST_SKIP() << kNotYet;
    Operands g(15);
    for (int i = 0, n = CaseCount(40000); i < n; ++i) {
        Dec a{};
        Dec b{};
        PairOf(g, a, b);
        c.Check("cmp " + HexOf(a) + " " + HexOf(b), IntegerOutput(0, DecCompare(a, b)));
    }
    c.Report();
}

struct UnaryCase {
    const char* Name;
    std::function<int(State&, const Dec&, Dec&)> Op;
    int Count;
};

class UnaryArithmetic : public testing::TestWithParam<UnaryCase> {};

// Trunc and round meet their edges where the point falls inside the digits: a 5 just after the
// point, followed by zeros, nines or random digits.
Dec UnaryOperand(Operands& g) {
    const int pick = g.Below(100);
    if (pick < 50) return g.Real();
    if (pick < 80) return g.Normalised(g.Between(-2, 16));
    const int e = g.Between(0, 13);
    std::uint8_t d[14];
    for (int k = 0; k < 14; ++k) {
        const int after = k - e;
        d[k] = static_cast<std::uint8_t>(after < 0 ? g.Below(10) : after == 0 ? 5 : pick % 3 == 0 ? 9 : pick % 3 == 1 ? 0 : g.Below(10));
    }
    if (e > 0 && d[0] == 0) d[0] = 1;
    return Encode(e, d, g.Chance(50));
}

TEST_P(UnaryArithmetic, MatchesTheReference) {
    const UnaryCase& p = GetParam();
    Comparison c(p.Name);
    if (!c.Available()) GTEST_SKIP() << kNotYet;
    Operands g(0xA11CE000U + static_cast<std::uint64_t>(p.Name[0]) * 131U + p.Name[1]);
    for (int i = 0, n = CaseCount(p.Count); i < n; ++i) {
        const Dec a = UnaryOperand(g);
        State s;
        Dec r = kUntouched;
        const int status = p.Op(s, a, r);
        c.Check(std::string(p.Name) + " " + HexOf(a), RealOrUntouched(status, r));
    }
    c.Report();
}

INSTANTIATE_TEST_SUITE_P(
    Reference, UnaryArithmetic,
    testing::Values(UnaryCase{"neg", [](State&, const Dec& x, Dec& r) { DecNegate(x, r); return 0; }, 20000},
                    UnaryCase{"abs", [](State&, const Dec& x, Dec& r) { DecAbs(x, r); return 0; }, 20000},
                    UnaryCase{"copy", [](State&, const Dec& x, Dec& r) { DecCopy(x, r); return 0; }, 5000},
                    UnaryCase{"trunc", DecTrunc, 40000}, UnaryCase{"round", DecRoundToInteger, 40000}),
    [](const testing::TestParamInfo<UnaryCase>& info) { return std::string(info.param.Name); });

TEST(ReferenceArithmetic, PowersToSixteenBitExponents) {
    Comparison c("pow");
    if (!c.Available()) GTEST_SKIP() << kNotYet;
    Operands g(16);
    for (int i = 0, n = CaseCount(20000); i < n; ++i) {
        const Dec x = g.Chance(60) ? g.Normalised(g.Between(-2, 2)) : g.Real();
        const int pick = g.Below(100);
        const int n16 = pick < 60 ? g.Between(-40, 40) : pick < 85 ? g.Between(-2000, 2000) : g.Between(-32768, 32767);
        State s;
        Dec r{};
        const int status = DecPowerInt(s, x, static_cast<std::int16_t>(n16), r, DecLength);
        c.Check("pow " + HexOf(x) + " " + std::to_string(n16), RealOutput(status, r));
    }
    c.Report();
}

TEST(ReferenceArithmetic, EverySixteenBitPatternToAReal) {
    Comparison from_int("fromint");
    Comparison from_word("fromword");
    if (!from_int.Available()) GTEST_SKIP() << kNotYet;
    if (!from_word.Available()) GTEST_SKIP() << kNotYet;
    for (int v = -32768; v <= 65535; ++v) {
        const auto pattern = static_cast<std::uint16_t>(v);
        State s;
        Dec r{};
        if (v <= 32767) {
            DecFromInt(s, static_cast<std::int16_t>(pattern), r);
            from_int.Check("fromint " + std::to_string(v), RealOutput(0, r));
        }
        if (v >= 0 || v % 97 == 0) {
            DecFromWord(s, pattern, r);
            from_word.Check("fromword " + std::to_string(v), RealOutput(0, r));
        }
    }
    from_int.Report();
    from_word.Report();
}

TEST(ReferenceArithmetic, RealsToSixteenBitIntegers) {
    Comparison to_int("toint");
    Comparison to_word("toword");
    if (!to_int.Available()) GTEST_SKIP() << kNotYet;
    if (!to_word.Available()) GTEST_SKIP() << kNotYet;
    Operands g(17);
    constexpr std::array<std::uint32_t, 16> edges{0, 1, 9999, 10000, 32767, 32768, 32769, 65535, 65536, 65539,
                                                  65540, 6553, 65529, 99999, 100000, 12345};
    for (int i = 0, n = CaseCount(40000); i < n; ++i) {
        const int pick = g.Below(100);
        const Dec x = pick < 40 ? g.NearInteger(edges) : pick < 70 ? g.Normalised(g.Between(-1, 6)) : g.Real();
        State s;
        std::int16_t vi = 0;
        const int si = DecToInt(s, x, vi);
        to_int.Check("toint " + HexOf(x), si == 0 ? IntegerOutput(0, vi) : UntouchedOutput(1));
        std::uint16_t vw = 0;
        const int sw = DecToWord(s, x, vw);
        to_word.Check("toword " + HexOf(x), sw == 0 ? IntegerOutput(0, vw) : UntouchedOutput(1));
    }
    to_int.Report();
    to_word.Report();
}

TEST(ReferenceArithmetic, RandomSequencesWithReseeding) {
    Comparison c("rand");
    if (!c.Available()) GTEST_SKIP() << kNotYet;
    Operands g(18);
    std::uint32_t state = 0;
    const Dec zero{0x80, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0, n = CaseCount(20000); i < n; ++i) {
        const Dec seed = g.Chance(60) ? zero : g.Real();
        State s;
        Dec r{};
        const int status = DecRandom(s, state, seed, r);
        c.Check("rand " + HexOf(seed), RealOutput(status, r));
    }
    c.Report();
}

}  // namespace
}  // namespace decreal::reference
