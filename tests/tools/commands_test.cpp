// The line-by-line mode, decreal eval and decreal functions driven as functions.

#include <gtest/gtest.h>

#include <vector>

#include "tests/tools/streams.hpp"
#include "tools/decreal/eval_command.hpp"
#include "tools/decreal/functions_command.hpp"
#include "tools/decreal/repl.hpp"

namespace decreal::tool {
namespace {

using test::Ran;

// Runs the line mode and the eval command in-process, Lines with its input as a stream and Eval
// with its expressions as arguments, and checks status, results and errors apart. Status 0 means
// that everything succeeded, 1 that some line or expression failed while the rest still ran, and 2
// that the command line was refused. The function listing is a plain string and is checked
// directly.
Ran Lines(std::string_view input, std::vector<std::string_view> args = {}) {
    return test::RunWith([&](std::FILE* in, std::FILE* out, std::FILE* err) { return RunLines(args, in, out, err); }, input);
}
Ran Eval(std::vector<std::string_view> args) {
    return test::RunWith([&](std::FILE*, std::FILE* out, std::FILE* err) { return RunEval(args, out, err); }, "");
}

TEST(Lines, OneResultPerLineAndAFailingLineDoesNotEndTheRun) {
    const Ran r = Lines("SQRT(2)\n\n# a comment\n1/0\n2 +\nRAND(0)\n2/3\r\n");
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Out, "1.4142135623731\n0.3150491189052\n0.66666666666667\n");
    // The missing operand is reported one past the end of "2 +", at column 4; the caret stands
    // under it, after the two-space indent.
    EXPECT_EQ(r.Err,
              "line 4: 1/0: FunctionError (15): division by zero\n"
              "line 5, column 4: the expression ends where an operand should be\n"
              "  2 +\n"
              "     ^\n");
}

TEST(Lines, TakeTheEvalOptions) {
    EXPECT_EQ(Lines("1+1\n", {"--hex"}).Out, "2  C120000000000000\n");
    EXPECT_EQ(Lines("CHR(65)\n", {"--direct", "--hex"}).Out, "\"A\"  41\n");
    EXPECT_EQ(Lines("1\n", {"--bogus"}).Status, 2);
    // Expressions come from the input here, so an operand on the command line is refused.
    EXPECT_EQ(Lines("1\n", {"extra"}).Status, 2);
    const Ran clean = Lines("1\n2.5\n");
    EXPECT_EQ(clean.Status, 0);
    EXPECT_EQ(clean.Out, "1\n2.5\n");
}

TEST(Lines, KnowHelpAndQuitAndKeepValuesFromLineToLine) {
    // The assignment prints nothing and leaves x at 3, so the first output is 6. Help leaves ans
    // alone, so 6 is printed again, and status 0 shows that the 1/0 after quit never ran.
    const Ran r = Lines("x = 7 % 4  # the remainder\nx * 2\nHelp\nans\n  quit  \n1/0\n");
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Err, "");
    EXPECT_TRUE(r.Out.starts_with("6\nOne expression a line")) << r.Out.substr(0, 100);
    EXPECT_TRUE(r.Out.ends_with("\n6\n")) << "the line after quit is not read";
}

// Python's spellings end the lines too; help() is help. Anything else after them is an expression.
TEST(Lines, EndAtExitOrQuitWithParentheses) {
    for (const char* end : {"exit()", " QUIT() ", "exit", "quit"}) {
        const Ran r = Lines(std::string("1\n") + end + "\n2\n");
        EXPECT_EQ(r.Out, "1\n") << end;
        EXPECT_EQ(r.Status, 0) << end;
    }
    EXPECT_TRUE(Lines("help()\n").Out.starts_with("One expression a line"));
    // With an argument it is evaluated as an expression, which fails, so the status is 1 rather
    // than 0.
    EXPECT_EQ(Lines("exit(1)\n").Status, 1);
}

TEST(Lines, SkipALineTooLongToHold) {
    // 2 << 20 is 2097152 digits, twice the limit. The whole line must be dropped, not only its
    // first part, or the remainder would be evaluated as a line of its own.
    const Ran r = Lines(std::string(2 << 20, '1') + "\n7\n");
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Out, "7\n");
    EXPECT_EQ(r.Err, "line 1: longer than 1048576 bytes: skipped\n");
}

TEST(Eval, EachExpressionOnItsLine) {
    // The option stands between the expressions yet applies to 2/3 before it as well. "-1" has a
    // single dash and so is an expression.
    const Ran r = Eval({"2/3", "SQRT(-1)", "--hex", "-1"});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Out, "0.66666666666667  C066666666666667\n-1  FFFF\n");
    EXPECT_EQ(r.Err, "SQRT(-1): FunctionError (15)\n");
    // After "--" even a text with two dashes is an expression: minus minus 5.
    EXPECT_EQ(Eval({"--", "--5"}).Out, "5\n");
}

TEST(Eval, RefusesABadCommandLine) {
    EXPECT_EQ(Eval({}).Status, 2);
    EXPECT_EQ(Eval({"--hex"}).Status, 2);
    const Ran r = Eval({"--bogus", "1"});
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Err, "decreal eval: unknown option '--bogus' (see 'decreal help eval')\n");
}

TEST(Functions, ListsEveryRowOnce) {
    const std::string listing = FunctionListing();
    // Sample rows, spacing included, so a change of column widths fails here too.
    for (const char* row : {"  0  ABS       -/1    1      RealFunction        number -> real",
                            " 14  CMP       28/29  2      RealCompare         number, number -> integer",
                            " 23  FROMINT   46/47  1      IntegerToReal       integer -> real",
                            " 30  POW       60/61  2      RealWithInteger     number, integer -> real"}) {
        EXPECT_NE(listing.find(row), std::string::npos) << row;
    }
    // The 31 stands for the rows with indexes 0 to 30 and has to change when a function is added.
    EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 1 + 31 + 3);
}

}  // namespace
}  // namespace decreal::tool
