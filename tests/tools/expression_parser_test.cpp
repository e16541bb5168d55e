// The expression parser: precedence, literals, calls, and errors at their columns.

#include <gtest/gtest.h>

#include <string>

#include "tests/tools/case_label.hpp"
#include "tools/decreal/expression_names.hpp"
#include "tools/decreal/expression_syntax.hpp"

namespace decreal::tool {
namespace {

// The tree in postfix: integers as digits, reals as r<text>, texts quoted, rows by name.
std::string Postfix(std::string_view source) {
    // A failed parse comes back as one string too, so a ParseCase can expect a tree or an error in
    // the same table. The error is returned before the tree is looked at.
    const ParseResult parsed = ParseExpression(source);
    if (!parsed.ok()) return "error at " + std::to_string(parsed.Error->Column) + ": " + parsed.Error->Message;
    // An assignment puts its target first: "x = 1 + 2" becomes "X = 1 2 ADD". Without a target the
    // string starts empty, and the loop below then adds no leading space.
    std::string out = parsed.Assigns.empty() ? "" : parsed.Assigns + " =";
    // The nodes already lie in postfix order, operands before their operator, so one pass from
    // front to back prints the tree without a stack. A change to the order in which the parser
    // appends nodes breaks the expected strings below.
    for (const Node& n : parsed.Tree.Nodes) {
        if (!out.empty()) out += ' ';
        switch (n.Kind) {
            // The cast prints the low 16 bits as a signed value: a pattern of 0xFFFF comes out as
            // -1.
            case NodeKind::Integer: out += std::to_string(static_cast<std::int16_t>(n.Integer)); break;
            // The r keeps a real apart from an integer of the same digits: 32767 prints bare,
            // 32768 prints as r32768. The text is the source's spelling, so "5." stays r5. with
            // its point.
            case NodeKind::Real: out += "r" + n.Text; break;
            // The content is printed after its escapes are resolved and is not escaped again,
            // which is why a text holding a quote, a backslash and an A is expected as ""\A".
            case NodeKind::Text: out += "\"" + n.Text + "\""; break;
            // Operators and functions are both rows of the same table, so ADD, NEG and SQRT are
            // printed the same way.
            case NodeKind::Row: out += RowNames()[static_cast<std::size_t>(n.Row)].Name; break;
            // The $ tells a kept value from a function row. The expected names are in capitals:
            // "ans * x" gives "$ANS $X MUL".
            case NodeKind::Name: out += "$" + n.Text; break;
        }
    }
    return out;
}

// Tree holds what Postfix returns: the nodes in postfix, or the whole "error at N: ..." line for a
// source that must fail.
struct ParseCase {
    const char* Source;
    const char* Tree;
};

class Parses : public testing::TestWithParam<ParseCase> {};

// gtest wants test names that are unique and free of punctuation, so a source such as "1+2*3"
// cannot be a name as it stands. CaseLabel gets the index along with it.
std::string ParseLabel(const testing::TestParamInfo<ParseCase>& info) { return test::CaseLabel(info.index, info.param.Source); }

TEST_P(Parses, IntoThisTree) { EXPECT_EQ(Postfix(GetParam().Source), GetParam().Tree) << GetParam().Source; }

// The order of the operators in the output shows the grouping: "1-2-3" closes its first SUB before
// the 3 appears, while "2^3^2" lists its three operands first. A minus folds into the number after
// it unless a power follows: "--5" folds the inner sign and leaves one NEG, but "-2^2" keeps the 2
// positive and negates the result.
INSTANTIATE_TEST_SUITE_P(Precedence, Parses,
                         testing::Values(ParseCase{"1+2*3", "1 2 3 MUL ADD"}, ParseCase{"(1+2)*3", "1 2 ADD 3 MUL"},
                                         ParseCase{"1-2-3", "1 2 SUB 3 SUB"},        // left to right
                                         ParseCase{"2^3^2", "2 3 2 POW POW"},        // right to left
                                         ParseCase{"-2^2", "2 2 POW NEG"},           // the power binds tighter than the sign
                                         ParseCase{"2^-1", "2 -1 POW"},              // a signed exponent
                                         ParseCase{"7 mod 3 * 2", "7 3 REM 2 MUL"},  // MOD is a multiplicative operator
                                         ParseCase{"8/4/2", "8 4 DIV 2 DIV"}, ParseCase{"1 - -1", "1 -1 SUB"},
                                         ParseCase{"-(5)", "5 NEG"},  // only a minus right before a number folds
                                         ParseCase{"--5", "-5 NEG"}, ParseCase{"+5", "5"},
                                         ParseCase{"-x(1)", "error at 2: no function named 'x' (see 'decreal functions')"}),
                         ParseLabel);

// The sign is folded before the range is judged: 32768 alone is a real, yet -32768 is still an
// integer. An integer loses its leading zeros, as 00012 shows, because its value is printed and
// not its spelling.
INSTANTIATE_TEST_SUITE_P(Literals, Parses,
                         testing::Values(ParseCase{"32767", "32767"}, ParseCase{"-32768", "-32768"},  // the integer range
                                         ParseCase{"32768", "r32768"}, ParseCase{"-32769", "r-32769"}, ParseCase{"00012", "12"},
                                         ParseCase{"1.5", "r1.5"}, ParseCase{".5", "r.5"}, ParseCase{"5.", "r5."},
                                         ParseCase{"-1.5", "r-1.5"}, ParseCase{"99999999999999999999", "r99999999999999999999"},
                                         ParseCase{R"("a b")", R"("a b")"}, ParseCase{R"("")", R"("")"},
                                         ParseCase{R"("\"\\\x41")", R"(""\A")"}),
                         ParseLabel);

// Columns count from 1. "x =" has three characters, so its missing operand is reported at column
// 4, just past the end; in "x = # nothing" it is column 5, where the comment begins. The refused
// targets show that functions, ans, MOD and calculator commands are reserved in either case of
// letters.
INSTANTIATE_TEST_SUITE_P(
    KeptValuesAndComments, Parses,
    testing::Values(ParseCase{"7 % 3 * 2", "7 3 REM 2 MUL"},  // % is MOD
                    ParseCase{"1 + 2 # a note", "1 2 ADD"},   // # starts a comment
                    ParseCase{R"("a#b" # c)", R"("a#b")"},    // but not inside a text
                    ParseCase{"x = 1 + 2", "X = 1 2 ADD"}, ParseCase{"Rate=0.5", "RATE = r0.5"},
                    ParseCase{"ans * x", "$ANS $X MUL"}, ParseCase{"-y ^ 2", "$Y 2 POW NEG"},
                    ParseCase{"x = y = 1", "error at 7: '=' stands only after a name at the start: name = expression"},
                    ParseCase{"1 = 2", "error at 3: '=' stands only after a name at the start: name = expression"},
                    ParseCase{"(x) = 2", "error at 5: '=' stands only after a name at the start: name = expression"},
                    ParseCase{"x =", "error at 4: the expression ends where an operand should be"},
                    ParseCase{"x = # nothing", "error at 5: the expression ends where an operand should be"},
                    ParseCase{"Sqrt = 2", "error at 1: 'Sqrt' is a function: a kept value cannot take its name"},
                    ParseCase{"pow = 2", "error at 1: 'pow' is a function: a kept value cannot take its name"},
                    ParseCase{"ANS = 2", "error at 1: ans holds the last result: give the value another name"},
                    ParseCase{"mod = 2", "error at 1: MOD is an operator: give the value another name"},
                    ParseCase{"quit = 2", "error at 1: 'quit' is a command of the calculator: give the value another name"},
                    ParseCase{"sqrt", "error at 1: sqrt takes its arguments in parentheses: sqrt(...)"}),
    ParseLabel);

// Arguments come out in source order before their function, and names match in either case:
// "Max(1, 2)" gives "1 2 MAX". An unknown function is reported at its own name, even inside
// another call: the x of "TOSTR(x(1),2,3)" is at column 7.
INSTANTIATE_TEST_SUITE_P(Calls, Parses,
                         testing::Values(ParseCase{"sqrt(2)", "2 SQRT"}, ParseCase{"Max(1, 2)", "1 2 MAX"},
                                         ParseCase{"TOSTR(x(1),2,3)",
                                                   "error at 7: no function named 'x' (see 'decreal functions')"},
                                         ParseCase{"TOSTR(1/3, 8, 4)", "1 3 DIV 8 4 TOSTR"}, ParseCase{"ABS52(-1)", "-1 ABS52"},
                                         ParseCase{"ASC(CHR(65))", "65 CHR ASC"}, ParseCase{R"(TONUM("1"))", R"("1" TONUM)"}),
                         ParseLabel);

// Column and message are compared separately here, so a failure shows which of the two moved.
struct ErrorCase {
    const char* Source;
    std::size_t Column;
    const char* Message;
};

class Refuses : public testing::TestWithParam<ErrorCase> {};

std::string ErrorLabel(const testing::TestParamInfo<ErrorCase>& info) { return test::CaseLabel(info.index, info.param.Source); }

// The ASSERT ends the test when the source parses after all; the lines after it read the error,
// which exists only for a failed parse.
TEST_P(Refuses, AtTheColumnWithAReason) {
    const ParseResult parsed = ParseExpression(GetParam().Source);
    ASSERT_FALSE(parsed.ok()) << GetParam().Source;
    EXPECT_EQ(parsed.Error->Column, GetParam().Column) << GetParam().Source;
    EXPECT_EQ(parsed.Error->Message, GetParam().Message) << GetParam().Source;
}

// The column points at the token that cannot stand there, or one past the end when something is
// missing: "(1 + 2" fails at 7 and names column 1 in its message. A wrong argument count is
// reported at the function's name, but the empty "SQRT()" at its ')'. Two adjacent stars get the
// hint about powers at the first star; with a space between them the second star is just a missing
// operand.
INSTANTIATE_TEST_SUITE_P(
    Syntax, Refuses,
    testing::Values(
        ErrorCase{"", 1, "an empty expression"}, ErrorCase{"   ", 1, "an empty expression"},
        ErrorCase{"1 + * 2", 5, "expected a number, a text, a name or '(' before '*'"},
        ErrorCase{"2 +", 4, "the expression ends where an operand should be"},
        ErrorCase{"(1 + 2", 7, "expected ')' to close the '(' at column 1"}, ErrorCase{"1 + 2)", 6, "a ')' without its '('"},
        ErrorCase{"1 2", 3, "expected an operator or the end of the expression"},
        ErrorCase{"SQRT(1, 2)", 1, "SQRT takes 1 argument, not 2"}, ErrorCase{"MAX(1)", 1, "MAX takes 2 arguments, not 1"},
        ErrorCase{"SQRT 2", 1, "SQRT takes its arguments in parentheses: SQRT(...)"},
        ErrorCase{"SQRT()", 6, "expected a number, a text, a name or '(' before ')'"},
        ErrorCase{"MOD(1, 2)", 1, "MOD stands between two operands: a MOD b"},
        ErrorCase{"1.5E10", 4, "TONUM reads numbers without an exponent: write 1.5E10 as 1.5 * 10 ^ 10"},
        ErrorCase{"2 * 1.5E-05", 8, "TONUM reads numbers without an exponent: write 1.5E-05 as 1.5 * 10 ^ -5"},
        ErrorCase{"1e+000", 2, "TONUM reads numbers without an exponent: write 1e+000 as 1 * 10 ^ 0"},
        ErrorCase{"1.5E-5x", 4, "TONUM reads numbers without an exponent: write 1.5E-05 as 1.5 * 10 ^ -5"},
        ErrorCase{"2**3", 2, "there is no '**': the power is written x ^ n"},
        ErrorCase{"2* *3", 4, "expected a number, a text, a name or '(' before '*'"},
        ErrorCase{"1.2.3", 4, "a number has at most one point"}, ErrorCase{"1 + .", 5, "a point without digits"},
        ErrorCase{"12abc", 3, "a number runs into a letter"}, ErrorCase{R"("abc)", 1, "a text without its closing \""},
        ErrorCase{R"("a\qb")", 3, R"(a text knows only the escapes \", \\ and \xHH)"},
        ErrorCase{R"("a\x00")", 3, "a text cannot hold a zero byte: it ends the host's text"},
        ErrorCase{"1 ; 2", 3, "unexpected ';'"}, ErrorCase{"1 \x01", 3, "unexpected byte 1"},
        // Columns count characters, not bytes.
        ErrorCase{"\"\xC3\xA9\" ?", 5, "unexpected '?'"}),
    ErrorLabel);

TEST(Parser, BoundsTheNestingDepth) {
    // Exactly MaxNesting parentheses must still parse; the first entry of the list below has one
    // more and must fail. Together they pin the limit to the exact level.
    const std::string ok = std::string(MaxNesting, '(') + "1" + std::string(MaxNesting, ')');
    EXPECT_TRUE(ParseExpression(ok).ok());
    // The other shapes nest by open parentheses, by signs and inside a call. Those with
    // parentheses are never closed, and the message must still name the depth and not the missing
    // ')'.
    for (const std::string& deep :
         {std::string(MaxNesting + 1, '(') + "1" + std::string(MaxNesting + 1, ')'), std::string(100000, '(') + "1",
          std::string(100000, '-') + "1", "ABS(" + std::string(100000, '(')}) {
        const ParseResult parsed = ParseExpression(deep);
        ASSERT_FALSE(parsed.ok());
        EXPECT_NE(parsed.Error->Message.find("nested more than"), std::string::npos) << parsed.Error->Message;
    }
    // Powers group from the right, so every further "^2" lies inside the exponent before it. A
    // long chain is therefore deep, although it has no parentheses, and must hit a limit too.
    std::string powers = "2";
    for (int k = 0; k < 100000; ++k) powers += "^2";
    EXPECT_FALSE(ParseExpression(powers).ok());
}

// Sums group from the left and must not count as nesting: 200001 operands and 200000 ADD nodes
// make the 400001 expected below.
TEST(Parser, TakesLongFlatExpressionsWithoutRecursion) {
    std::string sum = "1";
    for (int k = 0; k < 200000; ++k) sum += "+1";
    const ParseResult parsed = ParseExpression(sum);
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.Tree.Nodes.size(), 400001u);
}

TEST(Parser, SpansCoverTheOperands) {
    const std::string source = "1 + SQRT(-4) * 2";
    const ParseResult parsed = ParseExpression(source);
    ASSERT_TRUE(parsed.ok());
    // Begin and End are offsets into the source, with End one past the last character, so their
    // difference is the length.
    const auto text = [&](const Node& n) { return source.substr(n.Begin, n.End - n.Begin); };
    const auto& nodes = parsed.Tree.Nodes;  // 1 -4 SQRT 2 MUL ADD
    ASSERT_EQ(nodes.size(), 6u);
    // A folded sign belongs to the number's span, a call's span runs from its name to its ')', and
    // an operator's span covers both operands. The last node is the root, so it spans the whole
    // source.
    EXPECT_EQ(text(nodes[1]), "-4");
    EXPECT_EQ(text(nodes[2]), "SQRT(-4)");
    EXPECT_EQ(text(nodes[4]), "SQRT(-4) * 2");
    EXPECT_EQ(text(nodes[5]), source);
}

TEST(Parser, SurvivesEveryByte) {
    for (int c = 0; c < 256; ++c) {
        // The prefixes put the byte at the start, after a digit, inside an open text and inside a
        // call. The '2' behind it completes shapes such as "1E2" or an escape \2.
        for (const std::string_view prefix : {"", "1", "\"", "SQRT("}) {
            std::string shape(prefix);
            shape.push_back(static_cast<char>(c));
            shape.push_back('2');
            const ParseResult parsed = ParseExpression(shape);
            if (!parsed.ok()) {
                // An error may lie at the very end, so an offset equal to the size is allowed;
                // beyond it, a caller marking the place would leave the source.
                EXPECT_LE(parsed.Error->Offset, shape.size());
            }
        }
    }
}

TEST(Names, TheNamedRowsKeepTheLibrarysNames) {
    const auto table = host::FunctionTable();
    // The first NamedCount rows must carry the host table's names at the same indexes. The rows
    // after them are checked only by the lookup below, which also fails if two rows share a name,
    // since the later one would not find its own index.
    for (int k = 0; k < host::FunctionCount; ++k) {
        if (k < host::NamedCount) {
            EXPECT_EQ(RowNames()[static_cast<std::size_t>(k)].Name, table[static_cast<std::size_t>(k)].Name);
        }
        EXPECT_EQ(FindRow(RowNames()[static_cast<std::size_t>(k)].Name), k);
    }
    // The lookup ignores case but matches whole names: neither a shortened nor a lengthened SQRT
    // is found, and -1 says so.
    EXPECT_EQ(FindRow("sqrt"), 7);
    EXPECT_EQ(FindRow("SQR"), -1);
    EXPECT_EQ(FindRow("SQRTX"), -1);
}

}  // namespace
}  // namespace decreal::tool
