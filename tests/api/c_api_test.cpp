// The C interface's own duties: null pointers, short areas, texts without a terminator,
// results written over an operand, and areas left alone on a refusal.

#include <gtest/gtest.h>

#include <decreal.h>

#include <array>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using Area = std::array<std::uint8_t, 8>;
// A positive number's first byte is its exponent plus 0xC0. The seven bytes after it hold 14
// decimal digits, two to a byte, read as 0.DDDD. So C1 20 is 0.2 times 10^1, which is 2.
constexpr Area Two{0xC1, 0x20, 0, 0, 0, 0, 0, 0};
constexpr Area Zero{0x80, 0, 0, 0, 0, 0, 0, 0};
// The low half of 5A is A, which is no decimal digit, so no canonical result can look like this.
// An area still equal to Filler has not had a result stored in it.
constexpr Area Filler{0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A};

TEST(CInterface, NullPointersAreRefusedAndNothingIsWritten) {
    Area r = Filler;
    EXPECT_EQ(decreal_add(nullptr, Two.data(), r.data()), DECREAL_INVALID);
    EXPECT_EQ(decreal_add(Two.data(), nullptr, r.data()), DECREAL_INVALID);
    EXPECT_EQ(decreal_add(Two.data(), Two.data(), nullptr), DECREAL_INVALID);
    EXPECT_EQ(decreal_sqrt(nullptr, r.data()), DECREAL_INVALID);
    EXPECT_EQ(decreal_power(nullptr, 2, r.data()), DECREAL_INVALID);
    EXPECT_EQ(decreal_from_text(nullptr, 5, r.data()), DECREAL_INVALID);
    EXPECT_EQ(decreal_to_int(Two.data(), nullptr), DECREAL_INVALID);
    EXPECT_EQ(decreal_to_word(nullptr, nullptr), DECREAL_INVALID);
    EXPECT_EQ(decreal_to_text(nullptr, nullptr, 0), DECREAL_INVALID);
    // Room for 10 bytes would be enough for this text, so the null area is the only reason left
    // for the refusal.
    EXPECT_EQ(decreal_to_fixed_text(Two.data(), 2, 6, 1, nullptr, 10), DECREAL_INVALID);
    EXPECT_EQ(decreal_rand(nullptr, Zero.data(), r.data()), DECREAL_INVALID);
    // The comparison returns an order and not a status, so a null operand shows up as 0 here.
    EXPECT_EQ(decreal_compare(nullptr, Two.data()), 0);
    EXPECT_EQ(decreal_check_form(nullptr, nullptr), -1);
    // These two calls have no status to check. The test shows only that they come back and do not
    // write through the null pointer.
    decreal_from_int(5, nullptr);
    decreal_from_word(5, nullptr);
    // One check covers all the calls above that were given r, so a failure here does not say which
    // of them wrote.
    EXPECT_EQ(r, Filler);
    // With a null second argument EXPECT_STRNE passes exactly when the first is not null. The
    // value -1 is what the form check returned for null pointers above, so a caller may hand it
    // straight on.
    EXPECT_STRNE(decreal_describe_form(-1), nullptr);
    EXPECT_STRNE(decreal_describe_form(99), nullptr);
}

TEST(CInterface, TheResultMayBeAnOperand) {
    Area x = Two;
    // Both operands and the result share one area, so the product must not be stored before both
    // operands have been read. 2 times 2 gives 4, stored as C1 40.
    ASSERT_EQ(decreal_multiply(x.data(), x.data(), x.data()), DECREAL_OK);
    EXPECT_EQ(x, (Area{0xC1, 0x40, 0, 0, 0, 0, 0, 0}));
    ASSERT_EQ(decreal_sqrt(x.data(), x.data()), DECREAL_OK);
    EXPECT_EQ(x, Two);
}

TEST(CInterface, ARefusalLeavesTheResultAreaAlone) {
    Area r = Filler;
    EXPECT_EQ(decreal_divide(Two.data(), Zero.data(), r.data()), DECREAL_FAILED);
    EXPECT_EQ(r, Filler);
    // 77 is only a marker: had the refused conversion stored anything else, the check after the
    // call would show it.
    std::int16_t v = 77;
    const Area big{0xC6, 0x10, 0, 0, 0, 0, 0, 0};  // 100000
    EXPECT_EQ(decreal_to_int(big.data(), &v), DECREAL_FAILED);
    EXPECT_EQ(v, 77);
    const Area largest{0xFF, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99};
    // Overflow returns the same DECREAL_FAILED as a refusal, yet it writes. r still holds Filler
    // before this call, so the new bytes can only come from it.
    EXPECT_EQ(decreal_add(largest.data(), largest.data(), r.data()), DECREAL_FAILED);
    EXPECT_EQ(r, largest) << "an overflow stores the saturated value";
}

TEST(CInterface, TextIsReadUpToItsLengthOrItsZeroByte) {
    const char unterminated[3] = {'1', '2', '3'};  // no zero byte anywhere
    Area r = Filler;
    // Only "12" is within the length. Reading one character further would give 123, stored as C2
    // 12 30.
    ASSERT_EQ(decreal_from_text(unterminated, 2, r.data()), DECREAL_OK);
    EXPECT_EQ(r, (Area{0xC2, 0x12, 0, 0, 0, 0, 0, 0}));
    // The literal is in two pieces because "\06" would be read as one octal escape. The length of
    // 4 takes in the 6 as well, so only the zero byte can stop the reading at 45.
    ASSERT_EQ(decreal_from_text("45\0"
                                "6",
                                4, r.data()),
              DECREAL_OK);
    EXPECT_EQ(r, (Area{0xC2, 0x45, 0, 0, 0, 0, 0, 0}));
    // An empty text counts as zero and is stored, whereas decreal_parse refuses the same input.
    ASSERT_EQ(decreal_from_text(unterminated, 0, r.data()), DECREAL_OK);
    EXPECT_EQ(r, Zero);
}

TEST(CInterface, ParseRefusesWhatIsNotOneNumber) {
    Area r = Filler;
    // An exponent is not part of the number syntax accepted here, so the text is refused whole and
    // is not read as 1.
    EXPECT_EQ(decreal_parse("1e5", 3, r.data()), DECREAL_FAILED);
    EXPECT_EQ(decreal_parse("abc", 3, r.data()), DECREAL_FAILED);
    EXPECT_EQ(decreal_parse("", 0, r.data()), DECREAL_FAILED);
    EXPECT_EQ(r, Filler) << "a refusal leaves the area alone";
    EXPECT_EQ(decreal_parse(nullptr, 1, r.data()), DECREAL_INVALID);
    ASSERT_EQ(decreal_parse(" 45 \0"
                            "6",
                            6, r.data()),
              DECREAL_OK)
        << "the zero byte ends the text";
    EXPECT_EQ(r, (Area{0xC2, 0x45, 0, 0, 0, 0, 0, 0}));
    // The largest real is just under 10^63, so 63 digits still fit and 64 are one too many.
    const std::string nines(64, '9');
    EXPECT_EQ(decreal_parse(nines.c_str(), nines.size(), r.data()), DECREAL_FAILED);
    EXPECT_EQ(r, (Area{0xFF, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99})) << "beyond the range: the largest magnitude";
}

TEST(CInterface, TextAreasMustHoldTheText) {
    const Area third{0xC0, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33};
    std::array<char, DECREAL_EXACT_TEXT_SIZE> exact{};
    ASSERT_EQ(decreal_to_text(third.data(), exact.data(), exact.size()), DECREAL_OK);
    EXPECT_STREQ(exact.data(), "0.33333333333333");
    // The text above has 16 characters and needs a 17th byte for its zero, so this room is short
    // by exactly one.
    std::array<char, 16> small{};
    small.fill('#');
    EXPECT_EQ(decreal_to_text(third.data(), small.data(), small.size()), DECREAL_INVALID);
    // The area holds no zero byte, so it is compared as a view of all 16 characters and not as a C
    // string.
    EXPECT_EQ(std::string_view(small.data(), small.size()), std::string(16, '#'));

    std::array<char, DECREAL_FIXED_TEXT_SIZE> fixed{};
    // The text is two characters longer than the field of 6, which makes 8, and the zero byte
    // brings it to 9.
    ASSERT_EQ(decreal_to_fixed_text(third.data(), 2, 6, 1, fixed.data(), fixed.size()), DECREAL_OK);
    EXPECT_STREQ(fixed.data(), "    0.33");
    EXPECT_EQ(decreal_to_fixed_text(third.data(), 2, 6, 1, fixed.data(), 8), DECREAL_INVALID) << "9 bytes needed";
    // The mark replaces the first character of the earlier text, so an empty text afterwards was
    // written by the failing call. This differs from a short room, which leaves the area
    // untouched.
    fixed[0] = '#';
    EXPECT_EQ(decreal_to_fixed_text(third.data(), 2, 1, 1, fixed.data(), fixed.size()), DECREAL_FAILED);
    EXPECT_STREQ(fixed.data(), "") << "a field too small gives the empty text";
    fixed[0] = '#';
    // Four bytes would also be too few, so the answer DECREAL_FAILED instead of DECREAL_INVALID
    // fixes the order of the two checks.
    EXPECT_EQ(decreal_to_fixed_text(third.data(), 2, 1, 1, fixed.data(), 4), DECREAL_FAILED)
        << "refused before the room is looked at";
    EXPECT_STREQ(fixed.data(), "");
    // A room above 256 bytes: the text is still held to 256.
    std::array<char, 300> wide{};
    EXPECT_EQ(decreal_to_fixed_text(third.data(), 2, 253, 1, wide.data(), wide.size()), DECREAL_OK);
    EXPECT_EQ(std::strlen(wide.data()), 255u);
    // A field of 253 gave 255 characters plus the zero byte, exactly 256. One more place needs 257
    // and is refused, although the area has 300.
    EXPECT_EQ(decreal_to_fixed_text(third.data(), 2, 254, 1, wide.data(), wide.size()), DECREAL_FAILED);
    EXPECT_STREQ(wide.data(), "");
}

TEST(CInterface, FormCheckAndVersion) {
    // The digits are counted from 1 after the exponent byte: in 1A the 1 is digit 1 and the A is
    // digit 2.
    const Area bad{0xC1, 0x1A, 0, 0, 0, 0, 0, 0};
    int digit = 0;
    EXPECT_EQ(decreal_check_form(bad.data(), &digit), DECREAL_BAD_DIGIT);
    EXPECT_EQ(digit, 2);
    EXPECT_EQ(decreal_check_form(Two.data(), &digit), DECREAL_CANONICAL);
    // digit held 2 from the call before, so a canonical number must set it back to 0 and not leave
    // it as it was.
    EXPECT_EQ(digit, 0);
    EXPECT_STRNE(decreal_describe_form(DECREAL_BAD_DIGIT), decreal_describe_form(DECREAL_CANONICAL));
    EXPECT_STREQ(decreal_version(), DECREAL_PROJECT_VERSION);
}

}  // namespace
