// Text to number and number to text through `decreal batch`, held against the reference on
// seeded texts and seeded fields.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/reference/comparison.hpp"
#include "tests/reference/operands.hpp"

namespace decreal::reference {
namespace {

std::string DigitRun(Operands& g, int length) {
    std::string s;
    const int style = g.Below(4);
    for (int k = 0; k < length; ++k)
        s += static_cast<char>('0' + (style == 0 ? 9 : style == 1 ? (g.Chance(80) ? 0 : g.Below(10)) : g.Below(10)));
    return s;
}

// Pieces in the order the scanner meets them, each sometimes missing or malformed: white
// space (vertical tab among it), signs, leading zeros, integer digits, a point, zeros after it,
// fraction digits, and whatever ends the number.
std::string NumberText(Operands& g) {
    static constexpr std::array<const char*, 7> spaces{" ", "\t", "\n", "\r", "\f", "\v", "  "};
    static constexpr std::array<const char*, 6> signs{"-", "+", "+-", "--", "- ", "-+"};
    static constexpr std::array<const char*, 10> ends{"", "", "", ".", "e5", ",5", " 7", "abc", "\x80", "-1"};
    std::string t;
    while (g.Chance(25)) t += spaces[static_cast<std::size_t>(g.Below(static_cast<int>(spaces.size())))];
    if (g.Chance(40))
        t += g.Chance(80) ? signs[static_cast<std::size_t>(g.Below(2))]
                          : signs[static_cast<std::size_t>(g.Below(static_cast<int>(signs.size())))];
    if (g.Chance(30)) t += std::string(static_cast<std::size_t>(g.Between(1, 5)), '0');
    const int pick = g.Below(100);
    const int integerDigits = pick < 30 ? 0 : pick < 80 ? g.Between(1, 20) : g.Between(55, 70);
    if (integerDigits > 0) t += static_cast<char>('1' + g.Below(9)) + DigitRun(g, integerDigits - 1);
    if (g.Chance(60)) {
        t += '.';
        const int zeros = g.Chance(70) ? g.Below(4) : g.Between(55, 70);
        t += std::string(static_cast<std::size_t>(zeros), '0');
        t += DigitRun(g, g.Below(25));
    }
    t += ends[static_cast<std::size_t>(g.Below(static_cast<int>(ends.size())))];
    return t;
}

TEST(ReferenceText, TextsToNumbers) {
    Comparison c("tonum");
    Operands g(21);
    for (int i = 0, n = CaseCount(40000); i < n; ++i) {
        std::string text = NumberText(g);
        if (g.Chance(10)) {
            State s;
            bool written = false;
            DecToText(s, g.Real(), g.Between(0, 30), 60, g.Chance(50), text, written);
        }
        c.Check("tonum " + Quoted(text));
    }
    c.Report();
}

// The field: mostly small, sometimes just too narrow, sometimes the widest the buffer holds or
// wider, sometimes negative.
void Field(Operands& g, int& d, int& w) {
    const int pick = g.Below(100);
    d = pick < 70 ? g.Between(0, 8) : pick < 90 ? g.Between(0, 40) : g.Between(0, 140);
    w = d + (g.Chance(80) ? g.Between(-1, 20) : g.Between(20, 80));
    if (g.Chance(3)) w = g.Between(250, 256);
    if (g.Chance(2)) d = -g.Between(1, 3);
    if (g.Chance(2)) w = -g.Between(1, 3);
}

TEST(ReferenceText, NumbersToText) {
    Comparison c("totext");
    Operands g(22);
    for (int i = 0, n = CaseCount(40000); i < n; ++i) {
        const Dec x = g.Chance(70) ? g.Real() : g.Normalised(g.Between(-10, 20));
        int d = 0;
        int w = 0;
        Field(g, d, w);
        const int variant = g.Chance(2) ? g.Between(-1, 3) : g.Below(2);
        c.Check("totext " + HexOf(x) + " " + std::to_string(d) + " " + std::to_string(w) + " " + std::to_string(variant));
    }
    c.Report();
}

}  // namespace
}  // namespace decreal::reference
