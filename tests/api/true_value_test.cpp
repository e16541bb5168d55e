// The true values: exact cases, known constants to 30 digits, identities, the places where there
// is none, and how the library's result is placed against them.

#include <decreal/true_value.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace decreal {
namespace {

// Evaluates one operation at a time through TrueValue and compares the report it returns, field by
// field, with expected texts, flags and errors. Of parses the operands of calls on one or two
// reals from decimal text; powers, texts, formats and integers fill a TrueOperands instead,
// because they need fields that two reals cannot carry. Tests on the TrueValueTest fixture are
// skipped where true values are unavailable, while the check of the operation names is not. Values
// are mostly compared as strings, so notation and trailing zeros count as well as the number.
Real R(const char* text) { return Real::Parse(text).value(); }

// Works on the text alone, so s must be a positive number's text: "-1" would become "--1" and "0"
// would become "-0".
std::string Minus(std::string s) {
    s.insert(0, 1, '-');
    return s;
}

TrueReport Of(Operation op, const char* a, const char* b = "0") { return TrueValue(op, R(a), R(b)); }

class TrueValueTest : public ::testing::Test {
protected:
    // A skip raised in SetUp also keeps the test body from running, so the bodies need no check of
    // their own.
    void SetUp() override {
        if (!TrueValuesAvailable()) GTEST_SKIP() << "built without MPFR";
    }
};

struct Case {
    Operation Op;
    const char* A;
    const char* B;
    const char* True;
    // Tells whether True is the whole value: 1/8 ends at 0.125, while 2/3 is rounded at its 30th
    // digit and so ends in 7.
    bool Exact;
};

// Rationals are exact however many digits they take (up to 40); the functions' values are the
// constants to 30 significant digits, rounded to nearest (EXP(1E-20) keeps its zeros).
TEST_F(TrueValueTest, ExactRationalsAndConstants) {
    // The remainder rounds its operands to integers first, halves away from zero: -7.5 by 2 is -8
    // by 2, which leaves 0, whereas -7 by 2 leaves -1 with the dividend's sign.
    const Case cases[] = {
        {Operation::Add, "1", "2", "3", true},
        {Operation::Add, "1", "0.000000000000009", "1.000000000000009", true},
        {Operation::Subtract, "1", "0.99999999999999", "1E-14", true},
        {Operation::Subtract, "1", "0.99999", "0.00001", true},
        {Operation::Multiply, "1.2345678901234", "9.8765432109876", "12.19326311370155158039986984", true},
        {Operation::Divide, "1", "8", "0.125", true},
        {Operation::Divide, "2", "3", "0.666666666666666666666666666667", false},
        {Operation::Divide, "1", "3", "0.333333333333333333333333333333", false},
        {Operation::Remainder, "1000000000000000", "7", "6", true},
        {Operation::Remainder, "-7.5", "2", "0", true},
        {Operation::Remainder, "-7", "2", "-1", true},
        {Operation::Round, "-2.5", "0", "-3", true},
        {Operation::Trunc, "-2.5", "0", "-2", true},
        {Operation::Compare, "1", "2", "-1", true},
        {Operation::Sqrt, "2", "0", "1.41421356237309504880168872421", false},
        {Operation::Sqrt, "0.001", "0", "0.0316227766016837933199889354443", false},
        {Operation::Sqrt, "2.25", "0", "1.5", true},
        {Operation::Sqrt, "0.01", "0", "0.1", true},
        {Operation::Ln, "10", "0", "2.30258509299404568401799145468", false},
        {Operation::Ln, "0.5", "0", "-0.693147180559945309417232121458", false},
        {Operation::Ln, "0.00001", "0", "-11.5129254649702284200899572734", false},
        {Operation::Ln, "1", "0", "0", true},
        {Operation::Log, "2", "0", "0.301029995663981195213738894724", false},
        {Operation::Log, "100", "0", "2", true},
        {Operation::Log, "0.001", "0", "-3", true},
        {Operation::Exp, "1", "0", "2.71828182845904523536028747135", false},
        {Operation::Exp, "0", "0", "1", true},
        {Operation::Exp, "145", "0", "9.39074128664769781315405040169E+62", false},
        {Operation::Sin, "1", "0", "0.841470984807896506652502321630", false},
        {Operation::Sin, "0", "0", "0", true},
        {Operation::Arcsin, "1", "0", "1.57079632679489661923132169164", false},
        {Operation::Arcsin, "0", "0", "0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.Op)) + "(" + c.A + ", " + c.B + ")");
        const TrueReport r = Of(c.Op, c.A, c.B);
        // An undefined report ends the whole test here, so the cases after it are not run; the two
        // EXPECT lines let the loop go on.
        ASSERT_TRUE(r.Defined) << r.Why;
        EXPECT_EQ(r.True, c.True);
        EXPECT_EQ(r.TrueIsExact, c.Exact);
    }
    // The next term of the series, 5E-41, lies far below the 30th digit, so only zeros follow the
    // 1 in the 20th decimal place.
    EXPECT_EQ(Of(Operation::Exp, "0.00000000000000000001").True, "1.00000000000000000001000000000");
}

// Identities hold of the true values to their last digit.
TEST_F(TrueValueTest, Identities) {
    // Each x must have a positive sine, because Minus only puts a sign in front; sin(4), being
    // negative, would not do.
    for (const char* x : {"0.5", "1.5", "3", "1000", "0.0001234"}) {
        SCOPED_TRACE(x);
        const std::string minus = Minus(x);
        EXPECT_EQ(Of(Operation::Sin, minus.c_str()).True, Minus(Of(Operation::Sin, x).True));
    }
    EXPECT_EQ(Of(Operation::Arcsin, "-1").True, Minus(Of(Operation::Arcsin, "1").True));
    EXPECT_EQ(Of(Operation::Ln, "0.5").True, Minus(Of(Operation::Ln, "2").True));  // ln(1/x) = -ln(x)
    // Written out rather than doubled from the 30 digits of ln(10): twice ...45468 ends in 936,
    // but the true value rounds to 937.
    EXPECT_EQ(Of(Operation::Ln, "100").True, "4.60517018598809136803598290937");   // 2 ln(10)
    EXPECT_EQ(Of(Operation::Log, "0.1").True, "-1");
    EXPECT_EQ(Of(Operation::Divide, "1", "3").True, Of(Operation::Divide, "2", "6").True);
    // A power is exact: 2^-10 and 10^-64 (below nothing), 3^40 with all its 20 digits.
    TrueOperands p;
    // A power takes its exponent from Integer, not from a second real. The same p serves all three
    // cases, so both fields are set anew each time.
    p.A = R("2");
    p.Integer = -10;
    EXPECT_EQ(TrueValue(Operation::Power, p).True, "0.0009765625");
    p.A = R("3");
    p.Integer = 40;
    EXPECT_EQ(TrueValue(Operation::Power, p).True, "12157665459056928801");
    p.A = R("10");
    p.Integer = -64;
    EXPECT_EQ(TrueValue(Operation::Power, p).True, "1E-64");
}

// TONUM's true value has every digit of the text; TOSTR's is the number it shows, rounded or cut
// at its decimals.
TEST_F(TrueValueTest, TextsAndIntegers) {
    TrueOperands text;
    // Leading blanks are skipped and reading stops at the x. The 14 digits kept end in 1234 and
    // the next digit is 5, so nearest would end in 1235: the result is cut, not correctly rounded.
    text.Text = "  -123456789012345678.9xyz";
    TrueReport r = TrueValue(Operation::FromText, text);
    EXPECT_EQ(r.Legacy, "-1.2345678901234E+17");
    EXPECT_EQ(r.True, "-123456789012345678.9");
    EXPECT_TRUE(r.IsTruncated);
    EXPECT_FALSE(r.IsCorrectlyRounded);

    TrueOperands fixed;
    fixed.A = R("0.66666666666667");
    fixed.Decimals = 4;
    // With decimals the text is Width + 2 characters long, here 10: four blanks and the six of
    // 0.6667.
    fixed.Width = 8;
    r = TrueValue(Operation::ToFixedText, fixed);
    EXPECT_EQ(r.Legacy, "    0.6667");
    EXPECT_EQ(r.Nearest, "0.6667");
    EXPECT_EQ(r.Truncated, "0.6666");
    EXPECT_TRUE(r.IsCorrectlyRounded);

    // The true value of ToInt is the integer after cutting toward zero, not -2.7 itself, which is
    // why -2 counts as exact.
    r = Of(Operation::ToInt, "-2.7");
    EXPECT_EQ(r.Legacy, "-2");
    EXPECT_EQ(r.True, "-2");
    EXPECT_EQ(DescribeRounding(r), "exact");
    // 40000 exceeds 32767, the largest 16-bit integer. The library gives no result to measure, so
    // the error is NaN and the description empty, though the true value remains.
    r = Of(Operation::ToInt, "40000");
    EXPECT_EQ(r.LegacyError, Error::Refused);
    EXPECT_EQ(r.True, "40000");
    EXPECT_TRUE(std::isnan(r.Units));
    EXPECT_EQ(DescribeRounding(r), "");

    TrueOperands word;
    // The same 16 bits read in two ways: unsigned they are 65535, signed they are -1.
    word.Integer = -1;
    EXPECT_EQ(TrueValue(Operation::FromWord, word).True, "65535");
    EXPECT_EQ(TrueValue(Operation::FromInt, word).True, "-1");
}

// The errors in units of the 14th digit and relative, and where the result stands.
TEST_F(TrueValueTest, ErrorsAndRounding) {
    TrueReport r = Of(Operation::Ln, "10");
    EXPECT_EQ(r.Legacy, "2.3025862457124");
    EXPECT_NEAR(r.Units, 11527183.54, 0.01);  // 2.3025862457124 - 2.302585092994045... = 1.152718354E-6
    // The relative error divides by the true value: 1.152718354E-6 / 2.302585 is about 5.006E-7.
    EXPECT_NEAR(r.Relative, 5.006197e-7, 1e-12);
    EXPECT_EQ(DescribeRounding(r), "neither");

    r = Of(Operation::Divide, "2", "3");
    // The 14-digit result 0.66666666666667 is 1/3 of 1E-14 above 2/3; less than half a unit means
    // correctly rounded.
    EXPECT_NEAR(r.Units, 1.0 / 3, 1e-12);
    EXPECT_EQ(DescribeRounding(r), "correctly rounded");
    r = Of(Operation::Add, "1", "0.00000000000009");  // a sum is cut
    EXPECT_EQ(DescribeRounding(r), "truncated");
    // The result stays 1, whose 14th digit is worth 1E-13, so the lost 9E-14 is -0.9 of a unit.
    EXPECT_NEAR(r.Units, -0.9, 1e-12);
    r = Of(Operation::Add, "1", "2");
    EXPECT_EQ(DescribeRounding(r), "exact");
    EXPECT_EQ(r.Units, 0);

    r = Of(Operation::Ln, "1");  // the true value is 0: only the absolute error means anything
    EXPECT_EQ(r.True, "0");
    EXPECT_NEAR(r.Absolute, 3.027772631e-13, 1e-22);
    EXPECT_TRUE(std::isnan(r.Units));
    EXPECT_TRUE(std::isnan(r.Relative));

    r = Of(Operation::Exp, "150");  // the library saturates; the true value is still there
    EXPECT_EQ(r.LegacyError, Error::Overflow);
    EXPECT_EQ(r.Legacy, "9.9999999999999E+62");
    EXPECT_EQ(r.True.substr(0, 20), "1.393709580666379697");
    // Signed, and relative to the true value: (1E63 - 1.39E65) / 1.39E65 is about -0.993.
    EXPECT_LT(r.Relative, -0.99);
}

// An undefined report must still carry a reason in Why, and its rounding description must be
// empty. The remainder of 5 by 0.4 belongs here because the divisor rounds to 0.
TEST_F(TrueValueTest, NoTrueValue) {
    const struct {
        Operation Op;
        const char* A;
        const char* B;
    } cases[] = {
        {Operation::Divide, "1", "0"}, {Operation::Remainder, "5", "0.4"}, {Operation::Ln, "0", "0"},
        {Operation::Log, "-1", "0"},   {Operation::Sqrt, "-1", "0"},       {Operation::Arcsin, "1.5", "0"},
        {Operation::Random, "0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Name(c.Op)) + "(" + c.A + ")");
        const TrueReport r = Of(c.Op, c.A, c.B);
        EXPECT_FALSE(r.Defined);
        EXPECT_FALSE(r.Why.empty());
        EXPECT_EQ(DescribeRounding(r), "");
    }
    TrueOperands zero;
    zero.Integer = -1;
    EXPECT_FALSE(TrueValue(Operation::Power, zero).Defined);
    // The second byte's high half is A, which is no decimal digit. FromBytes is used because such
    // a value cannot be written as decimal text.
    const std::uint8_t bad[8] = {0xC1, 0xA0, 0, 0, 0, 0, 0, 0};
    const TrueReport r = TrueValue(Operation::Sqrt, Real::FromBytes(std::span<const std::uint8_t, 8>(bad, 8)));
    EXPECT_FALSE(r.Defined);
    EXPECT_NE(r.Why.find("canonical"), std::string::npos);
}

TEST(TrueValueNames, EveryOperationByItsName) {
    // Relies on the enumerators running from 0 without gaps and on ToFixedText being the last; an
    // operation added after it would go unchecked until this bound is moved.
    for (int k = 0; k <= static_cast<int>(Operation::ToFixedText); ++k) {
        const auto op = static_cast<Operation>(k);
        ASSERT_EQ(OperationNamed(Name(op)), op) << Name(op);
    }
    EXPECT_FALSE(OperationNamed("LN").has_value());
    EXPECT_FALSE(OperationNamed("").has_value());
}

}  // namespace
}  // namespace decreal
