// Expressions evaluated through the loaded library: every row in both request modes, the
// values typed as the host types them, and failures with the library's result codes.

#include <gtest/gtest.h>

#include <decreal/decreal.hpp>

#include <string>
#include <vector>

#include "tests/tools/case_label.hpp"
#include "tools/decreal/eval_command.hpp"
#include "tools/decreal/expression_names.hpp"

namespace decreal::tool {
namespace {

// The tests loop over both modes because the same expression must give the same text in each.
constexpr RequestMode kModes[] = {RequestMode::Stack, RequestMode::Direct};

const char* ModeName(RequestMode mode) { return mode == RequestMode::Stack ? "stack" : "direct"; }

// The result line with its stored bytes, or the failure message.
std::string Calc(Calculator& calc, std::string_view expression, RequestMode mode) {
    // A failure message takes precedence over the output, so an expected value cannot match a line
    // that also reported an error.
    std::string out;
    std::string err;
    EvaluateLine(calc, expression, {mode, true}, "", out, err);
    // Only the final newline is dropped; a syntax error keeps the ones inside it. For a line that
    // shows nothing, such as "rate = 0.5", out is empty and size() - 1 wraps to the largest size,
    // so substr still returns an empty text.
    return err.empty() ? out.substr(0, out.size() - 1) : err.substr(0, err.size() - 1);
}

// What the value-level interface computes, shown as the tool shows a real.
std::string Shown(const Result<Real>& x) {
    // Only the number is set: the value keeps its default type, which has to be the real one for
    // this to match the tool's output.
    Value v;
    v.Real = x.value();
    std::string out;
    AppendValue(out, v, true);
    return out;
}
Real N(std::string_view text) { return Real::FromText(text).value(); }

// These are strings rather than pointers because some expected texts are computed by Shown and
// some expressions are put together at run time.
struct EvalCase {
    std::string Expression;
    std::string Expected;
};

// The second column of each expected text is the stored form: 8 bytes for a real, 2 for an integer
// with the low byte first, and the characters themselves for a text. So -123, which is FF85 in 16
// bits, appears as 85FF. Rows using Shown compare the loaded library with the value-level
// functions instead of a fixed text. MOD works on rounded operands: 7.4 MOD 2.6 is 7 MOD 3, which
// is 1.
std::vector<EvalCase> EveryRow() {
    return {
        {"ABS(-2.5)", "2.5  C125000000000000"},
        {"EXP(1)", Shown(Exp(Real::FromInt(1)))},
        {"LOG(2)", Shown(Log(Real::FromInt(2)))},
        {"LN(2)", Shown(Ln(Real::FromInt(2)))},
        {"MAX(3, 7)", "7  C170000000000000"},
        {"MIN(3, -7)", "-7  3E30000000000000"},
        {"SQRT(2)", "1.4142135623731  C114142135623731"},
        {"TRUNC(-3.7)", "-3  3E70000000000000"},  // by name: a real
        {"SIN(1)", Shown(Sin(Real::FromInt(1)))},
        {"ARCSIN(0.5)", Shown(Arcsin(N("0.5")))},
        {R"(TONUM("  -12.5xyz"))", "-12.5  3D87500000000000"},
        {"TOSTR(3.14159, 6, 2)", R"("  3.14"  2020332E3134)"},
        {"TOSTR(3.14159, 3, 2)", R"("**.**"  2A2A2E2A2A)"},  // too wide: the overflow form, no error
        {"1.5 + 2.25", "3.75  C137500000000000"},
        {"ADD(1.5, 2.25)", "3.75  C137500000000000"},
        {"CMP(1, 2)", "-1  FFFF"},
        {"CMP(2, 2.0)", "0  0000"},
        {"2 / 3", "0.66666666666667  C066666666666667"},
        {"DIV(1, 4)", "0.25  C025000000000000"},
        {"7.4 MOD 2.6", "1  C110000000000000"},
        {"REM(-7, 3)", "-1  3E90000000000000"},
        {"1.5 * 4", "6  C160000000000000"},
        {"99999999999998 * 10 ^ 14", "9.9999999999998E+27  DC99999999999998"},
        {"-SQRT(4)", "-2  3E80000000000000"},
        {"NEG(0)", "0  8000000000000000"},
        {"COPY(2)", "2  C120000000000000"},
        {"5 - 7", "-2  3E80000000000000"},
        {"SUB(5, 7)", "-2  3E80000000000000"},
        {"TOWORD(65535)", "65535  FFFF"},  // shown unsigned
        {"TOINT(-123.9)", "-123  85FF"},
        {"FROMINT(-1)", "-1  3E90000000000000"},
        {"FROMWORD(-1)", "65535  C565535000000000"},
        {"TOTEXT(0.5, 6, 2)", R"("   .50"  2020202E3530)"},
        {"ABS52(-2.5)", "2.5  C125000000000000"},
        {"CHR(65)", R"("A"  41)"},
        {"CHR(256)", R"(" "  20)"},  // low byte 0 gives a blank
        {R"(ARGWORD("hello"))", "5  C150000000000000"},
        {R"(ASC("A"))", "65  C265000000000000"},
        {R"(ASC(""))", "0  8000000000000000"},
        {"2 ^ 10", "1024  C410240000000000"},
        {"POW(2, -1)", "0.5  C050000000000000"},
        {"2 ^ 2.0", "4  C140000000000000"},  // a real exponent without a fraction is an integer's
        {"0.1 ^ 64", "1E-64  8110000000000000"},
        {"-2 ^ 2", "-4  3E60000000000000"},
        {"SQRT(FROMWORD(TOWORD(65535)))", Shown(Sqrt(N("65535")))},
        {"TONUM(TOSTR(2/3, 8, 4))", "0.6667  C066670000000000"},
        {"ASC(CHR(200))", "200  C320000000000000"},
        {"32768", "32768  C532768000000000"},                             // a real: beyond the integer range
        {"123456789012345678", "1.2345678901234E+17  D212345678901234"},  // TONUM cuts after 14 digits
    };
}

TEST(Evaluate, EveryRowGivesTheLibrarysResultInBothModes) {
    for (const RequestMode mode : kModes) {
        // One calculator serves all the rows of a mode, so a row must not depend on ans or on a
        // kept name.
        Calculator calc;
        // If the library is not loaded the test stops here, rather than failing once for every
        // row.
        ASSERT_TRUE(calc.Session.Loaded());
        for (const EvalCase& c : EveryRow()) {
            EXPECT_EQ(Calc(calc, c.Expression, mode), c.Expected) << c.Expression << " in " << ModeName(mode) << " mode";
        }
    }
}

TEST(EvaluateLine, KeepsValuesByNameAndTheLastResultAsAns) {
    for (const RequestMode mode : kModes) {
        Calculator calc;
        // The lines build on each other and must stay in this order. Names ignore case, as RATE
        // finds rate. The results run 2, then 3, then 8; ans * ans is therefore 64, and that is
        // still the last result after the division by zero.
        const std::vector<EvalCase> lines{
            {"rate = 0.5", ""},  // kept, not shown
            {"RATE * 4", "2  C120000000000000"},
            {"ans + 1", "3  C130000000000000"},
            {"n = 3", ""},
            {"2 ^ n", "8  C180000000000000"},  // an integer stays an integer
            {"rate = ans * ans", ""},
            {"rate", "64  C264000000000000"},
            {"1/0", "1/0: FunctionError (15): division by zero"},
            {"ans", "64  C264000000000000"},  // a failing line leaves ans alone
            {"t = CHR(65)", ""},
            {"t", R"("A"  41)"},
        };
        for (const EvalCase& line : lines) EXPECT_EQ(Calc(calc, line.Expression, mode), line.Expected) << line.Expression;
    }
}

TEST(EvaluateLine, KeepsABoundedNumberOfValues) {
    Calculator calc;
    // Builds an assignment such as "v7 = 1" and returns what it shows, which is empty when the
    // value was kept.
    const auto keep = [&](int k, std::string_view value) {
        std::string line = "v";
        line.append(std::to_string(k)).append(" = ").append(value);
        return Calc(calc, line, RequestMode::Stack);
    };
    // Names v0 to v999 fill the store exactly. The checks below rely on it staying full: v1000 is
    // refused, while v999 can still be replaced.
    for (int k = 0; k < 1000; ++k) ASSERT_EQ(keep(k, "1"), "");
    EXPECT_EQ(keep(1000, "1"), "no more values can be kept (at most 1000 names)");
    EXPECT_EQ(keep(999, "5"), "") << "a kept name takes a new value";
    // The text is one byte over its limit. It goes to v0, which already exists, so the limit on
    // the number of names cannot be what refuses it.
    EXPECT_EQ(keep(0, "\"" + std::string(4097, 'a') + "\""), "a kept text holds at most 4096 bytes");
    // A name of 65 characters is one too long, and this is reported even though the store is full.
    // The first 56 characters are the message line with its newline; the comparison leaves out
    // what follows it.
    EXPECT_EQ(Calc(calc, std::string(65, 'n') + " = 1", RequestMode::Stack).substr(0, 56),
              "column 1: a kept value's name has at most 64 characters\n");
}

TEST(Evaluate, TheModesReallyDiffer) {
    Calculator calc;
    Calc(calc, "SQRT(2)", RequestMode::Stack);
    EXPECT_GT(calc.Session.Host().ServiceCount(), 0) << "stack mode fetches its arguments through host services";
    Calc(calc, "SQRT(2)", RequestMode::Direct);
    // The stack request before this one left the count above 0, so the expected 0 also requires
    // the count to start afresh for each request.
    EXPECT_EQ(calc.Session.Host().ServiceCount(), 0) << "direct mode calls no service";
}

TEST(Evaluate, RandomNumbersGoOnFromRequestToRequest) {
    // The expected numbers come from a generator of the value-level interface. The seeded one is
    // drawn from a new generator, so RAND(7) must give the same number even after two earlier
    // draws: its result depends on the seed alone.
    RandomGenerator generator;
    const Real first = generator.Next();
    const Real second = generator.Next();
    const Real reseeded = RandomGenerator().Next(Real::FromInt(7));
    for (const RequestMode mode : kModes) {
        // Each mode needs a new calculator. With a shared one, the second mode would go on from
        // the sequence the first had left instead of starting at the first number.
        Calculator calc;
        EXPECT_EQ(Calc(calc, "RAND(0)", mode), Shown(first)) << ModeName(mode);
        EXPECT_EQ(Calc(calc, "RAND(0)", mode), Shown(second)) << ModeName(mode);
        EXPECT_EQ(Calc(calc, "RAND(7)", mode), Shown(reseeded)) << ModeName(mode);
    }
}

struct FailureCase {
    const char* Expression;
    const char* Message;
};

class Failures : public testing::TestWithParam<FailureCase> {};

// The index keeps the labels distinct, as gtest requires, even where two expressions would give
// similar text.
std::string FailureLabel(const testing::TestParamInfo<FailureCase>& info) {
    return test::CaseLabel(info.index, info.param.Expression);
}

TEST_P(Failures, NameThePartThatFailedAndTheCode) {
    for (const RequestMode mode : kModes) {
        // The case "ans" expects that there is no last result yet, which holds only for a
        // calculator that has evaluated nothing.
        Calculator calc;
        EXPECT_EQ(Calc(calc, GetParam().Expression, mode), GetParam().Message) << ModeName(mode);
    }
}

// The message begins with the smallest part that failed: 1 + 2 * SQRT(-1) names only SQRT(-1).
// Code 15 goes with values out of range, such as 40000 for a 16-bit integer or EXP(146), about
// 10^63.4 where reals end below 10^63. In 5 MOD 0.4 the divisor rounds to 0. Codes 12 and 14 both
// report an argument of the wrong kind, and which one appears depends on the function. The last
// case fails while its number is being read, before the addition, and the long part is shortened
// in the message.
INSTANTIATE_TEST_SUITE_P(
    ResultCodes, Failures,
    testing::Values(
        FailureCase{"SQRT(-1)", "SQRT(-1): FunctionError (15)"}, FailureCase{"1 + 2 * SQRT(-1)", "SQRT(-1): FunctionError (15)"},
        // a division by zero says so, and MOD divides by its operand rounded to an integer
        FailureCase{"1/0", "1/0: FunctionError (15): division by zero"},
        FailureCase{"DIV(2, 1 - 1)", "DIV(2, 1 - 1): FunctionError (15): division by zero"},
        FailureCase{"5 MOD 0.4", "5 MOD 0.4: FunctionError (15): division by zero"},
        FailureCase{"5 % 0", "5 % 0: FunctionError (15): division by zero"},
        FailureCase{"10^60 / 10^-10", "10^60 / 10^-10: FunctionError (15)"},  // an overflow
        FailureCase{"LN(0)", "LN(0): FunctionError (15)"}, FailureCase{"ARCSIN(2)", "ARCSIN(2): FunctionError (15)"},
        FailureCase{"EXP(146)", "EXP(146): FunctionError (15)"}, FailureCase{"10 ^ 100", "10 ^ 100: FunctionError (15)"},
        FailureCase{"2 ^ 70000", "2 ^ 70000: FunctionError (15)"},  // no 16-bit exponent
        FailureCase{"TOINT(40000)", "TOINT(40000): FunctionError (15)"},
        FailureCase{"TOWORD(-1)", "TOWORD(-1): FunctionError (15)"}, FailureCase{"CHR(70000)", "CHR(70000): FunctionError (15)"},
        FailureCase{"TOSTR(1, 300, 2)", "TOSTR(1, 300, 2): FunctionError (15)"},
        FailureCase{"SQRT(\"4\")", "SQRT(\"4\"): ArgumentTypeError (12)"},
        FailureCase{"CMP(1, \"a\")", "CMP(1, \"a\"): ArgumentTypeError (12)"},
        FailureCase{"FROMINT(1.5)", "FROMINT(1.5): ArgumentTypeError (12)"},  // only an integer
        FailureCase{"2 ^ \"a\"", "2 ^ \"a\": ArgumentTypeError (12)"},
        // The library would cut the exponent toward zero (2 ^ 2.5 would be 4): refused.
        FailureCase{"2 ^ 2.5", "2 ^ 2.5: the power takes an integer exponent; for a real power y of x write EXP(y * LN(x))"},
        FailureCase{"POW(2, -0.5)",
                    "POW(2, -0.5): the power takes an integer exponent; for a real power y of x write EXP(y * LN(x))"},
        FailureCase{"2 ^ (1/3)", "2 ^ (1/3): the power takes an integer exponent; for a real power y of x write EXP(y * LN(x))"},
        FailureCase{"nothing + 1", "nothing: no value has this name: give it one with NAME = EXPRESSION"},
        FailureCase{"ans", "ans: ans holds the last result, and there is none yet"},
        FailureCase{"TONUM(1)", "TONUM(1): ArgumentFormError (14)"}, FailureCase{"ASC(65)", "ASC(65): ArgumentFormError (14)"},
        FailureCase{"1000000000000000000000000000000000000000000000000000000000000000 + 1",
                    "100000000000000000000000000000000000000000000000000000000...: FunctionError (15)"}),
    FailureLabel);

TEST(Evaluate, ATextTooLongForTheHostFailsCleanly) {
    Calculator calc;
    // The length is chosen to be too much for stack mode, where arguments pass through the host;
    // direct mode must take the same text and give 97, the code of its first character.
    const std::string text = "ASC(\"" + std::string(20000, 'a') + "\")";
    EXPECT_EQ(Calc(calc, text, RequestMode::Stack).substr(0, 3), "ASC");
    EXPECT_NE(Calc(calc, text, RequestMode::Stack).find("do not fit"), std::string::npos);
    EXPECT_EQ(Calc(calc, text, RequestMode::Direct), "97  C297000000000000");
    // Run after the failures on the same calculator, this shows that they leave it usable. At 300
    // characters the text is also longer than a single length byte could count.
    EXPECT_EQ(Calc(calc, "ASC(\"" + std::string(300, 'b') + "\")", RequestMode::Stack), "98  C298000000000000");
}

TEST(Evaluate, LongExpressionsRunWithoutRecursion) {
    Calculator calc;
    std::string sum = "1";
    // Each added term puts the sum so far one level deeper on the left, so the expression is 2000
    // additions deep. An evaluator calling itself for each level would need stack in proportion.
    for (int k = 0; k < 2000; ++k) sum += "+1";
    EXPECT_EQ(Calc(calc, sum, RequestMode::Stack), "2001  C420010000000000");
    EXPECT_EQ(Calc(calc, sum, RequestMode::Direct), "2001  C420010000000000");
}

TEST(EvaluateLine, PointsASyntaxErrorsCaretAtItsColumn) {
    Calculator calc;
    std::string out;
    std::string err;
    // The star is at column 5 because the tab counts as one character. The echoed line shows that
    // tab as a single blank, so the caret, after an indent of two and four more blanks, stands
    // right below the star.
    EXPECT_FALSE(EvaluateLine(calc, "1 +\t* 2", {}, "line 3", out, err));
    EXPECT_EQ(out, "");
    EXPECT_EQ(err,
              "line 3, column 5: expected a number, a text, a name or '(' before '*'\n"
              "  1 + * 2\n"
              "      ^\n");
    // The positions below are searched from the start of err, so the first message has to go.
    err.clear();
    // The line has 103 characters, and the missing operand is reported at column 104, just past
    // its end.
    const std::string wide = std::string(100, ' ') + "1 +";
    EvaluateLine(calc, wide, {}, "", out, err);
    EXPECT_NE(err.find("column 104"), std::string::npos);
    // Here shown is where the echoed line starts and caret where the line below it starts. The
    // caret mark must be one place to the right of the plus sign, measured within their own lines,
    // so the check holds however much of the leading blanks is displayed.
    const std::size_t shown = err.find('\n') + 1;
    const std::size_t caret = err.find('\n', shown) + 1;
    EXPECT_EQ(err.find('^', caret) - caret, err.find('+', shown) - shown + 1) << err;
}

TEST(Value, ShowsTextsQuotedAndIntegersAsTheirRowsMeanThem) {
    std::string out;
    Value text;
    text.Type = ValueType::Text;
    // The quotes inside the text and the unprintable byte 1 must come out escaped, so that the
    // shown text stays on one line and its end is clear.
    text.Text = "a \"b\"\x01";
    AppendValue(out, text, false);
    EXPECT_EQ(out, R"("a \"b\"\x01")");
    Value word;
    word.Type = ValueType::Integer;
    // The same 16 bits are read in two ways: as -1 while Unsigned is not set, and as 65535 once it
    // is. The stored bytes, FFFF, do not tell the two apart.
    word.Integer = 0xFFFF;
    out.clear();
    AppendValue(out, word, false);
    EXPECT_EQ(out, "-1");
    word.Unsigned = true;
    out.clear();
    AppendValue(out, word, true);
    EXPECT_EQ(out, "65535  FFFF");
}

}  // namespace
}  // namespace decreal::tool
