// The true values in the tool: eval --true, the calculator's :true, batch's `true OP`.

#include <decreal/true_value.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/tools/tool_process.hpp"

namespace decreal::tool {
namespace {

using test::Process;
using test::RunTool;

// Runs the tool with true values switched on in its three front ends, eval, the calculator and
// batch, and compares the printed columns with fixed text. The error column is the result minus
// the true value, counted in units of the result's last digit, then relative to the true value.
// Another test compares eval with and without --true, to show that the extra column leaves results
// and errors unchanged. All tests share this fixture, which skips them when the library has no
// true values to offer.
class ToolTrueValues : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running. The answer comes from the library
        // linked into this test, not from the child process.
        if (!TrueValuesAvailable()) GTEST_SKIP() << "built without MPFR";
    }
};

TEST_F(ToolTrueValues, EvalShowsTheTrueValueOfEachResultsLastRequest) {
    // For LN(10) the result is about 1.153E-06 too high; its last digit is worth 1E-13, which
    // gives 1.153E+07 units. LN(1) has a true value of 0, so no relative error exists and an
    // absolute one is shown. 1/0 prints only to standard error and makes the status 1, while the
    // other results still appear.
    const Process p = RunTool({"eval", "--true", "LN(10)", "2/3", "SQRT(2)", "1+2", "LN(1)", "LN(2/3)", "RAND(0)", "5", "1/0"});
    EXPECT_EQ(p.Status, 1);
    EXPECT_EQ(
        p.Out,
        "2.3025862457124  true 2.30258509299404568401799145468  error +1.153E+07 units (+5.006E-07 relative)  neither\n"
        "0.66666666666667  true 0.666666666666666666666666666667  error +0.3333 units (+5E-15 relative)  correctly rounded\n"
        "1.4142135623731  true 1.41421356237309504880168872421  error +0.04951 units (+3.501E-15 relative)  correctly rounded\n"
        "3  true 3 (exact)  error 0  exact\n"
        "3.027772631E-13  true 0 (exact)  error +3.028E-13 absolute  neither\n"
        // LN of the quotient as stored, 0.66666666666667, not of 2/3
        "-0.40546396022459  true -0.405465108108159381978013115477  error +1.148E+08 units (-2.831E-06 relative)  neither\n"
        "0.3150491189052  true -  (a random number has no true value)\n"
        "5  (no request: nothing to compare)\n");
    EXPECT_EQ(p.Err, "1/0: FunctionError (15): division by zero\n");
}

// The operands' requests run once each, in the order the whole expression makes them: RAND goes
// on as without --true, and a failing operand is reported where it is.
TEST_F(ToolTrueValues, TheRequestsAreThoseOfThePlainEvaluation) {
    // Two RAND calls in one expression would give other numbers if an operand were run again for
    // the true value. SQRT(-1) * 2 fails in its operand, so the error must name SQRT(-1) and not
    // the whole expression.
    const std::vector<std::string> expressions{"RAND(0) + RAND(0)", "TOSTR(RAND(0), 8, 4)", "SQRT(-1) * 2", "MAX(1, 2)"};
    std::vector<std::string> plain{"eval"};
    std::vector<std::string> withTrue{"eval", "--true"};
    plain.insert(plain.end(), expressions.begin(), expressions.end());
    withTrue.insert(withTrue.end(), expressions.begin(), expressions.end());
    const Process a = RunTool(plain);
    const Process b = RunTool(withTrue);
    EXPECT_EQ(a.Err, "SQRT(-1): FunctionError (15)\n");
    EXPECT_EQ(b.Err, a.Err);
    std::string firsts;
    // Steps from line start to line start; after the final newline k equals the size and the loop
    // ends.
    for (std::size_t k = 0; k < b.Out.size(); k = b.Out.find('\n', k) + 1) {
        // A line with a request has "  true " first, one without has only "  (", so the nearer of
        // the two ends the result. A text not found gives npos, the largest value, which min
        // passes over.
        const std::size_t column = std::min(b.Out.find("  true ", k), b.Out.find("  (", k));
        firsts += b.Out.substr(k, column - k) + "\n";
    }
    // With the added columns cut off, the output must equal the plain run byte for byte, random
    // numbers included.
    EXPECT_EQ(firsts, a.Out);
}

TEST_F(ToolTrueValues, TheCalculatorTogglesTheColumn) {
    // The second command has spaces around it and capitals, and must still switch the column off.
    const Process p = RunTool({}, "LN(10)\n:true\nLN(10)\n  :TRUE \nLN(10)\n");
    EXPECT_EQ(p.Status, 0);
    EXPECT_EQ(p.Out,
              "2.3025862457124\n"
              "true values: on\n"
              "2.3025862457124  true 2.30258509299404568401799145468  error +1.153E+07 units (+5.006E-07 relative)  neither\n"
              "true values: off\n"
              "2.3025862457124\n");
    // A refused command does not stop the calculator: the next line still prints 1, and only the
    // final status tells of the error.
    const Process other = RunTool({}, ":hex\n1\n");
    EXPECT_EQ(other.Status, 1);
    EXPECT_EQ(other.Out, "1\n");
    EXPECT_EQ(other.Err,
              "line 1: ':hex' is no command of the calculator: :true turns the true values on or off (--hex and --direct "
              "are options: decreal --hex)\n");
}

TEST_F(ToolTrueValues, BatchCases) {
    // Output fields are status, result, true value, error in units, relative error and verdict,
    // with "-" where one has no value. Adding 0.00000000000009 to 1 leaves 1, whose last digit is
    // worth 1E-13, so the error is -0.9 units: truncated. The length line prints nothing; after it
    // mul is refused, but add still runs because it does not use the working length.
    const Process p = RunTool({"batch"},
                              "true ln 10\n"
                              "true div 2 3\n"
                              "true add 1 0.00000000000009\n"
                              "true div 1 0\n"
                              "true totext 0.66666666666667 4 8 1\n"
                              "true tonum \"1.23456789012345678\"\n"
                              "true cmp 1 2\n"
                              "true ln 1\n"
                              "true nosuch 1\n"
                              "true\n"
                              "length: 4\n"
                              "true mul 2 3\n"
                              "true add 2 3\n");
    EXPECT_EQ(p.Status, 1);
    EXPECT_EQ(p.Out,
              "0 C123025862457124 2.30258509299404568401799145468 +1.15272E+07 +5.00619E-07 neither\n"
              "0 C066666666666667 0.666666666666666666666666666667 +0.333333 +5E-15 rounded\n"
              "0 C110000000000000 1.00000000000009 -0.9 -9E-14 truncated\n"
              "1 - - - - -\n"
              "0 \"    0.6667\" 0.66666666666667 +3.33333E+09 +5E-05 rounded\n"
              "0 C112345678901234 1.23456789012345678 -0.5678 -4.59918E-14 truncated\n"
              "0 -1 -1 0 0 exact\n"
              "0 B430277726310000 0 - - neither\n"
              "error: unknown operation\n"
              "error: unknown operation\n"
              "error: true values compare results at the full length 8\n"
              "0 C150000000000000 5 0 0 exact\n");
}

}  // namespace
}  // namespace decreal::tool
