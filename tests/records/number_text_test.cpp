// The reading of numbers in data: the forms it takes, and digits or magnitudes a real cannot
// hold refused unless the rule says to cut them as TONUM does.

#include <gtest/gtest.h>

#include <decreal/decreal.hpp>

#include <random>
#include <string>

#include "records/number_text.hpp"

namespace {

using decreal::Real;
using decreal::records::NumberProblem;
using decreal::records::NumberRead;
using decreal::records::NumberReading;
using decreal::records::NumberRules;
using decreal::records::ReadNumber;

// Copies the characters at once, because the object returned by ToText lasts only until the end of
// this statement.
std::string Text(const Real& x) { return std::string(x.ToText().view()); }

TEST(NumberText, ReadsPlainAndExponentForms) {
    // Only significant digits count against the limit of 14. Zeros in front and at the end cost
    // nothing, so 12345678901234000000 is read without loss. The magnitude is judged after the
    // point and exponent are combined: 0.1e-64 is 1E-65 and still fits. A zero stays zero whatever
    // its exponent, and an exponent may have any number of leading zeros.
    const struct {
        std::string_view Text, Value;
    } cases[] = {
        {"1", "1"},
        {" -2.5\t", "-2.5"},
        {"+.5", "0.5"},
        {"5.", "5"},
        {"0", "0"},
        {"-0.000", "0"},
        {"1.5E-05", "1.5E-05"},
        {"1.5e-5", "1.5E-05"},
        {"15e-6", "1.5E-05"},
        {"0.00015E+1", "0.0015"},
        {"9.9999999999999E+62", "9.9999999999999E+62"},
        {"1E-65", "1E-65"},
        {"0.1e-64", "1E-65"},
        {"12345678901234000000", "1.2345678901234E+19"},
        {"000012345678901234", "12345678901234"},
        {"1.2345678901234000", "1.2345678901234"},
        {"0e99999999999999999999", "0"},
        {"1E+0", "1"},
        {"1.5E-0000000000000000000000000005", "1.5E-05"},
    };
    for (const auto& c : cases) {
        const NumberRead r = ReadNumber(c.Text);
        ASSERT_EQ(r.Reading, NumberReading::Ok) << c.Text;
        EXPECT_EQ(Text(r.Value), c.Value) << c.Text;
        // None of these may count as cut, even where zeros were dropped.
        EXPECT_FALSE(r.Cut) << c.Text;
    }
}

TEST(NumberText, RefusesOtherTexts) {
    // The list type is spelled out because the entries mix literals with a string_view. That entry
    // holds a zero byte after the 1, which must not end the text early. The r: form belongs to the
    // field codec and is not a number here.
    for (const std::string_view text : std::initializer_list<std::string_view>{
             "", " ", "abc", ".", "-", "1.2.3", "1 2", "1e", "1e+", "1E5.0", "1e 5", "e5", "0x10", "1,5", "--1", "1-",
             std::string_view("1\0", 2), "1E-05x", "r:C110000000000000"}) {
        EXPECT_EQ(ReadNumber(text).Reading, NumberReading::NotANumber) << text;
    }
    // With Exponent off, a text with an exponent is not a number at all, while plain forms still
    // read.
    EXPECT_EQ(ReadNumber("1.5E-05", NumberRules{.Exponent = false}).Reading, NumberReading::NotANumber);
    EXPECT_EQ(ReadNumber("1.5", NumberRules{.Exponent = false}).Reading, NumberReading::Ok);
    EXPECT_NE(NumberProblem("1e5", NumberReading::NotANumber, NumberRules{.Exponent = false}).find("no exponent"),
              std::string::npos);
    EXPECT_EQ(ReadNumber("1E63").Reading, NumberReading::BeyondRange);
    // This exponent is too large for a 64-bit integer, yet the reading must still be BeyondRange
    // and not a wrapped value or a syntax refusal.
    EXPECT_EQ(ReadNumber("-1e99999999999999999999").Reading, NumberReading::BeyondRange);
    // Cutting gives up digits or tiny values, never size: there is no nearby real to fall back on.
    EXPECT_EQ(ReadNumber("1E63", NumberRules{.Cut = true}).Reading, NumberReading::BeyondRange);
}

TEST(NumberText, RefusesLostDigitsUnlessToldToCut) {
    // Reading is the answer under the default rules and Cut the value once cutting is allowed.
    // Digits are dropped without rounding, so 9.99999999999999E+62 becomes 9.9999999999999E+62.
    // Values below the smallest real become a zero without a sign: -0.99E-65 is -9.9E-66 and gives
    // 0.
    const struct {
        std::string_view Text;
        NumberReading Reading;
        std::string_view Cut;
    } cases[] = {
        {"123456789012345", NumberReading::TooManyDigits, "1.2345678901234E+14"},
        {"-0.000123456789012345", NumberReading::TooManyDigits, "-0.00012345678901234"},
        {"9.99999999999999E+62", NumberReading::TooManyDigits, "9.9999999999999E+62"},
        {"1.00000000000001", NumberReading::TooManyDigits, "1"},
        {"1E-66", NumberReading::BelowSmallest, "0"},
        {"-0.99E-65", NumberReading::BelowSmallest, "0"},
        {"1.23456789012345E-65", NumberReading::TooManyDigits, "1.2345678901234E-65"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadNumber(c.Text).Reading, c.Reading) << c.Text;
        const NumberRead r = ReadNumber(c.Text, NumberRules{.Cut = true});
        ASSERT_EQ(r.Reading, NumberReading::Ok) << c.Text;
        // Cut must be set even where the result looks exact, as with 1.00000000000001, which
        // becomes 1.
        EXPECT_TRUE(r.Cut) << c.Text;
        EXPECT_EQ(Text(r.Value), c.Cut) << c.Text;
        // The message has to quote at least the first ten characters of the text, so a reader can
        // find it in the data.
        EXPECT_NE(NumberProblem(c.Text, c.Reading).find(std::string(c.Text.substr(0, 10))), std::string::npos);
    }
}

// Cut, the reading is the library's own: Real::Parse of the plain digits, whatever their number.
TEST(NumberText, CutAgreesWithTheLibrarysReading) {
    std::mt19937_64 random(21);
    for (int n = 0; n < 20000; ++n) {
        std::string digits;
        // One to 24 digits lie on both sides of the 14 a real can hold.
        const int count = 1 + static_cast<int>(random() % 24);
        for (int k = 0; k < count; ++k) digits += static_cast<char>('0' + random() % 10);
        // point runs from -70 to 19. At -70 the first digit follows seventy zeros, which is below
        // 1E-65, so values too small for a real are covered as well as ordinary ones.
        const int point = static_cast<int>(random() % 90) - 70;  // zeros after "0." or before the point
        std::string plain = random() % 2 ? "-" : "";
        if (point < 0) {
            plain += "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
        } else {
            plain += digits + std::string(static_cast<std::size_t>(point % 40), '0');
        }
        const decreal::Result<Real> expected = Real::Parse(plain);
        const NumberRead r = ReadNumber(plain, NumberRules{.Cut = true});
        // A text that Parse refuses is well formed, so the only reading allowed is BeyondRange,
        // and there is no value left to compare.
        if (!expected.ok()) {
            EXPECT_EQ(r.Reading, NumberReading::BeyondRange) << plain;
            continue;
        }
        ASSERT_EQ(r.Reading, NumberReading::Ok) << plain;
        EXPECT_EQ(r.Value, expected.value()) << plain;
        // Uncut, it is read exactly when nothing was lost, and then to the same value.
        const NumberRead strict = ReadNumber(plain);
        EXPECT_EQ(strict.Reading == NumberReading::Ok, !r.Cut) << plain;
        // The exact text of the value reads back to the same bytes.
        EXPECT_EQ(ReadNumber(r.Value.ToText().view()).Value, r.Value) << plain;
    }
}

}  // namespace
