// Every failure of the adapters: its code, and the default result delivered before it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/host/expected_result.hpp"

namespace decreal::test {
namespace {

// Drives requests that must fail and checks both the error code and the default result that goes
// with it. Stack rows go by name or by code and are judged by what the host was handed through its
// services; direct rows pass their operands in registers and are judged by the bytes written to
// memory, with no service called. Each test case loads its own library, so no row depends on
// another. In both modes the code comes back with carry clear, unlike the answer to an unknown
// name.
struct StackFailure {
    // Becomes the test's name through the lambda after the table, so it must be unique there and
    // hold only letters, digits and underscores.
    const char* What;
    const char* Name;  // by name when set, else by Code
    std::uint8_t Code;
    std::vector<Arg> Args;
    int Count;  // by name: CX (-1: the number of arguments)
    // 190 marks a wrong argument count, 12 or 14 a refused argument type, 15 a value that cannot
    // be used or whose result does not fit.
    int Error;
    Expected Default;
};

class StackFailures : public testing::TestWithParam<StackFailure> {};

TEST_P(StackFailures, DeliverTheDefaultThenTheCode) {
    const StackFailure& c = GetParam();
    LoadedLibrary lib;
    ASSERT_TRUE(lib.loaded);
    const Reply r = c.Name != nullptr ? lib.ByName(c.Name, c.Args, c.Count) : lib.Stack(c.Code, c.Args);
    EXPECT_EQ(r.Code, c.Error);
    EXPECT_FALSE(r.Carry);
    ExpectDelivered(lib, c.Default);
    const std::vector<int> services = lib.ServiceNumbers();
    // Guards the end() - 2 below, which would step before the start of a shorter list.
    ASSERT_GE(services.size(), 2u);
    // The last two calls must be 3, which releases the arguments, and then 2, which hands over the
    // result; earlier calls are left open.
    EXPECT_EQ(std::vector<int>(services.end() - 2, services.end()), (std::vector<int>{3, 2}));
    // A second 2 would mean that another result reached the host besides the default.
    EXPECT_EQ(std::count(services.begin(), services.end(), 2), 1);
}

// Functions that return reals fall back to an Integer zero, not to a real one.
const Expected kRealDefault = AnInteger(0);
const Expected kTextDefault = AText("");

INSTANTIATE_TEST_SUITE_P(
    SummaryTable, StackFailures,
    testing::Values(
        // RealFunction
        StackFailure{"function_count", "SQRT", 0, {R("4"), R("9")}, 2, 190, kRealDefault},
        StackFailure{"function_text", nullptr, 14, {T("4")}, -1, 12, kRealDefault},
        StackFailure{"function_word", nullptr, 14, {W(4)}, -1, 12, kRealDefault},
        StackFailure{"function_empty", nullptr, 14, {E()}, -1, 12, kRealDefault},
        StackFailure{"function_unknown_type", nullptr, 14, {Raw(0x05, 4)}, -1, 12, kRealDefault},
        StackFailure{"function_second_argument", nullptr, 26, {R("1"), T("2")}, -1, 12, kRealDefault},
        StackFailure{"function_sqrt_negative", nullptr, 14, {R("-1")}, -1, 15, kRealDefault},
        StackFailure{"function_divide_by_zero", nullptr, 30, {R("1"), R("0")}, -1, 15, kRealDefault},
        StackFailure{"function_remainder_by_zero", nullptr, 32, {R("7"), R("0.4")}, -1, 15, kRealDefault},
        StackFailure{"function_ln_zero", "LN", 0, {R("0")}, -1, 15, kRealDefault},
        StackFailure{"function_arcsin_beyond_one", "ARCSIN", 0, {R("1.5")}, -1, 15, kRealDefault},
        StackFailure{"function_exp_overflow", "EXP", 0, {R("200")}, -1, 15, kRealDefault},
        StackFailure{"function_sum_overflow",
                     nullptr,
                     26,
                     {R("9" + std::string(62, '0')), R("9" + std::string(62, '0'))},
                     -1,
                     15,
                     kRealDefault},
        StackFailure{"function_product_overflow",
                     nullptr,
                     34,
                     {R("1" + std::string(40, '0')), R("1" + std::string(40, '0'))},
                     -1,
                     15,
                     kRealDefault},
        // RealCompare
        StackFailure{"compare_text", nullptr, 28, {T("1"), R("2")}, -1, 12, AnInteger(0)},
        // TextToReal
        StackFailure{"tonum_count", "TONUM", 0, {T("1"), T("2")}, 2, 190, kRealDefault},
        StackFailure{"tonum_real", "TONUM", 0, {R("1")}, -1, 14, kRealDefault},
        StackFailure{"tonum_integer", nullptr, 22, {I(1)}, -1, 14, kRealDefault},
        StackFailure{"tonum_beyond_range", nullptr, 22, {T("1" + std::string(70, '0'))}, -1, 15, kRealDefault},
        // RealToText
        StackFailure{"tostr_count", "TOSTR", 0, {R("1"), R("6")}, 2, 190, kTextDefault},
        StackFailure{"tostr_text", "TOSTR", 0, {T("1"), R("6"), R("2")}, -1, 12, kTextDefault},
        StackFailure{"tostr_width_not_integer", nullptr, 24, {R("1"), R("40000"), R("2")}, -1, 15, kTextDefault},
        StackFailure{"tostr_decimals_not_integer", nullptr, 24, {R("1"), R("6"), R("-40000")}, -1, 15, kTextDefault},
        StackFailure{"tostr_negative_decimals", nullptr, 24, {R("1"), R("6"), R("-1")}, -1, 15, kTextDefault},
        StackFailure{"tostr_width_beyond_buffer", nullptr, 24, {R("1"), R("251"), R("2")}, -1, 15, kTextDefault},
        StackFailure{"tostr_decimals_beyond_buffer", nullptr, 50, {R("1"), R("6"), R("255")}, -1, 15, kTextDefault},
        // RealToInteger
        StackFailure{"to_word_text", nullptr, 42, {T("1")}, -1, 12, AnEmpty()},
        StackFailure{"to_word_negative", nullptr, 42, {R("-5")}, -1, 15, AnEmpty()},
        StackFailure{"to_int_too_large", nullptr, 44, {R("40000")}, -1, 15, AnEmpty()},
        // IntegerToReal: only an Integer is accepted
        StackFailure{"from_int_real", nullptr, 46, {R("5")}, -1, 12, kRealDefault},
        StackFailure{"from_word_text", nullptr, 48, {T("5")}, -1, 12, kRealDefault},
        StackFailure{"from_word_word", nullptr, 48, {W(5)}, -1, 12, kRealDefault},
        // RealToCharacter
        StackFailure{"character_text", nullptr, 54, {T("A")}, -1, 12, kTextDefault},
        StackFailure{"character_too_large", nullptr, 54, {R("70000")}, -1, 15, AnEmpty()},
        // CharacterToReal
        StackFailure{"character_code_real", nullptr, 58, {R("65")}, -1, 14, kRealDefault},
        // RealWithInteger
        StackFailure{"power_text", nullptr, 60, {T("2"), R("2")}, -1, 12, kRealDefault},
        StackFailure{"power_integer_too_large", nullptr, 60, {R("2"), R("40000")}, -1, 15, kRealDefault},
        StackFailure{"power_overflow", nullptr, 60, {R("10"), R("100")}, -1, 15, kRealDefault},
        StackFailure{"power_reciprocal_of_overflow", nullptr, 60, {R("10"), R("-100")}, -1, 15, kRealDefault}),
    [](const auto& info) { return std::string(info.param.What); });

struct DirectFailure {
    const char* What;
    std::uint8_t Code;
    // Runs after the library is loaded, since it places operands in that library's memory and
    // hands back their addresses in dx, or in dx and bx.
    std::function<void(LoadedLibrary&, std::uint16_t& dx, std::uint16_t& bx)> Arguments;
    int Error;
    std::vector<std::uint8_t> Written;
};

class DirectFailures : public testing::TestWithParam<DirectFailure> {};

TEST_P(DirectFailures, WriteTheDefaultAndCallNoService) {
    const DirectFailure& c = GetParam();
    LoadedLibrary lib;
    ASSERT_TRUE(lib.loaded);
    std::uint16_t dx = 0;
    std::uint16_t bx = 0;
    c.Arguments(lib, dx, bx);
    const Reply r = lib.Direct(c.Code, dx, bx);
    EXPECT_EQ(r.Code, c.Error);
    EXPECT_FALSE(r.Carry);
    EXPECT_EQ(HexOf(lib.Written()), HexOf(c.Written));
    EXPECT_EQ(lib.host.ServiceCount(), 0);
}

// x is copied into a string because the closure runs later, when the text behind a view might be
// gone. bx is passed on as a plain number: 100 is the exponent in the power row.
auto RealAt(std::string_view x, std::uint16_t bx = 0) {
    return [x = std::string(x), bx](LoadedLibrary& lib, std::uint16_t& dx, std::uint16_t& b) {
        dx = lib.PutReal(Num(x));
        b = bx;
    };
}
// Slots 0 and 1 keep the second real from overwriting the first.
auto TwoReals(std::string_view x, std::string_view y) {
    return [x = std::string(x), y = std::string(y)](LoadedLibrary& lib, std::uint16_t& dx, std::uint16_t& bx) {
        dx = lib.PutReal(Num(x), 0);
        bx = lib.PutReal(Num(y), 1);
    };
}
auto TextAt(std::string text) {
    return [text = std::move(text)](LoadedLibrary& lib, std::uint16_t& dx, std::uint16_t&) { dx = lib.PutText(text); };
}
// Expected even from functions that store a whole real on success, such as the division under code
// 31.
const std::vector<std::uint8_t> kTwoZeros{0, 0};
const std::vector<std::uint8_t> kEmptyText{0};

// The two rows on code 25 set one half of BX each, 0xFF00 and 0x00FF, so either byte alone is
// enough to fail. The 65 nines of the tonum row come close to 1E65, past the largest real.
INSTANTIATE_TEST_SUITE_P(
    SummaryTable, DirectFailures,
    testing::Values(DirectFailure{"function_divide_by_zero", 31, TwoReals("1", "0"), 15, kTwoZeros},
                    DirectFailure{"function_sqrt_negative", 15, RealAt("-4"), 15, kTwoZeros},
                    DirectFailure{"to_word_negative", 43, RealAt("-5"), 15, kTwoZeros},
                    DirectFailure{"character_too_large", 55, RealAt("256000"), 15, kTwoZeros},
                    DirectFailure{"tostr_width_beyond_buffer", 25, RealAt("1", 0xFF00), 15, kEmptyText},
                    DirectFailure{"tostr_overflow_form_beyond_buffer", 25, RealAt("1", 0x00FF), 15, kEmptyText},
                    DirectFailure{"tonum_beyond_range", 23, TextAt("9" + std::string(64, '9')), 15, kTwoZeros},
                    DirectFailure{"argument_word_direct", 57, RealAt("1"), 14, kTwoZeros},
                    DirectFailure{"power_overflow", 61, RealAt("10", 100), 15, kTwoZeros}),
    [](const auto& info) { return std::string(info.param.What); });

}  // namespace
}  // namespace decreal::test
