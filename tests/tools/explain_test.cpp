// decreal explain: the steps of each request, recorded on the literal path, agree with the
// library's results; the text and the JSON forms; requests whose steps are not recorded.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/streams.hpp"
#include "tools/decreal/explain_command.hpp"

namespace decreal::tool {
namespace {

using test::Ran;

Ran Explain(std::vector<std::string_view> args) {
    return test::RunWith([&](std::FILE*, std::FILE* out, std::FILE* err) { return RunExplain(args, out, err); }, "");
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t k = 0; k < text.size();) {
        const std::size_t end = text.find('\n', k);
        lines.push_back(text.substr(k, end - k));
        k = end + 1;
    }
    return lines;
}

// Every request's steps end in the library's own result, whatever the argument.
TEST(Explain, TheStepsGiveTheLibrarysResult) {
    for (const char* e : {"SIN(1)",
                          "SIN(-1000.5)",
                          "SIN(100000000000000000000)",
                          "ARCSIN(0.5)",
                          "ARCSIN(-0.70710678118655)",
                          "ARCSIN(1)",
                          "SIN(ARCSIN(0.25))",
                          "SQRT(2)",
                          "SQRT(0.00001234)",
                          "SQRT(99999999999999)",
                          "7/3",
                          "1/0.3",
                          "2/3",
                          "-5/0.000007",
                          "123456789/987654321",
                          "LN(10)",
                          "LN(0.5)",
                          "LN(1)",
                          "LN(0.0000001)",
                          "LN(123456.789)",
                          "LN(99999999999999 * 10^48)",
                          "LN(0.1^60)",
                          "LOG(2)",
                          "LOG(0.001)",
                          "LOG(10^43)",
                          "EXP(1)",
                          "EXP(-1)",
                          "EXP(0.0001)",
                          "EXP(100)",
                          "EXP(-100)",
                          "EXP(145)",
                          "2^10",
                          "3^-3",
                          "1.5^100",
                          "(-2)^15",
                          "0.5^-200",
                          "7^0",
                          "7 MOD 3",
                          "-7.5 MOD 2.5",
                          "7 MOD -2.5",
                          "0.4 MOD 3",
                          "-1.5 MOD 0.5",
                          "12345678901234 MOD 9876543",
                          "86419752308637 MOD 7",
                          "99999999999999 MOD 99999999999998",
                          "10^20 MOD 7",
                          "TONUM(\"\")",
                          "TONUM(\"+.5\")",
                          "TONUM(\"00012345678901234567890\")",
                          "TONUM(\"-.0000000001\")",
                          "123.456",
                          "TOSTR(2/3, 8, 4)",
                          "TOSTR(-1234.5678, 6, 1)",
                          "TOTEXT(0.5, 6, 2)",
                          "TOSTR(99999999999999, 20, 3)",
                          "TOSTR(0.00001, 3, 2)",
                          "TOSTR(123456, 3, 1)",  // too wide for the digits: the asterisks
                          "TOTEXT(-98765.4321, 2, 4)"}) {
        const Ran r = Explain({e});
        EXPECT_EQ(r.Status, 0) << e << "\n" << r.Out << r.Err;
        EXPECT_EQ(r.Out.find("but the library gave"), std::string::npos) << e << "\n" << r.Out;
        EXPECT_NE(r.Out.find("the library's result"), std::string::npos) << e;
    }
}

TEST(Explain, SineStepByStep) {
    const Ran r = Explain({"SIN(1)"});
    const std::vector<std::string> lines = Lines(r.Out);
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(lines.front(), "SIN(1) = 0.84147098480748");
    EXPECT_EQ(lines[1], "  difference: 1.5707963267948, 1 -> 0.5707963267948");  // pi/2 - x
    EXPECT_EQ(lines[2], "  magnitude: 0.5707963267948 -> 0.5707963267948");
    EXPECT_EQ(lines.back(), "  the steps give 0.84147098480748, the library's result");
}

// The square root's seed, its three steps at growing lengths on the working form, the rounding.
TEST(Explain, SquareRootStepByStep) {
    const Ran r = Explain({"SQRT(2)"});
    EXPECT_EQ(r.Out,
              "SQRT(2) = 1.4142135623731\n"
              "  seed at length 9: 1.45\n"
              "  step [0] at length 4: 1.41465\n"
              "  step [1] at length 6: 1.41421363\n"
              "  step [2] at length 9: 1.414213562373096\n"
              "  rounded at length 9: 1.414213562373196\n"
              "  the steps give 1.4142135623731, the library's result\n");
}

// The logarithm: the first estimate, the steps at lengths 4, 6 and 8 with every operation of
// each, the check at full length and what it decides; far from 1 the iteration runs again.
TEST(Explain, LogarithmStepByStep) {
    Ran r = Explain({"LN(10)"});
    std::vector<std::string> marks;
    for (const std::string& l : Lines(r.Out)) {
        if (l.starts_with("  first estimate") || l.starts_with("  step ") || l.starts_with("  check") ||
            l.starts_with("  the steps"))
            marks.push_back(l);
    }
    EXPECT_EQ(marks, (std::vector<std::string>{
                         "  first estimate: 10 -> 2.8",
                         "  step at length 4: 2.36445",
                         "  step at length 6: 2.303742201",
                         "  step at length 8: 2.3025862457124",
                         "  check: |1 - e^y / x| = 2.8151E-09 is within 0.001: the estimate stands",
                         "  the steps give 2.3025862457124, the library's result",
                     }));
    EXPECT_NE(r.Out.find("  power at length 4: 1.3228586666666, 10 -> 16.4097\n"), std::string::npos) << r.Out;

    r = Explain({"LN(10^43)"});
    marks.clear();
    for (const std::string& l : Lines(r.Out)) {
        if (l.starts_with("  step ") || l.starts_with("  check")) marks.push_back(l.substr(0, 22));
    }
    EXPECT_EQ(marks, (std::vector<std::string>{"  step at length 4: 10", "  step at length 6: 10", "  step at length 8: 72",
                                               "  check: e^y at full l", "  step at length 8: 99", "  step at length 8: 99",
                                               "  step at length 8: 99", "  step at length 8: 99", "  step at length 8: 99"}));
    EXPECT_NE(r.Out.find("LN(1E+43) = 99.014859383512\n"), std::string::npos) << r.Out;
}

// The integer power: its squarings and products, and the reciprocal of a negative power.
TEST(Explain, PowerStepByStep) {
    const Ran r = Explain({"3^-3"});
    EXPECT_EQ(r.Out,
              "POW(3, -3) = 0.037037037037037\n"
              "  square [0] at length 8: 3 -> 9\n"
              "  product [0] at length 8: 3, 9 -> 27\n"
              "  reciprocal at length 8: 27 -> 0.037037037037037\n"
              "  the steps give 0.037037037037037, the library's result\n");
}

// The remainder's own request, from its line on (the operands' TONUM requests come first).
std::string RemainderLines(const std::string& out) {
    const std::size_t from = out.find("REM(");
    return from == std::string::npos ? out : out.substr(from);
}

// The remainder: both operands rounded half away from zero (the divisor first), the quotient, its
// truncation, the product and the difference. Where the quotient's 14 digits round up to the next
// integer, its truncation is one too many and the remainder comes out negative.
TEST(Explain, RemainderStepByStep) {
    Ran r = Explain({"-7.5 MOD 2.5"});
    EXPECT_EQ(RemainderLines(r.Out),
              "REM(-7.5, 2.5) = -2\n"
              "  rounded to an integer: 2.5 -> 3\n"
              "  rounded to an integer: -7.5 -> -8\n"
              "  quotient at length 8: -8, 3 -> -2.6666666666667\n"
              "  truncation: -2.6666666666667 -> -2\n"
              "  product at length 8: -2, 3 -> -6\n"
              "  difference: -8, -6 -> -2\n"
              "  the steps give -2, the library's result\n");
    r = Explain({"86419752308637 MOD 7"});
    EXPECT_EQ(RemainderLines(r.Out),
              "REM(86419752308637, 7) = -1\n"
              "  rounded to an integer: 7 -> 7\n"
              "  rounded to an integer: 86419752308637 -> 86419752308637\n"
              "  quotient at length 8: 86419752308637, 7 -> 12345678901234\n"
              "  truncation: 12345678901234 -> 12345678901234\n"
              "  product at length 8: 12345678901234, 7 -> 86419752308638\n"
              "  difference: 86419752308637, 86419752308638 -> -1\n"
              "  the steps give -1, the library's result\n");
}

// TONUM: each character it reads, what it was taken as, and where it stops.
TEST(Explain, TextToNumberCharacterByCharacter) {
    const Ran r = Explain({"TONUM(\" -1.000000000000059z\")"});
    std::vector<std::string> lines = Lines(r.Out);
    ASSERT_EQ(lines.size(), 22u) << r.Out;
    EXPECT_EQ(lines[0], "TONUM(\" -1.000000000000059z\") = -1");
    EXPECT_EQ(lines[1], "  blank [0]: ' '");
    EXPECT_EQ(lines[2], "  sign [1]: '-'");
    EXPECT_EQ(lines[3], "  digit kept [2]: '1'");
    EXPECT_EQ(lines[4], "  point [3]: '.'");
    EXPECT_EQ(lines[17], "  digit kept [16]: '0'");
    EXPECT_EQ(lines[18], "  digit cut [17]: '5'");
    EXPECT_EQ(lines[19], "  digit cut [18]: '9'");
    EXPECT_EQ(lines[20], "  stops at [19]: 'z'");
    EXPECT_EQ(lines[21], "  the steps give -1, the library's result");
}

// TOSTR: the characters the operation writes; the host is handed them less the blanks beyond
// the width.
TEST(Explain, FixedText) {
    const Ran r = Explain({"TOSTR(0.5, 5, 2)"});
    EXPECT_EQ(r.Out,
              "TONUM(\"0.5\") = 0.5\n"
              "  leading zero [0]: '0'\n"
              "  point [1]: '.'\n"
              "  digit kept [2]: '5'\n"
              "  stops at [3]: the end of the text\n"
              "  the steps give 0.5, the library's result\n"
              "TOSTR(0.5, 5, 2) = \" 0.50\"\n"
              "  wrote [0]: ' '\n"
              "  wrote [1]: ' '\n"
              "  wrote [2]: ' '\n"
              "  wrote [3]: '0'\n"
              "  wrote [4]: '.'\n"
              "  wrote [5]: '5'\n"
              "  wrote [6]: '0'\n"
              "  the steps give \"   0.50\", the library's result\n");
}

// Each request of the expression in the order the library gets them: the number read by TONUM,
// then the operators and functions.
TEST(Explain, EveryRequestOfTheExpression) {
    const Ran r = Explain({"SIN(1.5) * 2"});
    EXPECT_EQ(r.Status, 0);
    const std::vector<std::string> lines = Lines(r.Out);
    std::vector<std::string> calls;
    for (const std::string& l : lines) {
        if (!l.empty() && l[0] != ' ') calls.push_back(l);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"TONUM(\"1.5\") = 1.5", "SIN(1.5) = 0.99749498660388",
                                               "MUL(0.99749498660388, 2) = 1.9949899732077"}));
}

// An expression that makes no request (an integer is a value of its own) says so, in place of
// an empty output that looks like a failure.
TEST(Explain, AnExpressionWithoutARequestSaysSo) {
    for (const std::string_view expression : {"2", "-7"}) {
        const Ran r = Explain({expression});
        EXPECT_EQ(r.Status, 0);
        EXPECT_EQ(r.Out, std::string(expression) + ": no request of the library\n");
        EXPECT_EQ(Explain({"--json", expression}).Out, "{\"expression\":\"" + std::string(expression) + "\",\"requests\":[]}\n");
    }
}

TEST(Explain, Json) {
    const Ran r = Explain({"--json", "ARCSIN(1)", "2+3"});
    EXPECT_EQ(r.Status, 0);
    const std::vector<std::string> lines = Lines(r.Out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("{\"expression\":\"ARCSIN(1)\",\"requests\":[{\"call\":\"ARCSIN\",\"operands\":[\"1\"],\"result\":"
                             "\"1.5707963267948\","
                             "\"explained\":true,\"steps\":[{\"what\":",
                             0),
              0u)
        << lines[0];
    EXPECT_NE(lines[0].find("\"steps_give\":\"1.5707963267948\",\"agrees\":true}]}"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1],
              "{\"expression\":\"2+3\",\"requests\":[{\"call\":\"ADD\",\"operands\":[\"2\",\"3\"],\"result\":\"5\","
              "\"explained\":false,\"steps\":[],\"steps_give\":null,\"agrees\":true}]}");
}

// The request that fails is shown with the library's code, and its steps end in a refusal or
// in an overflow to the largest magnitude, which the library also fails.
TEST(Explain, TheFailingRequestIsShown) {
    struct Case {
        const char* Expression;
        std::vector<std::string> Calls;
        std::string Last;
    };
    const Case cases[] = {
        {"SQRT(-1)", {"SQRT(-1) = failure (code 15)"}, "  the steps give a refusal, the library's failure"},
        {"1 + 2 / 0", {"DIV(2, 0) = failure (code 15)"}, "  the steps give a refusal, the library's failure"},
        {"EXP(1000)", {"EXP(1000) = failure (code 15)"}, "  the steps overflow to 9.9999999999999E+62, the library's failure"},
        {"(-10) ^ 1001",
         {"POW(-10, 1001) = failure (code 15)"},
         "  the steps overflow to -9.9999999999999E+62, the library's failure"},
        {"TOINT(2.5) + TOINT(100000)",
         {"TONUM(\"2.5\") = 2.5", "TOINT(2.5) = 2", "TONUM(\"100000\") = 100000", "TOINT(100000) = failure (code 15)"},
         "  (its steps are not observed)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expression);
        const Ran r = Explain({c.Expression});
        EXPECT_EQ(r.Status, 1);
        std::vector<std::string> lines = Lines(r.Out);
        std::vector<std::string> calls;
        for (const std::string& l : lines) {
            if (!l.empty() && l[0] != ' ') calls.push_back(l);
        }
        EXPECT_EQ(calls, c.Calls) << r.Out;
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), c.Last) << r.Out;
        EXPECT_NE(r.Err.find("FunctionError (15)"), std::string::npos) << r.Err;
    }
    const Ran json = Explain({"--json", "SQRT(-1)"});
    EXPECT_EQ(json.Out,
              "{\"expression\":\"SQRT(-1)\",\"requests\":[{\"call\":\"SQRT\",\"operands\":[\"-1\"],\"result\":null,"
              "\"failure\":15,\"explained\":true,\"steps\":[],\"steps_give\":null,\"agrees\":true}]}\n");
}

TEST(Explain, FailuresAndBadCommandLines) {
    Ran r = Explain({"SQRT(-1)", "1 +"});
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Err.find("SQRT(-1): FunctionError (15)"), std::string::npos) << r.Err;
    EXPECT_NE(r.Err.find("column"), std::string::npos) << r.Err;
    r = Explain({});
    EXPECT_EQ(r.Status, 2);
    r = Explain({"--nope", "1"});
    EXPECT_EQ(r.Status, 2);
}

}  // namespace
}  // namespace decreal::tool
