// The value interface beyond the bytes: how failures travel through expressions, comparisons,
// conversions, fixed-point text and the generator's ownership of its state.

#include <gtest/gtest.h>

#include <array>
#include <decreal.h>
#include <decreal/decreal.hpp>
#include <random>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "convert/number_syntax.hpp"
#include "tests/support/hex.hpp"

namespace {

using decreal::Error;
using decreal::Real;
using decreal::Result;

Real R(std::string_view hex) { return Real::FromBytes(decreal::test::Hex(hex).Bytes); }
// The argument is narrowed to 16 bits, so only -32768 to 32767 keep their value.
Real N(int v) { return Real::FromInt(static_cast<std::int16_t>(v)); }
const Real Largest = R("FF 99 99 99 99 99 99 99");
// The digits of a negative number are complemented, so the largest magnitude, all nines, is stored
// as zeros with a final 1.
const Real MostNegative = R("00 00 00 00 00 00 00 01");

TEST(Real, DefaultIsTheCanonicalZeroAndBytesRoundTrip) {
    EXPECT_EQ(Real{}.ToBytes(), R("80 00 00 00 00 00 00 00").ToBytes());
    // AB, CD and EF contain no valid digits, so this also shows that FromBytes neither checks nor
    // repairs what it is given.
    const Real::Bytes odd{0x12, 0xAB, 0xCD, 0xEF, 0, 1, 2, 3};
    EXPECT_EQ(Real::FromBytes(odd).ToBytes(), odd) << "any bytes are kept as given";
}

TEST(Real, ExpressionsChainAndCarryTheirFailure) {
    // The usual precedence holds for the overloaded operators: 3 times 4 is 12, and 2 more is 14.
    // The product is already a Result, so the addition takes a Real and a Result together.
    const Result<Real> sum = N(2) + N(3) * N(4);
    ASSERT_TRUE(sum);
    EXPECT_EQ(sum.value(), N(14));

    // The addition is given a refused operand and must pass the refusal on instead of adding 1 to
    // the zero that stands in for the missing value.
    const Result<Real> refused = (N(1) / Real{}) + N(1);
    EXPECT_EQ(refused.error(), Error::Refused) << "a zero divisor";
    EXPECT_FALSE(refused.has_value());
    EXPECT_EQ(refused.value(), Real{}) << "reading a missing value is harmless";
    EXPECT_EQ(refused.value_or(N(7)), N(7));
    EXPECT_EQ(refused.status(), 1);

    const Result<Real> overflow = Largest * N(10);
    EXPECT_EQ(overflow.error(), Error::Overflow);
    // An overflow still has a value, unlike a refusal, so has_value() alone does not mean that the
    // result is exact. ok() or error() has to be asked for that.
    ASSERT_TRUE(overflow.has_value());
    EXPECT_EQ(overflow.value(), Largest) << "saturates to the largest magnitude";
    EXPECT_EQ((-Largest * N(10)).value(), MostNegative) << "with its sign";

    const Result<Real> after = overflow - Largest;
    EXPECT_EQ(after.error(), Error::Overflow) << "an overflow stays reported";
    EXPECT_EQ(after.value(), Real{}) << "while the computation goes on with the stored value";
    // The overflowed value times 0 is 0, and less 1 it is -1, with the overflow still reported.
    // The root of -1 is then refused, and this replaces the overflow.
    EXPECT_EQ(decreal::Sqrt(overflow * Real{} - N(1)).error(), Error::Refused) << "a refusal wins over an overflow";
}

// The errors of both operands reach an operation as one byte: Refused and Overflow together are
// Refused, whichever operand brings which, and Overflow alone stays with the value computed.
TEST(Real, EveryOperationTakesBothOperandsErrors) {
    using Binary = Result<Real> (*)(const Result<Real>&, const Result<Real>&);
    const Binary binary[] = {decreal::Add,       decreal::Subtract, decreal::Multiply, decreal::Divide,
                             decreal::Remainder, decreal::Max,      decreal::Min};
    const Result<Real> refused = Result<Real>::Refused();
    // An overflow normally carries the saturated value. Here it carries 6, so that every operation
    // below has a plain answer to compare with and no zero divisor.
    const Result<Real> overflow = Result<Real>::Overflow(N(6));
    for (const Binary op : binary) {
        EXPECT_EQ(op(refused, overflow).error(), Error::Refused);
        EXPECT_EQ(op(overflow, refused).error(), Error::Refused);
        EXPECT_EQ(op(refused, N(3)).error(), Error::Refused);
        const Result<Real> carried = op(N(3), overflow);
        EXPECT_EQ(carried.error(), Error::Overflow);
        // The value must be the one computed from 6 without any error, so the mark changes nothing
        // in the arithmetic.
        EXPECT_EQ(carried.value(), op(N(3), N(6)).value());
        // The order is tried both ways because subtraction, division and remainder give different
        // values when their operands are swapped.
        EXPECT_EQ(op(overflow, N(3)).value(), op(N(6), N(3)).value());
        // Makes sure that 6 and 3 raise no error by themselves. Otherwise the checks above could
        // not tell a carried error from a new one.
        EXPECT_TRUE(op(N(6), N(3)).ok());
    }
    using Unary = Result<Real> (*)(const Result<Real>&);
    const Unary unary[] = {decreal::Negate, decreal::Abs, decreal::Trunc, decreal::Round, decreal::Sqrt,
                           decreal::Exp,    decreal::Ln,  decreal::Log,   decreal::Sin,   decreal::Arcsin};
    // 0.5 lies where all ten functions are defined. A value such as 2 would be refused by Arcsin
    // and hide the carried overflow.
    const Result<Real> small = Result<Real>::Overflow(R("C0 50 00 00 00 00 00 00"));
    for (const Unary op : unary) {
        EXPECT_EQ(op(refused).error(), Error::Refused);
        EXPECT_EQ(op(small).error(), Error::Overflow);
        EXPECT_EQ(op(small).value(), op(small.value()).value());
    }
    // The exponent is a plain integer, so only the first operand can bring an error.
    EXPECT_EQ(decreal::Power(overflow, 2).error(), Error::Overflow);
    EXPECT_EQ(decreal::Power(refused, 2).error(), Error::Refused);
}

TEST(Real, StatusesOfTheFunctions) {
    EXPECT_EQ(decreal::Sqrt(N(-1)).error(), Error::Refused);
    EXPECT_EQ(decreal::Ln(Real{}).error(), Error::Refused);
    EXPECT_EQ(decreal::Log(N(-5)).error(), Error::Refused);
    EXPECT_EQ(decreal::Arcsin(N(2)).error(), Error::Refused);
    EXPECT_EQ(decreal::Remainder(N(5), R("C0 40 00 00 00 00 00 00")).error(), Error::Refused) << "0.4 rounds to 0";
    // e^146 is about 10^63.4 and so above the largest real, while e^145 is still just below it.
    EXPECT_EQ(decreal::Exp(N(146)).error(), Error::Overflow);
    EXPECT_EQ(decreal::Power(N(10), 100).error(), Error::Overflow);
    // The argument is 0.1 times 10^21, or 10^20, far more than its 14 digits can place within a
    // single turn.
    EXPECT_TRUE(decreal::Sin(R("D5 10 00 00 00 00 00 00")).ok()) << "sine never fails";
    EXPECT_EQ(decreal::Sqrt(N(2)).value(), R("C1 14 14 21 35 62 37 31"));
    EXPECT_EQ((N(7) % N(3)).value(), N(1));
    EXPECT_EQ(decreal::Round(R("C1 25 00 00 00 00 00 00")).value(), N(3)) << "halves away from zero";
    // 3E 75 is -2.5. Cutting toward zero gives -2, where rounding down would give -3.
    EXPECT_EQ(decreal::Trunc(R("3E 75 00 00 00 00 00 00")).value(), N(-2));
}

TEST(Real, ComparisonsFollowTheNumbers) {
    // The values are strictly ascending, so the order of two indices is the expected order of
    // their numbers. A value added here has to go in its place.
    const Real ascending[] = {MostNegative, N(-2), N(-1), Real{}, R("C0 50 00 00 00 00 00 00"), N(1), Largest};
    for (std::size_t i = 0; i < std::size(ascending); ++i) {
        for (std::size_t j = 0; j < std::size(ascending); ++j) {
            EXPECT_EQ(ascending[i] < ascending[j], i < j) << i << " " << j;
            EXPECT_EQ(ascending[i] == ascending[j], i == j);
            EXPECT_EQ(decreal::Compare(ascending[i], ascending[j]), i < j ? -1 : i == j ? 0 : 1);
        }
    }
    EXPECT_EQ(decreal::Max(N(-1), N(1)).value(), N(1));
    EXPECT_EQ(decreal::Min(N(-1), N(1)).value(), N(-1));
}

TEST(Real, IntegersAndCharacters) {
    EXPECT_EQ(N(-32768).ToText().view(), "-32768");
    EXPECT_EQ(Real::FromWord(65535).ToText().view(), "65535");
    EXPECT_EQ(R("C2 37 50 00 00 00 00 00").ToInt().value(), 37) << "toward zero";
    // -32768 can be converted into a real, as the first check shows, but not back, so the two
    // directions do not have the same range.
    EXPECT_EQ(N(-32768).ToInt().error(), Error::Refused) << "outside -32767..32767";
    EXPECT_EQ(N(-1).ToWord().error(), Error::Refused);
    // The fraction is cut off before the sign is judged, so -0.5 passes as 0 while -1 above is
    // refused.
    EXPECT_EQ(R("3F 50 00 00 00 00 00 00").ToWord().value(), 0) << "-0.5 gives 0";
    EXPECT_EQ(Real::FromCharacter('A'), N(65));
    // Where char is signed, '\xE9' is -23, and converting it directly would give a negative
    // number.
    EXPECT_EQ(Real::FromCharacter('\xE9'), N(233)) << "a character code is unsigned";
    // 321 is 256 + 65, and 65 is the code of 'A'.
    EXPECT_EQ(N(321).ToCharacter().value(), 'A') << "the low 8 bits";
    EXPECT_EQ(N(256).ToCharacter().value(), ' ') << "code 0 becomes a blank";
    EXPECT_EQ(N(-3).ToCharacter().error(), Error::Refused);
}

TEST(Real, TextIn) {
    // Leading blanks are skipped and reading stops at the first character that cannot continue the
    // number. The stored form is the complement of C2 12 50: the first byte inverted is 3D, and
    // 10000 - 1250 = 8750.
    EXPECT_EQ(Real::FromText("  -12.5xyz").value(), R("3D 87 50 00 00 00 00 00"));
    EXPECT_EQ(Real::FromText(std::string_view("7\0"
                                              "9",
                                              3))
                  .value(),
              N(7))
        << "a zero byte ends the text";
    // The length stops the reading before the 3, although the literal goes on.
    EXPECT_EQ(Real::FromText(std::string_view("123", 2)).value(), N(12)) << "so does the end of the view";
    EXPECT_EQ(Real::FromText("").value(), Real{});
    const auto huge = Real::FromText(std::string(64, '9'));
    EXPECT_EQ(huge.error(), Error::Overflow);
    EXPECT_EQ(huge.value(), Largest);
}

// Parse takes exactly one number; where it does, it reads the digits as FromText does.
TEST(Real, ParseTakesOnlyACompleteNumber) {
    struct Case {
        std::string_view text;
        const char* hex;  // the value read
    };
    // Signs, a missing digit on one side of the point and leading zeros are all accepted. Digits
    // past the 14th still count for the exponent: 18 digits give C0 + 18 = D2, though only 14 are
    // kept.
    const Case accepted[] = {
        {"12.5", "C2 12 50 00 00 00 00 00"},
        {"-12.5", "3D 87 50 00 00 00 00 00"},
        {"+3", "C1 30 00 00 00 00 00 00"},
        {".5", "C0 50 00 00 00 00 00 00"},
        {"5.", "C1 50 00 00 00 00 00 00"},
        {"0007", "C1 70 00 00 00 00 00 00"},
        {" \t7\r\n", "C1 70 00 00 00 00 00 00"},            // blanks and line ends around it
        {"-0", "80 00 00 00 00 00 00 00"},                  // the canonical zero
        {"123456789012345678", "D2 12 34 56 78 90 12 34"},  // digits past the 14th are cut
        {"0.00000000000000000000000000000000000000000000000000000000000000000001", "80 00 00 00 00 00 00 00"},
    };
    for (const Case& c : accepted) {
        const Result<Real> r = Real::Parse(c.text);
        EXPECT_TRUE(r.ok()) << "'" << c.text << "'";
        EXPECT_EQ(r.value(), R(c.hex)) << "'" << c.text << "'";
        // Both readers must agree on every complete number. They may differ only in what they do
        // with other texts.
        EXPECT_EQ(r.value(), Real::FromText(c.text).value()) << "'" << c.text << "' as FromText reads it";
    }
    const std::string_view refused[] = {
        "",
        " ",
        "abc",
        "-",
        "+",
        ".",
        "-.",
        "1e5",
        "1E5",
        "1.2.3",
        "12 34",
        "12abc",
        "0x10",
        "1,5",
        "--1",
        "+-1",
        "- 1",
        "∞",
        std::string_view("1\0"
                         "2",
                         3),
        std::string_view("\0", 1),
        "\f7",  // a form feed, which FromText passes over, before the number
        " \f7",
        "7\f",
        "\v7",
    };
    for (const std::string_view text : refused) {
        const Result<Real> r = Real::Parse(text);
        EXPECT_EQ(r.error(), Error::Refused) << "'" << text << "'";
        // A refusal holds no value, which separates it from the overflow at the end of this test.
        EXPECT_FALSE(r.has_value()) << "'" << text << "'";
    }
    EXPECT_EQ(Real::FromText("abc").value(), Real{}) << "FromText keeps TONUM's reading";
    const Result<Real> huge = Real::Parse(std::string(64, '9'));
    EXPECT_EQ(huge.error(), Error::Overflow);
    EXPECT_EQ(huge.value(), Largest);
}

// Parse, and the C interface's decreal_parse (which reads up to a zero byte), against the rule
// written out: blanks trimmed from both ends, then a complete number, read as FromText reads it.
TEST(Real, ParseAgreesWithTheRuleOnArbitraryTexts) {
    // The digits, signs, points and blanks are listed more than once where they should turn up
    // more often, so that enough of the random texts are complete numbers.
    static constexpr char characters[] = "0000123456789..--++  \t\n\r\f\v\0e";
    // The length is given because a view made from the pointer alone would stop at the zero byte
    // in the middle. The 1 taken off is the literal's own final zero.
    constexpr std::string_view alphabet(characters, sizeof characters - 1);  // the zero byte among them
    const auto rule = [](std::string_view text) -> Result<Real> {
        constexpr std::string_view blanks = " \t\r\n";
        const std::size_t first = text.find_first_not_of(blanks);
        // A text that is empty or all blanks has no first character to trim to, so it is refused
        // before the subtraction below.
        if (first == std::string_view::npos) return Result<Real>::Refused();
        // The length is the last place plus 1 less the first: in " 45 " the digits stand at 1 and
        // 2, so it is 2 + 1 - 1 = 2.
        const std::string_view number = text.substr(first, text.find_last_not_of(blanks) + 1 - first);
        if (!decreal::IsCompleteNumber(number)) return Result<Real>::Refused();
        return Real::FromText(number);
    };
    std::mt19937_64 rng(23);
    for (int round = 0; round < 200000; ++round) {
        // Lengths run from 0 to 29, so the empty text is among them.
        std::string text(rng() % 30, ' ');
        for (char& c : text) c = alphabet[rng() % alphabet.size()];
        const Result<Real> parsed = Real::Parse(text);
        const Result<Real> expected = rule(text);
        ASSERT_EQ(parsed.error(), expected.error()) << "'" << text << "'";
        // The values are compared after a refusal as well, where both must read as zero.
        ASSERT_EQ(parsed.value(), expected.value()) << "'" << text << "'";

        // With no zero byte in the text, find returns npos and substr takes everything. For "7"
        // followed by a zero byte and "e", Parse refuses the whole text while the C function reads
        // 7, so the two need separate expectations.
        const Result<Real> upToZero = rule(std::string_view(text).substr(0, text.find('\0')));
        std::array<std::uint8_t, 8> r{};
        const int status = decreal_parse(text.data(), text.size(), r.data());
        // status() gives the same numbers as the C interface, so the two can be compared directly.
        ASSERT_EQ(status, upToZero.status()) << "'" << text << "'";
        // After a refusal the C function leaves r as it was, so there is nothing to compare.
        if (upToZero.has_value()) {
            ASSERT_EQ(Real::FromBytes(r), upToZero.value()) << "'" << text << "'";
        }
    }
}

TEST(Real, FixedPointText) {
    using decreal::FixedTextStyle;
    const Real half = R("C0 50 00 00 00 00 00 00");
    EXPECT_EQ(half.ToFixedText(2, 6).value().view(), "    0.50");
    // The dropped zero becomes a blank, so the text keeps its eight characters and columns stay
    // aligned.
    EXPECT_EQ(half.ToFixedText(2, 6, FixedTextStyle::NoLeadingZero).value().view(), "     .50");
    EXPECT_EQ(N(1234).ToFixedText(0, 3).error(), Error::Refused) << "the field is too small";
    // A negative count of decimals is refused like a field that is too small, and not taken as 0.
    EXPECT_EQ(half.ToFixedText(-1, 6).error(), Error::Refused);
    EXPECT_EQ(half.ToFixedText(2, 253).value().Size, 255u) << "the widest text fills the buffer";
    EXPECT_EQ(half.ToFixedText(2, 254).error(), Error::Refused);
}

// The layout the library is built against: the value and one error byte, returned in registers.
static_assert(sizeof(Result<Real>) == decreal::RealSize + 1 && std::is_trivially_copyable_v<Result<Real>>);

TEST(Real, EmptyTextsAndRefusedResultsHoldNoCharacters) {
    EXPECT_STREQ(decreal::ExactText{}.c_str(), "");
    EXPECT_STREQ(decreal::FixedText{}.c_str(), "");
    const Result<decreal::FixedText> refused = N(1234).ToFixedText(0, 3);
    EXPECT_FALSE(refused.has_value());
    // Reading the text of a failed conversion is therefore allowed and gives an empty, terminated
    // string.
    EXPECT_STREQ(refused.value().c_str(), "") << "a refused text reads as the empty text";
    EXPECT_EQ(refused.value().Size, 0u);
    // With no decimals there is no point, and the text is one character longer than the field of
    // 1.
    const Result<decreal::FixedText> five = N(5).ToFixedText(0, 1);
    EXPECT_EQ(five.value().view(), " 5");
    EXPECT_EQ(five.value().Chars[five.value().Size], '\0');
}

TEST(Real, EachGeneratorOwnsItsState) {
    decreal::RandomGenerator a;
    decreal::RandomGenerator b;
    const Real first = a.Next();
    EXPECT_EQ(b.Next(), first) << "both start at 0";
    // The number is dropped on purpose: it puts a one step ahead of b, so their states must
    // differ.
    a.Next();
    EXPECT_NE(a.State(), b.State());
    // The state is all there is to a generator, so one started from it goes on with the same
    // numbers as a.
    decreal::RandomGenerator copy(a.State());
    EXPECT_EQ(copy.Next(), a.Next());
    for (int k = 0; k < 100; ++k) {
        const Real x = a.Next();
        // The numbers run from 0, which may occur, up to but not including 1.
        EXPECT_TRUE(x >= Real{} && x < N(1));
    }
    decreal::RandomGenerator seeded;
    const Real s1 = seeded.Next(N(5));
    // b has already drawn a number while seeded is new, so equal results show that nothing of the
    // earlier state survives the seed.
    EXPECT_EQ(b.Next(N(5)), s1) << "a nonzero seed resets the state";
}

TEST(Real, ThreadsComputeIndependently) {
    // The generator and the sum are local to each call, so any difference between threads would
    // have to come from state inside the library.
    const auto work = [] {
        decreal::RandomGenerator random;
        Result<Real> acc = Real{};
        // The logarithm is taken of k + 1 because that of 0 is refused, and one refusal would
        // carry through the whole sum.
        for (int k = 0; k < 2000; ++k) acc = acc + decreal::Sqrt(random.Next()) * decreal::Ln(N(k + 1));
        return acc;
    };
    const Result<Real> alone = work();
    // The vector gets its full size before the threads start. Growing it later would move the
    // elements that the threads hold references to.
    std::vector<Result<Real>> results(4, Real{});
    std::vector<std::thread> threads;
    // Each thread writes only its own element, so no lock is needed.
    for (auto& r : results) threads.emplace_back([&r, &work] { r = work(); });
    // Every thread must be joined before the results are read, and before the vector of threads is
    // destroyed, since destroying a running one ends the program.
    for (auto& t : threads) t.join();
    for (const auto& r : results) EXPECT_EQ(r.value(), alone.value());
}

}  // namespace
