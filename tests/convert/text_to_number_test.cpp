// Reading decimal text: the scan, the 14 kept digits, and texts beyond the stored range.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "convert/text_to_number.hpp"
#include "decimal/constants.hpp"
#include "tests/support/hex.hpp"
#include "tests/support/status.hpp"

namespace decreal {
namespace {

// head, then n copies of c, then tail.
std::string Text(std::string_view head, std::size_t n, char c, std::string_view tail = "") {
    // The result's length is that of head and tail plus n. Text("0.", 64, '0', "1") puts the 1 at
    // the 65th decimal, which is 1E-65.
    std::string t(head);
    t.append(n, c);
    t.append(tail);
    return t;
}

using test::Hex;

// The span refers to the caller's characters and carries no terminator, so the text must outlive
// it and the reader has the size alone to stop at.
std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Text is an owning string because some cases are built at run time, up to 65,542 characters long.
struct TextCase {
    std::string Text;
    DecReal Expected;
    const char* Why;
};

TEST(DecFromText, ReadsTheFixedPointForm) {
    // The expected first byte is 0xC0 plus the digits before the point, or minus the zeros
    // directly after it when there are none before. "12.5" gives C2, "0.001" has two such zeros
    // and gives BE, and 18 digits give D2. For a negative, the byte is inverted and the digits are
    // taken in ten's complement.
    const TextCase cases[] = {
        {"", DecZero, "empty"},
        {"0", DecZero, "zero"},
        {"1", Hex("C110000000000000"), "one"},
        {"-1", Hex("3E90000000000000"), "a negative is stored in ten's complement"},
        {"+1", Hex("C110000000000000"), "plus sign"},
        {"  12.5", Hex("C212500000000000"), "leading blanks"},
        {"\t\n\r\f7", Hex("C170000000000000"), "the other four white-space characters"},
        {"\v7", DecZero, "vertical tab is not white space"},
        {"-0", DecZero, "no negative zero"},
        {"-", DecZero, "a lone sign"},
        {".", DecZero, "a lone point"},
        {"-0.0", DecZero, "zeros on both sides of the point"},
        {"0.001", Hex("BE10000000000000"), "zeros after the point lower the exponent"},
        {".5", Hex("C050000000000000"), "no digit before the point"},
        {"-.5", Hex("3F50000000000000"), "sign, then the point"},
        {"00.5", Hex("C050000000000000"), "leading zeros before the point"},
        {"0000012", Hex("C212000000000000"), "leading zeros"},
        {"1.", Hex("C110000000000000"), "trailing point"},
        {"1.2.3", Hex("C112000000000000"), "a second point ends the number"},
        {"1e5", Hex("C110000000000000"), "no exponent notation"},
        {"12abc", Hex("C212000000000000"), "letters end the number"},
        {"1,5", Hex("C110000000000000"), "no decimal comma"},
        {"12 34", Hex("C212000000000000"), "a blank ends the number"},
        {"abc", DecZero, "no digits"},
        {"+-5", DecZero, "one sign only"},
        {" - 5", DecZero, "no blank between sign and digits"},
        {"3.14159265358979323846", Hex("C131415926535897"), "cut after 14 digits, not rounded"},
        {"123456789012345678", Hex("D212345678901234"), "dropped digits still count toward the exponent"},
        {"99999999999999999", Hex("D199999999999999"), "17 nines are cut, not carried"},
        {std::string(63, '9'), Hex("FF99999999999999"), "the largest exponent a text reaches in range"},
        {Text("0.", 64, '0', "1"), Hex("8010000000000000"), "1E-65, the smallest magnitude"},
        {Text("-0.", 64, '0', "1"), Hex("7F90000000000000"), "-1E-65"},
        {Text("0.", 65, '0', "1"), DecZero, "below the smallest magnitude"},
        {Text("-0.", 40000, '0', "1"), DecZero, "far below it, negative"},
        {Text("0000.", 20, '0', "25"), Hex("AC25000000000000"), "zeros on both sides of the point, then digits"},
        {Text("12.3", 30, '4'), Hex("C212344444444444"), "decimals beyond the 14th are dropped"},
    };
    for (const TextCase& c : cases) {
        // None of the expected values equals this pattern, so a call that left r unwritten would
        // fail, for the empty text too.
        DecReal r = Hex("0123456789ABCDEF");
        // An empty status is expected even for texts below the smallest magnitude: they become
        // zero without a condition. 1E-66 would need exponent -65 and thus the byte 7F, which
        // belongs to a negative.
        EXPECT_EQ(test::Raised(DecFromText, Bytes(c.Text), r), Status{}) << c.Why;
        EXPECT_EQ(r, c.Expected) << c.Why;
    }
}

TEST(DecFromText, AboveTheLargestMagnitudeSaturatesWithItsSignAndFails) {
    // The largest exponent is 63, stored as FF, so 64 significant digits before the point are
    // already too many. For 1E70 the exponent is 71, and 0xC0 + 71 = 0x107 would keep just 07 in a
    // byte. Leading zeros do not count toward the limit.
    const TextCase cases[] = {
        {std::string(64, '9'), DecLargest, "64 digits before the point"},
        {Text("1", 63, '0'), DecLargest, "1E63"},
        {Text("1", 70, '0'), DecLargest, "1E70 must not wrap to a small number"},
        {Text("-1", 70, '0'), DecMostNegative, "negative"},
        {Text("000", 256, '5', ".5"), DecLargest, "an exponent of 256 would wrap a byte to 0"},
        {std::string(40000, '1'), DecLargest, "40,000 digits would wrap a 16-bit counter"},
        {Text("-", 65536 + 5, '7'), DecMostNegative, "65,541 digits: a 16-bit counter reads 5"},
    };
    for (const TextCase& c : cases) {
        DecReal r;
        // Both the condition and the stored value are checked, since a caller that ignores the
        // status still goes on with the saturated real.
        EXPECT_EQ(test::Raised(DecFromText, Bytes(c.Text), r), Status{Condition::Overflow}) << c.Why;
        EXPECT_EQ(r, c.Expected) << c.Why;
    }
}

TEST(DecFromText, TheTextEndsAtItsZeroByteOrAtTheEndOfTheSpan) {
    DecReal r;
    const std::string_view digits = "123456";
    // The digits go on in memory after the span; reading one more would give 123, stored as
    // C312300000000000.
    test::Raised(DecFromText, Bytes(digits).first(2), r);
    EXPECT_EQ(r, Hex("C212000000000000")) << "the span ends the text without a terminator";
    // The literal is split because "\034" would be read as one octal escape, and the length 5 is
    // given because a view made from the pointer alone would end at the zero byte.
    test::Raised(DecFromText,
                 Bytes(std::string_view("12\0"
                                        "34",
                                        5)),
                 r);
    EXPECT_EQ(r, Hex("C212000000000000")) << "the zero byte ends it";
    // r still holds 12 from the call before, so zero must really be stored for a span without
    // data.
    test::Raised(DecFromText, std::span<const std::uint8_t>{}, r);
    EXPECT_EQ(r, DecZero) << "an empty span";
}

}  // namespace
}  // namespace decreal
