// The canonical-form check and its descriptions.

#include <gtest/gtest.h>

#include <decreal/decreal.hpp>

#include "tests/support/hex.hpp"

namespace {

using decreal::FormProblem;

// One word of eight bytes and what the form check must say about it.
struct Case {
    std::string_view Bytes;
    FormProblem Problem;
    // The place of the first bad digit, counted from 1 after the exponent byte, or 0 when the
    // problem is not a digit.
    int Digit;
    std::string_view Why;
};

// The digits of a negative number are tested as they are stored, but its normalisation is judged
// by the magnitude. For 3E 91 the first two digits give 100 - 91 = 09, so the magnitude starts
// with zero and is unnormalised, while 3E 90 gives 10 and is canonical.
constexpr Case kCases[] = {
    {"80 00 00 00 00 00 00 00", FormProblem::None, 0, "the one zero"},
    {"C1 10 00 00 00 00 00 00", FormProblem::None, 0, "1"},
    {"3E 90 00 00 00 00 00 00", FormProblem::None, 0, "-1: stored 90 is the magnitude 10"},
    {"00 00 00 00 00 00 00 01", FormProblem::None, 0, "the most negative"},
    {"7F 90 00 00 00 00 00 00", FormProblem::None, 0, "the negative number closest to zero"},
    {"C1 A0 00 00 00 00 00 00", FormProblem::BadDigit, 1, "first digit"},
    {"C1 10 00 00 00 00 00 0F", FormProblem::BadDigit, 14, "last digit"},
    {"3E 9B 00 00 0C 00 00 00", FormProblem::BadDigit, 2, "the first of two, in a negative number"},
    {"C1 01 00 00 00 00 00 00", FormProblem::Unnormalised, 0, "leading zero digit"},
    {"3E 91 00 00 00 00 00 00", FormProblem::Unnormalised, 0, "negative: magnitude 09 ..."},
    {"3E 99 99 99 99 99 99 99", FormProblem::Unnormalised, 0, "negative: magnitude 00 ... 01"},
    {"C1 00 00 00 00 00 00 00", FormProblem::NonCanonicalZero, 0, "zero with exponent 1"},
    {"7F 00 00 00 00 00 00 00", FormProblem::NonCanonicalZero, 0, "the negative zero"},
    {"00 00 00 00 00 00 00 00", FormProblem::NonCanonicalZero, 0, ""},
};

TEST(FormCheck, Table) {
    for (const Case& c : kCases) {
        const auto check = decreal::Real::FromBytes(decreal::test::Hex(c.Bytes).Bytes).CheckForm();
        EXPECT_EQ(check.Problem, c.Problem) << c.Bytes << " " << c.Why;
        EXPECT_EQ(check.Digit, c.Digit) << c.Bytes;
        // ok() must agree with Problem in every row, since other code asks only ok().
        EXPECT_EQ(check.ok(), c.Problem == FormProblem::None) << c.Bytes;
    }
}

// Takes results from places where a wrong form could arise: a negative quotient that does not end,
// a root, a zero written with a minus sign, and a product of two negative numbers.
TEST(FormCheck, EveryResultOfTheLibraryIsCanonical) {
    const auto third = decreal::Real::FromInt(1) / decreal::Real::FromInt(-3);
    for (const auto& r : {third, decreal::Sqrt(decreal::Real::FromInt(2)), decreal::Real::FromText("-0.0"),
                          decreal::Real::FromInt(-32768) * decreal::Real::FromInt(-32768)}) {
        // A refused result reads as zero, which is canonical, so without this check a failed
        // operation would pass the next line.
        ASSERT_TRUE(r.has_value());
        EXPECT_TRUE(r.value().CheckForm().ok()) << r.value().ToText().view();
    }
}

TEST(FormCheck, EachProblemIsDescribedInItsOwnWords) {
    // The list is written by hand, so a new FormProblem is tested here only once it is added.
    const FormProblem all[] = {FormProblem::None, FormProblem::BadDigit, FormProblem::Unnormalised,
                               FormProblem::NonCanonicalZero};
    for (const FormProblem a : all) {
        EXPECT_FALSE(decreal::Describe(a).empty());
        for (const FormProblem b : all) {
            // A problem is compared with every other one but not with itself. Two that shared a
            // description would leave the reader of a message unable to tell them apart.
            if (a != b) {
                EXPECT_NE(decreal::Describe(a), decreal::Describe(b));
            }
        }
    }
}

}  // namespace
