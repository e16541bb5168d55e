// Every row of the function table, in each of its modes, through the sample host.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "convert/random.hpp"
#include "functions/arcsine.hpp"
#include "functions/exponential.hpp"
#include "functions/logarithm.hpp"
#include "functions/sine.hpp"
#include "tests/host/expected_result.hpp"
#include "tests/support/status.hpp"

namespace decreal::test {
namespace {

// The elementary functions' own value for x, which the row must pass on unchanged.
using Unary = void (*)(const DecReal&, DecReal&, Status&);
// Calls the function directly, without library or host, and returns what it computes. Rows that
// use it therefore check that the value arrives unchanged, not that the function is accurate.
DecReal Of(Unary f, std::string_view x) {
    DecReal r{};
    test::Raised(f, Num(x), r);
    return r;
}
// Draws from a new RandomState with argument 0, which is what the first draw of a newly loaded
// library must match. It holds only for that first draw, so a test that uses it needs a library of
// its own.
DecReal FirstRandom() {
    RandomState state;
    DecReal r{};
    test::Raised(DecRandom, state, Num("0"), r);
    return r;
}

// A stack-mode request by number, or by name when What is one of the names.
struct StackCase {
    // Always the label in the test's name, and when Code is 0 also the function name sent to the
    // library. Only in that second case does its spelling matter to the request.
    const char* What;
    std::uint8_t Code;  // 0: by name
    std::vector<Arg> Args;
    Expected Result;
};

// Shared by the two suites below, by number and by name. Their prefixes, EveryRow and EveryName,
// keep the test names apart.
class StackRows : public testing::TestWithParam<StackCase> {};

TEST_P(StackRows, DeliverTheirResult) {
    const StackCase& c = GetParam();
    // A new library for each case keeps the rows independent, above all the random one, whose
    // expected value is the first draw after loading.
    LoadedLibrary lib;
    ASSERT_TRUE(lib.loaded);
    const Reply reply = c.Code == 0 ? lib.ByName(c.What, c.Args) : lib.Stack(c.Code, c.Args);
    EXPECT_EQ(reply.Code, 0);
    EXPECT_FALSE(reply.Carry);
    // Checks the type as well as the value, so a row that delivers the real 3 where the integer 3
    // is expected fails.
    ExpectDelivered(lib, c.Result);
}

// Stack-mode rows have even codes. Truncation delivers an integer while the result fits a signed
// word, so 3.7 gives the integer 3, but 123456.7 gives the real 123456. The remainder works on
// whole numbers: 7.4 and 2.6 give 1, where the fractional remainder would be 2.2. Codes 46 and 48
// get the same word 0xFFFF and read it as -1 and as 65535. Text conversion stops at the first
// character that cannot belong to the number, so the xyz is ignored.
INSTANTIATE_TEST_SUITE_P(
    EveryRow, StackRows,
    testing::Values(
        StackCase{"exp", 2, {R("1")}, AReal(Of(DecExp, "1"))}, StackCase{"log", 4, {R("2")}, AReal(Of(DecLog, "2"))},
        StackCase{"ln", 6, {R("2")}, AReal(Of(DecLn, "2"))}, StackCase{"max", 8, {R("3"), R("7")}, AReal("7")},
        StackCase{"min", 10, {R("3"), R("7")}, AReal("3")}, StackCase{"rand", 12, {R("0")}, AReal(FirstRandom())},
        StackCase{"sqrt", 14, {R("2")}, AReal("1.4142135623731")}, StackCase{"trunc_integer", 16, {R("3.7")}, AnInteger(3)},
        StackCase{"trunc_negative", 16, {R("-3.7")}, AnInteger(-3)},
        StackCase{"trunc_too_large", 16, {R("123456.7")}, AReal("123456")},
        StackCase{"sin", 18, {R("1")}, AReal(Of(DecSin, "1"))}, StackCase{"arcsin", 20, {R("0.5")}, AReal(Of(DecArcsin, "0.5"))},
        StackCase{"tonum", 22, {T("  -12.5xyz")}, AReal("-12.5")},
        StackCase{"tostr", 24, {R("3.14159"), R("6"), R("2")}, AText("  3.14")},
        StackCase{"add", 26, {R("1.5"), R("2.25")}, AReal("3.75")},
        StackCase{"compare_less", 28, {R("1"), R("2")}, AnInteger(-1)},
        StackCase{"compare_equal", 28, {R("2"), I(2)}, AnInteger(0)},
        StackCase{"compare_greater", 28, {R("2"), R("1")}, AnInteger(1)},
        StackCase{"divide", 30, {R("1"), R("4")}, AReal("0.25")}, StackCase{"remainder", 32, {R("7.4"), R("2.6")}, AReal("1")},
        StackCase{"multiply", 34, {R("1.5"), R("4")}, AReal("6")}, StackCase{"negate", 36, {R("2")}, AReal("-2")},
        StackCase{"copy", 38, {R("2")}, AReal("2")}, StackCase{"subtract", 40, {R("5"), R("7")}, AReal("-2")},
        StackCase{"to_word", 42, {R("40000.7")}, AnInteger(40000)}, StackCase{"to_int", 44, {R("-123.9")}, AnInteger(-123)},
        StackCase{"from_int", 46, {I(-1)}, AReal("-1")}, StackCase{"from_word", 48, {I(-1)}, AReal("65535")},
        StackCase{"to_text_no_leading_zero", 50, {R("0.5"), R("6"), R("2")}, AText("   .50")},
        StackCase{"abs", 52, {R("-2.5")}, AReal("2.5")}, StackCase{"character", 54, {R("65")}, AText("A")},
        StackCase{"argument_word", 56, {T("hello")}, AReal("5")}, StackCase{"character_code", 58, {T("A")}, AReal("65")},
        StackCase{"power", 60, {R("2"), R("10")}, AReal("1024")}),
    [](const auto& info) { return std::string(info.param.What); });

// Code 0 makes the test send What as the name, so these labels must be the library's own
// upper-case names. The expected values mostly repeat those of the numbered rows, since a name
// should lead to the same function.
INSTANTIATE_TEST_SUITE_P(
    EveryName, StackRows,
    testing::Values(StackCase{"ABS", 0, {R("-2.5")}, AReal("2.5")}, StackCase{"EXP", 0, {R("1")}, AReal(Of(DecExp, "1"))},
                    StackCase{"LOG", 0, {R("2")}, AReal(Of(DecLog, "2"))}, StackCase{"LN", 0, {R("2")}, AReal(Of(DecLn, "2"))},
                    StackCase{"MAX", 0, {R("3"), R("7")}, AReal("7")}, StackCase{"MIN", 0, {R("3"), R("7")}, AReal("3")},
                    StackCase{"RAND", 0, {R("0")}, AReal(FirstRandom())},
                    StackCase{"SQRT", 0, {R("2")}, AReal("1.4142135623731")},
                    StackCase{"TRUNC", 0, {R("3.7")}, AReal("3")},  // only code 16 delivers an integer
                    StackCase{"SIN", 0, {R("1")}, AReal(Of(DecSin, "1"))},
                    StackCase{"ARCSIN", 0, {R("0.5")}, AReal(Of(DecArcsin, "0.5"))},
                    StackCase{"TONUM", 0, {T("+007.25")}, AReal("7.25")},
                    StackCase{"TOSTR", 0, {R("-0.5"), R("6"), R("2")}, AText(" -0.50")}),
    [](const auto& info) { return std::string(info.param.What); });

// Direct mode: the arguments' addresses (or values) in DX and BX, the result written at CX.
struct DirectCase {
    const char* What;
    std::uint8_t Code;
    // A function and not fixed values, because the operands' addresses exist only once the case's
    // library is loaded and the data is stored in its host memory. A register it does not set
    // stays 0.
    std::function<void(LoadedLibrary&, std::uint16_t& dx, std::uint16_t& bx)> Arguments;
    Expected Result;
};

// Stores one or two reals and passes their addresses. The strings are copied into the closure
// because it runs long after this call has returned. Separate slots keep the second real from
// overwriting the first, and an empty b leaves BX at 0.
auto Reals(std::string_view a, std::string_view b = {}) {
    return [a = std::string(a), b = std::string(b)](LoadedLibrary& lib, std::uint16_t& dx, std::uint16_t& bx) {
        dx = lib.PutReal(Num(a), 0);
        if (!b.empty()) bx = lib.PutReal(Num(b), 1);
    };
}
// For rows whose second operand is a plain number in BX and not an address: the packed digit
// counts of the text rows, or the exponent of the power rows.
auto RealAnd(std::string_view a, std::uint16_t value) {
    return [a = std::string(a), value](LoadedLibrary& lib, std::uint16_t& dx, std::uint16_t& bx) {
        dx = lib.PutReal(Num(a), 0);
        bx = value;
    };
}
// Here DX holds the operand itself, so nothing is stored in host memory.
auto Value(std::uint16_t value) {
    return [value](LoadedLibrary&, std::uint16_t& dx, std::uint16_t&) { dx = value; };
}
// Stores a zero-terminated text and passes its address. Direct mode gets no length, so the
// terminator has to mark the end.
auto Text(std::string_view text) {
    return [text = std::string(text)](LoadedLibrary& lib, std::uint16_t& dx, std::uint16_t&) { dx = lib.PutText(text); };
}

class DirectRows : public testing::TestWithParam<DirectCase> {};

TEST_P(DirectRows, WriteTheirResultAndCallNoService) {
    const DirectCase& c = GetParam();
    LoadedLibrary lib;
    ASSERT_TRUE(lib.loaded);
    std::uint16_t dx = 0;
    std::uint16_t bx = 0;
    // Must come before the request, since it both stores the operands and sets the registers that
    // are passed on.
    c.Arguments(lib, dx, bx);
    const Reply reply = lib.Direct(c.Code, dx, bx);
    EXPECT_EQ(reply.Code, 0);
    EXPECT_FALSE(reply.Carry);
    // Compares the length along with the content: the result area is filled with 0xEE beforehand,
    // and Written returns everything up to the last byte that changed. A result that is too long
    // or lacks its terminator therefore fails.
    EXPECT_EQ(HexOf(lib.Written()), HexOf(c.Result.Bytes()));
    // Operands and result are reached by address or register alone, so there is no argument to
    // locate or release and no result to hand back through a service.
    EXPECT_EQ(lib.host.ServiceCount(), 0);
}

// Direct-mode rows have odd codes, often one above the stack row for the same function. The texts
// are two blanks longer than their stack counterparts for 6 and 2, because nothing trims them:
// 3.14 comes with four blanks instead of two. The exponent in BX is signed, so 0xFFFF means -1 and
// 2 gives 0.5. Codes 1 and 53 both deliver the absolute value.
INSTANTIATE_TEST_SUITE_P(
    EveryRow, DirectRows,
    testing::Values(
        DirectCase{"abs", 1, Reals("-2.5"), AReal("2.5")}, DirectCase{"exp", 3, Reals("1"), AReal(Of(DecExp, "1"))},
        DirectCase{"log", 5, Reals("2"), AReal(Of(DecLog, "2"))}, DirectCase{"ln", 7, Reals("2"), AReal(Of(DecLn, "2"))},
        DirectCase{"max", 9, Reals("3", "7"), AReal("7")}, DirectCase{"min", 11, Reals("3", "7"), AReal("3")},
        DirectCase{"rand", 13, Reals("0"), AReal(FirstRandom())}, DirectCase{"sqrt", 15, Reals("2"), AReal("1.4142135623731")},
        DirectCase{"trunc", 17, Reals("3.7"), AReal("3")}, DirectCase{"sin", 19, Reals("1"), AReal(Of(DecSin, "1"))},
        DirectCase{"arcsin", 21, Reals("0.5"), AReal(Of(DecArcsin, "0.5"))}, DirectCase{"tonum", 23, Text("42"), AReal("42")},
        DirectCase{"tostr", 25, RealAnd("3.14159", 0x0602), AText("    3.14")},
        DirectCase{"add", 27, Reals("1.5", "2.25"), AReal("3.75")}, DirectCase{"compare", 29, Reals("1", "2"), AnInteger(-1)},
        DirectCase{"divide", 31, Reals("1", "4"), AReal("0.25")}, DirectCase{"remainder", 33, Reals("7", "3"), AReal("1")},
        DirectCase{"multiply", 35, Reals("1.5", "4"), AReal("6")}, DirectCase{"negate", 37, Reals("2"), AReal("-2")},
        DirectCase{"copy", 39, Reals("2"), AReal("2")}, DirectCase{"subtract", 41, Reals("5", "7"), AReal("-2")},
        DirectCase{"to_word", 43, Reals("65535"), AnInteger(0xFFFF)}, DirectCase{"to_int", 45, Reals("-123.9"), AnInteger(-123)},
        DirectCase{"from_int", 47, Value(0xFFFF), AReal("-1")}, DirectCase{"from_word", 49, Value(0xFFFF), AReal("65535")},
        DirectCase{"to_text_no_leading_zero", 51, RealAnd("0.5", 0x0602), AText("     .50")},
        DirectCase{"abs_again", 53, Reals("-2.5"), AReal("2.5")}, DirectCase{"character", 55, Reals("65"), AText("A")},
        DirectCase{"character_code", 59, Text("A"), AReal("65")}, DirectCase{"power", 61, RealAnd("2", 10), AReal("1024")},
        DirectCase{"power_negative", 61, RealAnd("2", 0xFFFF), AReal("0.5")}),
    [](const auto& info) { return std::string(info.param.What); });

}  // namespace
}  // namespace decreal::test
