// The exact text read back: the E notation of Real::ToText and its plain equivalents give the
// same bytes, every canonical real survives ToText and back, and anything else is refused.

#include <gtest/gtest.h>

#include <decreal/decreal.hpp>
#include <random>
#include <string>

#include "api/exact_text_reading.hpp"
#include "tests/support/hex.hpp"

namespace {

using decreal::Error;
using decreal::Real;
using decreal::api::ParseWithExponent;
using decreal::api::PlainText;

Real R(std::string_view hex) { return Real::FromBytes(decreal::test::Hex(hex).Bytes); }

// A text and the eight bytes that reading it must give.
struct Reading {
    std::string_view Text;
    std::string_view Bytes;
};

// The exponent byte follows from writing the number as 0.DDDD: 1.5E-05 is 0.15 times 10^-4, and C0
// less 4 is BC. A negative number has every bit of that byte inverted and its digits subtracted
// from a power of ten, so -1E-65 turns 80 10 into 7F 90.
constexpr Reading kReadings[] = {
    {"1.5E-05", "BC 15 00 00 00 00 00 00"},
    {"9.9999999999998E+27", "DC 99 99 99 99 99 99 98"},
    {"1E-65", "80 10 00 00 00 00 00 00"},  // the smallest magnitude
    {"-1E-65", "7F 90 00 00 00 00 00 00"},
    {"9.9999999999999E+62", "FF 99 99 99 99 99 99 99"},  // the largest
    {"-9.9999999999999E+62", "00 00 00 00 00 00 00 01"},
    {"1e3", "C4 10 00 00 00 00 00 00"},
    {"+2.5E+0", "C1 25 00 00 00 00 00 00"},
    {"250E-2", "C1 25 00 00 00 00 00 00"},
    {"0.0025E3", "C1 25 00 00 00 00 00 00"},
    {".5E1", "C1 50 00 00 00 00 00 00"},
    {"5.E-1", "C0 50 00 00 00 00 00 00"},
    {"0E99999999999999999999", "80 00 00 00 00 00 00 00"},   // zero whatever the exponent
    {"1E-99999999999999999999", "80 00 00 00 00 00 00 00"},  // below the smallest: zero, as TONUM
    {"123456789012345E0", "CF 12 34 56 78 90 12 34"},        // digits after the 14th cut
    {" 2.5E1\r\n", "C2 25 00 00 00 00 00 00"},
    {"2.5", "C1 25 00 00 00 00 00 00"},  // no exponent: the strict parse itself
};

TEST(ExactTextReading, ReadsTheENotationAndItsEquivalents) {
    for (const Reading& c : kReadings) {
        const decreal::Result<Real> r = ParseWithExponent(c.Text);
        EXPECT_TRUE(r.ok()) << c.Text;
        EXPECT_EQ(r.value(), R(c.Bytes)) << c.Text;
    }
}

// Blanks are accepted around a number, as in the table above, but not within it: "1 E5" and "1E 5"
// are both refused.
TEST(ExactTextReading, RefusesAnythingButOneCompleteNumber) {
    for (const std::string_view text :
         {"", "E5", "1E", "1E+", "1E+-5", "1EE5", "1 E5", "1E 5", "1E5x", "1.2.3E4", "--1E2", "0x1E2", "1E5.0", "abc"}) {
        EXPECT_EQ(ParseWithExponent(text).error(), Error::Refused) << text;
    }
    // The view has five characters with the zero byte as the fourth. It does not end the text
    // here, so the complete number "1E5" in front of it is not enough.
    EXPECT_EQ(ParseWithExponent(std::string_view("1E5\0"
                                                 "1",
                                                 5))
                  .error(),
              Error::Refused)
        << "a zero byte inside";
}

TEST(ExactTextReading, AboveTheLargestIsOverflow) {
    // 1E63 is 0.1 times 10^64, one beyond the highest exponent of 63, and 0.1E64 is the same
    // number. The twenty nines do not fit in 64 bits, so an exponent that wrapped around while
    // being read would miss the overflow.
    for (const std::string_view text : {"1E63", "-1E63", "1E99999999999999999999", "0.1E64"}) {
        EXPECT_EQ(ParseWithExponent(text).error(), Error::Overflow) << text;
    }
}

TEST(ExactTextReading, EveryCanonicalRealReadsBackFromItsExactText) {
    // The fixed seed makes every run test the same 20000 numbers, so a failure can be repeated.
    std::mt19937_64 engine(1717);
    for (int k = 0; k < 20000; ++k) {
        Real::Bytes bytes{};
        std::uint64_t digits = engine();
        // Each pass uses up eight bits of the draw and makes two digits of them, each taken modulo
        // 10 so that no half byte exceeds 9. Seven passes need 56 of the 64 bits.
        for (std::size_t b = 1; b < 8; ++b, digits >>= 8)
            bytes[b] = static_cast<std::uint8_t>((digits & 0xF) % 10 | ((digits >> 4) & 0xF) % 10 << 4);
        // Setting the lowest bit of the first digit turns 0 into 1 and 8 into 9, so the digit is
        // never zero and still never above 9.
        bytes[1] = static_cast<std::uint8_t>(bytes[1] | 0x10);  // a first digit of at least 1
        // Gives 0x80 to 0xFF, which are all 128 exponents of a positive number.
        bytes[0] = static_cast<std::uint8_t>(0x80 + engine() % 128);
        Real x = Real::FromBytes(bytes);
        // The digits and exponent above build positive numbers only. Negate produces the
        // complemented form, so about half the numbers are negative.
        if (engine() % 2 == 0) x = decreal::Negate(x).value();
        ASSERT_TRUE(x.CheckForm().ok());
        const decreal::Result<Real> back = ParseWithExponent(x.ToText().view());
        ASSERT_TRUE(back.ok()) << x.ToText().view();
        EXPECT_EQ(back.value(), x) << x.ToText().view();
    }
}

// The last argument is the place of the point counted from the first digit: "15" with 1 is 1.5,
// with 4 is 1500 and with -3 is 0.15 times 10^-3. Leading zeros are dropped only after the point
// is placed, so "0015" with 4 is 15. Zero loses its sign.
TEST(ExactTextReading, PlainTextPlacesThePoint) {
    EXPECT_EQ(PlainText(false, "15", -3), "0.00015");
    EXPECT_EQ(PlainText(true, "15", 1), "-1.5");
    EXPECT_EQ(PlainText(false, "15", 4), "1500");
    EXPECT_EQ(PlainText(false, "0015", 4), "15");
    EXPECT_EQ(PlainText(true, "000", 2), "0");
}

}  // namespace
