// The elementary functions through `decreal batch`, held against the reference on seeded
// arguments of every exponent and sign, with more of them where each function has its edges.

#include <gtest/gtest.h>

#include <string>

#include "tests/reference/comparison.hpp"
#include "tests/reference/operands.hpp"

namespace decreal::reference {
namespace {

struct FunctionCase {
    const char* Name;
    Dec (*Argument)(Operands&);
    int Count;
};

// A value near the stored x: x itself or one or two units of its last digits away.
Dec Near(Operands& g, const Dec& x) {
    Dec r = x;
    const int step = g.Between(-2, 2);
    State s;
    Dec unit{};
    Work w{};
    s.WorkLength = DecLength;
    Unpack(s, x, w);
    // With the mantissa 0.1 this makes one unit of the 14th digit, 10^(e - 14). For x = 1, e is 1,
    // the byte is 0xB4 and the unit 10^-13.
    unit[0] = static_cast<std::uint8_t>(0xC0 + Exponent(w) - 13);
    unit[1] = 0x10;
    for (int k = 0; k < (step < 0 ? -step : step); ++k) (step < 0 ? DecSubtract : DecAdd)(s, r, unit, r);
    return r;
}

Dec SqrtArgument(Operands& g) {
    if (g.Chance(60)) {
        Dec x = g.Normalised(g.Exponent());
        DecAbs(x, x);
        return x;
    }
    return g.Real();
}

Dec ExpArgument(Operands& g) {
    const int pick = g.Below(100);
    if (pick < 50) return g.Normalised(g.Between(-3, 3));
    if (pick < 70)
        return Near(g, g.Chance(50) ? Operands::FromInteger(14506, -2, false) : Operands::FromInteger(14967, -2, true));
    if (pick < 80) return g.Normalised(g.Between(-20, 4));
    return g.Real();
}

Dec LnArgument(Operands& g) {
    const int pick = g.Below(100);
    // The logarithm changes sign at 1; the second constant is the largest 14-digit value below it.
    if (pick < 20) return Near(g, g.Chance(50) ? DecOne : Dec{0xC0, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99});
    if (pick < 80) {
        Dec x = g.Normalised(g.Exponent());
        // DecLn turns negative arguments away at once, so most operands are made positive to reach
        // the iteration. The plain Real draws below can still be negative.
        DecAbs(x, x);
        return x;
    }
    return g.Real();
}

Dec SinArgument(Operands& g) {
    const int pick = g.Below(100);
    if (pick < 50) return g.Normalised(g.Between(-3, 4));
    if (pick < 70) {
        State s;
        Dec x{};
        Dec k{};
        // Multiples of half pi are where the sine crosses zero or turns at 1 and -1.
        DecFromInt(s, static_cast<std::int16_t>(g.Between(-40, 40)), k);
        DecMultiply(s, DecLength, k, DecHalfPi, x);
        return Near(g, x);
    }
    if (pick < 85) return g.Normalised(g.Between(-14, 20));
    return g.Real();
}

Dec ArcsinArgument(Operands& g) {
    const int pick = g.Below(100);
    if (pick < 50) return g.Normalised(g.Between(-3, 0));
    // The ends of the arcsine's domain, approached from both sides, so arguments just outside it
    // are compared as well.
    if (pick < 65) return Near(g, g.Chance(50) ? DecOne : DecMinusOne);
    if (pick < 80) {
        // This is the square root of one half to 14 digits, where the arcsine is a quarter of pi.
        Dec x = Near(g, Dec{0xC0, 0x70, 0x71, 0x06, 0x78, 0x11, 0x86, 0x55});
        if (g.Chance(50)) DecNegate(x, x);
        return x;
    }
    return g.Real();
}

class Functions : public testing::TestWithParam<FunctionCase> {};

TEST_P(Functions, MatchTheReference) {
    const FunctionCase& p = GetParam();
    Comparison c(p.Name);
    // Two letters are needed to tell the seeds apart: sqrt and sin share their first, as do ln and
    // log.
    Operands g(0xF00D0000U + static_cast<std::uint64_t>(p.Name[0]) * 131U + p.Name[1]);
    for (int i = 0, n = CaseCount(p.Count); i < n; ++i) {
        c.Check(std::string(p.Name) + " " + HexOf(p.Argument(g)));
    }
    c.Report();
}

// log can share the arguments of ln because DecLog runs DecLn, passes on its failure status and
// only scales the result.
INSTANTIATE_TEST_SUITE_P(Reference, Functions,
                         testing::Values(FunctionCase{"sqrt", SqrtArgument, 20000}, FunctionCase{"exp", ExpArgument, 10000},
                                         FunctionCase{"ln", LnArgument, 3000}, FunctionCase{"log", LnArgument, 3000},
                                         FunctionCase{"sin", SinArgument, 10000}, FunctionCase{"arcsin", ArcsinArgument, 10000}),
                         [](const testing::TestParamInfo<FunctionCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace decreal::reference
