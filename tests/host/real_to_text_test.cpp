// Formatted text through the host link: the digit count passed on, trimming to the host's width,
// the asterisk form, and the limits of the 256-byte buffer.

#include <gtest/gtest.h>

#include <string>

#include "tests/host/expected_result.hpp"

namespace decreal::test {
namespace {

// One formatting request with its expected error code and text. The parity of Code selects the
// mode. What becomes part of the test's name, so it must be unique and consist of letters, digits
// and underscores.
struct TextCase {
    const char* What;
    std::uint8_t Code;  // 24 or 50 in stack mode, 25 or 51 in direct mode
    std::string Number;
    int Width;
    int Decimals;
    int Error;
    std::string Text;
};

class Formatting : public testing::TestWithParam<TextCase> {};

TEST_P(Formatting, DeliversTheText) {
    const TextCase& c = GetParam();
    LoadedLibrary lib;
    ASSERT_TRUE(lib.loaded);
    if ((c.Code & 1) != 0) {
        // Direct mode packs both counts into BX, so 6 and 2 become 0x0602. Each must fit in a
        // byte, which is why the rows with negative counts use stack codes.
        const Reply r = lib.Direct(c.Code, lib.PutReal(Num(c.Number)), static_cast<std::uint16_t>(c.Width << 8 | c.Decimals));
        EXPECT_EQ(r.Code, c.Error);
        // A failed direct request is expected to write an empty text, which is a single zero byte,
        // and not to leave the result area untouched.
        EXPECT_EQ(HexOf(lib.Written()), HexOf(AText(c.Text).Bytes()));
    } else {
        // Width and decimals travel as real arguments here, so negative values can be passed too.
        // On error 15 an empty text is still delivered.
        const Reply r = lib.Stack(c.Code, {R(c.Number), R(std::to_string(c.Width)), R(std::to_string(c.Decimals))});
        EXPECT_EQ(r.Code, c.Error);
        ExpectDelivered(lib, AText(c.Text));
    }
}

// Spells out the long asterisk fields that would be unreadable as literals.
std::string Stars(int n) { return std::string(static_cast<std::size_t>(n), '*'); }

// The limits follow from the text's length. In the wide rows a digit count n gives n + 1
// characters without decimals and n + 2 with them, plus a terminating zero. Stack width 251 passes
// 254, so without decimals it needs 255 + 1 = 256 bytes and just fits; one more width or one
// decimal makes 257 and gives error 15. Overflowing numbers show the width that was asked for, not
// the enlarged one: width 3 with 2 decimals gives the five characters of **.**.
INSTANTIATE_TEST_SUITE_P(Cases, Formatting,
                         testing::Values(
                             // Direct mode passes BX's high byte as the digit count and delivers the text as it stands.
                             TextCase{"direct_fits", 25, "3.14159", 6, 2, 0, "    3.14"},
                             TextCase{"direct_overflow_form", 25, "123456", 5, 2, 0, "****.**"},
                             TextCase{"direct_no_decimals_overflow", 25, "1234", 3, 0, 0, "****"},
                             TextCase{"direct_no_leading_zero", 51, "-0.5", 1, 1, 0, "-.5"},
                             TextCase{"direct_leading_zero_needs_a_place", 25, "-0.5", 1, 1, 0, "*.*"},
                             TextCase{"direct_widest_field", 25, "1", 253, 0, 0, std::string(253, ' ') + "1"},
                             TextCase{"direct_wider_than_the_buffer", 25, "1", 254, 1, 15, ""},
                             TextCase{"direct_decimals_without_room", 25, "1", 0, 254, 0, std::string(".").append(Stars(254))},
                             // Stack mode passes width + 3 and trims leading blanks to the width.
                             TextCase{"stack_trimmed", 24, "3.14159", 6, 2, 0, "  3.14"},
                             TextCase{"stack_exact", 24, "-3.14159", 5, 2, 0, "-3.14"},
                             TextCase{"stack_overflow_keeps_its_width", 24, "3.14159", 3, 2, 0, "**.**"},
                             TextCase{"stack_no_leading_zero", 50, "0.5", 3, 2, 0, ".50"},
                             TextCase{"stack_rounds_into_a_new_digit", 24, "9.995", 4, 2, 0, "***.**"},
                             TextCase{"stack_zero_width", 24, "0", 0, 0, 0, "*"},
                             TextCase{"stack_negative_width", 24, "1", -1, 0, 0, ""},
                             TextCase{"stack_negative_width_with_decimals", 24, "1", -3, 2, 0, ".**"},
                             TextCase{"stack_widest_field", 24, "1", 251, 0, 0, std::string(250, ' ') + "1"},
                             TextCase{"stack_wider_than_the_buffer", 24, "1", 252, 0, 15, ""},
                             TextCase{"stack_wider_than_the_buffer_with_decimals", 24, "1", 251, 1, 15, ""},
                             TextCase{"stack_negative_decimals", 24, "1", 6, -2, 15, ""},
                             TextCase{"stack_many_decimals", 50, "0.5", 135, 130, 0, std::string("    .5").append(129, '0')}),
                         [](const auto& info) { return std::string(info.param.What); });

}  // namespace
}  // namespace decreal::test
