// The exact text of a real: the written rule on listed values, C's "%.14G" on seeded ones, and
// what non-canonical bytes and short buffers give.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <decreal/decreal.hpp>
#include <random>
#include <span>
#include <string>
#include <string_view>

#include "api/bridge.hpp"
#include "api/exact_text.hpp"
#include "tests/support/hex.hpp"

namespace {

using decreal::Real;

Real R(std::string_view hex) { return Real::FromBytes(decreal::test::Hex(hex).Bytes); }

// One listed value: the stored bytes, the text they must give and, for the failure message, the
// point of the row.
struct Case {
    std::string_view Bytes;
    std::string_view Text;
    std::string_view Why;
};

// To check a negative row by hand, invert the first byte and subtract the digits from a power of
// ten: 3E 75 becomes C1 and 100 - 75 = 25, so the number is -2.5.
constexpr Case kCases[] = {
    {"80 00 00 00 00 00 00 00", "0", "the one zero"},
    {"C1 10 00 00 00 00 00 00", "1", "no point without a fraction"},
    {"3E 90 00 00 00 00 00 00", "-1", "a negative number's digits are complemented back"},
    {"3E 75 00 00 00 00 00 00", "-2.5", ""},
    {"C1 14 14 21 35 62 37 31", "1.4142135623731", "all 14 digits"},
    {"C0 66 66 66 66 66 66 67", "0.66666666666667", ""},
    {"DC 99 99 99 99 99 99 98", "9.9999999999998E+27", "E notation from 10^14 up"},
    {"80 10 00 00 00 00 00 00", "1E-65", "the smallest magnitude"},
    {"81 10 00 00 00 00 00 00", "1E-64", ""},
    {"7F 90 00 00 00 00 00 00", "-1E-65", "the negative number closest to zero"},
    {"FF 99 99 99 99 99 99 99", "9.9999999999999E+62", "the largest"},
    {"00 00 00 00 00 00 00 01", "-9.9999999999999E+62", "the most negative"},
    {"CE 12 34 56 78 90 12 34", "12345678901234", "14 integer digits stay plain"},
    {"CF 10 00 00 00 00 00 00", "1E+14", ""},
    {"CE 10 00 00 00 00 00 00", "10000000000000", "zeros of the integer part are not invented digits"},
    {"BD 12 00 00 00 00 00 00", "0.00012", "plain down to 10^-4"},
    {"BC 15 00 00 00 00 00 00", "1.5E-05", "E notation below"},
    {"41 90 00 00 00 00 00 00", "-0.001", ""},
    {"C3 12 34 50 00 00 00 00", "123.45", "trailing zeros dropped"},
    {"C1 31 41 59 26 53 58 97", "3.1415926535897", ""},
};

TEST(ExactText, ListedValues) {
    for (const Case& c : kCases) {
        const Real x = R(c.Bytes);
        EXPECT_EQ(x.ToText().view(), c.Text) << c.Bytes << " " << c.Why;
        // The view carries its own length, so only this comparison shows that the zero byte stands
        // at the right place.
        EXPECT_EQ(std::string(x.ToText().c_str()), c.Text);
    }
}

// Any canonical real: its value as "0.DDDDDDDDDDDDDDe+E" read by strtod and written with
// "%.14G" (14 digits survive the double exactly); the standard exponent has at least two
// digits, as ours has.
TEST(ExactText, AgreesWithPrintfOnSeededReals) {
    std::mt19937_64 engine(20240611);
    for (int n = 0; n < 50000; ++n) {
        // Starts as all zeros, so the places after the significant ones stay zero and the dropping
        // of trailing zeros is tested at every length.
        std::array<int, 14> digits{};
        const int significant = 1 + static_cast<int>(engine() % 14);
        for (int k = 0; k < significant; ++k) digits[static_cast<std::size_t>(k)] = static_cast<int>(engine() % 10);
        // A leading zero would make the word unnormalised, and this test is about canonical ones.
        if (digits[0] == 0) digits[0] = 1 + static_cast<int>(engine() % 9);
        // Gives -64 to 63, the whole range of exponents.
        const int exponent = static_cast<int>(engine() % 128) - 64;
        const bool negative = engine() % 2 == 0;

        std::string decimal = negative ? "-0." : "0.";
        // Writes the exponent byte as two hex characters: -64 plus 0xC0 is 0x80, and 63 plus 0xC0
        // is 0xFF.
        std::string hex =
            std::string(1, "0123456789ABCDEF"[((exponent + 0xC0) >> 4) & 0xF]) + "0123456789ABCDEF"[(exponent + 0xC0) & 0xF];
        for (const int d : digits) {
            decimal += static_cast<char>('0' + d);
            hex += static_cast<char>('0' + d);
        }
        decimal += 'e';
        decimal += std::to_string(exponent);
        const Real magnitude = R(hex);
        // The hex digits describe the magnitude. Negate makes the complemented form, while the
        // decimal text already has its minus sign.
        const Real x = negative ? decreal::Negate(magnitude).value() : magnitude;

        std::array<char, 64> expected{};
        std::snprintf(expected.data(), expected.size(), "%.14G", std::strtod(decimal.c_str(), nullptr));
        // The texts must match character for character, including the switch to E notation and its
        // two-digit exponent.
        ASSERT_EQ(x.ToText().view(), std::string_view(expected.data())) << decimal;
    }
}

// Only a half byte above 9 gives "?". The other non-canonical forms still have a value: C2 01 50
// is 0.015 times 10^2, so it reads as 1.5.
TEST(ExactText, NonCanonicalBytesShowWhatTheyHold) {
    EXPECT_EQ(R("C2 01 50 00 00 00 00 00").ToText().view(), "1.5") << "unnormalised: read as its value";
    EXPECT_EQ(R("C5 00 00 00 00 00 00 00").ToText().view(), "0") << "zero mantissa under another exponent";
    EXPECT_EQ(R("7F 00 00 00 00 00 00 00").ToText().view(), "0") << "a negative zero";
    EXPECT_EQ(R("C1 1A 00 00 00 00 00 00").ToText().view(), "?") << "a nibble above 9";
    EXPECT_EQ(R("3E FF FF FF FF FF FF FF").ToText().view(), "?");
    EXPECT_EQ(R("80 00 00 00 00 00 00 01").ToText().view(), "1E-78") << "the furthest an unnormalised value reaches";
}

TEST(ExactText, AnyBytesGiveAShortTextThatMatchesTheFormCheck) {
    std::mt19937_64 engine(77);
    for (int n = 0; n < 100000; ++n) {
        Real::Bytes bytes{};
        const std::uint64_t bits = engine();
        // Spreads one 64-bit draw over the eight bytes, lowest byte first, so any pattern can
        // occur, canonical or not.
        for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<std::uint8_t>(bits >> (8 * k));
        const Real x = Real::FromBytes(bytes);
        const auto text = x.ToText();
        ASSERT_GE(text.Size, 1u);
        // The longest text has a sign, a digit, the point, 13 more digits and four characters of
        // exponent: 1 + 1 + 1 + 13 + 4 = 20.
        ASSERT_LE(text.Size, 20u);
        ASSERT_EQ(text.Chars[text.Size], '\0');
        // Holds in both directions: a bad digit always gives "?", and an unnormalised number or an
        // odd zero never does.
        ASSERT_EQ(text.view() == "?", x.CheckForm().Problem == decreal::FormProblem::BadDigit) << text.view();
    }
}

// The words written eight characters at a time against the text built digit by digit, for
// canonical words of every exponent and length, into rooms of every size around the text's:
// nothing is written past the zero byte, and nothing at all into a room that is too short.
TEST(ExactText, WordLevelTextAgreesWithTheDigitByDigitOne) {
    std::mt19937_64 engine(2301);
    constexpr char Guard = '#';
    for (int n = 0; n < 100000; ++n) {
        decreal::DecReal x;
        const int exponent = static_cast<int>(engine() % 128) - 64;
        x.Bytes[0] = static_cast<std::uint8_t>(exponent + 0xC0);
        const int significant = 1 + static_cast<int>(engine() % 14);
        for (int k = 0; k < 14; ++k) {
            // The first digit is 1 to 9, the others up to significant are 0 to 9, and the rest are
            // zero.
            const int d = k >= significant ? 0 : k == 0 ? 1 + static_cast<int>(engine() % 9) : static_cast<int>(engine() % 10);
            auto& byte = x.Bytes[static_cast<std::size_t>(1 + k / 2)];
            // An even k overwrites the whole byte with the high digit, and the odd k after it adds
            // the low one. This order leaves nothing of the byte's earlier content.
            byte = static_cast<std::uint8_t>(k % 2 == 0 ? d << 4 : byte | d);
        }
        if (engine() % 2 == 0) x = decreal::api::ToDec(decreal::Negate(decreal::api::ToReal(x)).value());

        std::array<char, 32> expected{};
        // This is the digit-by-digit version, and its text and length are the reference for both
        // calls of the fast one below.
        const std::size_t size = decreal::api::DecToExactTextLiteral(x, expected);
        ASSERT_GT(size, 0u);
        std::array<char, decreal::ExactTextCapacity> whole;
        ASSERT_EQ(decreal::api::DecToExactText(x, whole), size);
        // One character more than the text is compared, so the zero byte is covered too.
        ASSERT_EQ(std::string_view(whole.data(), size + 1), std::string_view(expected.data(), size + 1));

        // A text has at least one character, so the subtraction cannot go below zero. The largest
        // room is 20 - 1 + 3 = 22, well inside the 40 bytes of out.
        const std::size_t room = size - 1 + engine() % 4;  // too short by one, exact, or longer
        std::array<char, 40> out;
        out.fill(Guard);
        const std::size_t written = decreal::api::DecToExactText(x, std::span<char>(out.data(), room));
        // The text needs size + 1 bytes with its zero. For the three characters of "1.5", rooms of
        // 2 and 3 must stay untouched, while rooms of 4 and 5 receive 4 bytes.
        const std::size_t touched = room < size + 1 ? 0 : size + 1;
        ASSERT_EQ(written, touched == 0 ? 0 : size);
        ASSERT_EQ(std::string_view(out.data(), touched), std::string_view(expected.data(), touched));
        // Runs to the end of out and not just of the room, so a block of eight characters written
        // past either limit is noticed.
        for (std::size_t k = touched; k < out.size(); ++k) ASSERT_EQ(out[k], Guard) << "byte " << k;
    }
}

TEST(ExactText, ShortBufferIsLeftUntouched) {
    const Real x = R("00 00 00 00 00 00 00 01");  // 20 characters
    std::array<char, 21> exact{};
    // 21 bytes hold the 20 characters and the zero byte exactly. The returned length leaves the
    // zero out.
    EXPECT_EQ(x.ToText(exact), 20u);
    EXPECT_STREQ(exact.data(), "-9.9999999999999E+62");

    std::array<char, 20> small{};
    small.fill('#');
    // One byte fewer gives 0, which no real's text has as its length, so a caller can tell the
    // refusal from a result.
    EXPECT_EQ(x.ToText(small), 0u);
    for (const char c : small) EXPECT_EQ(c, '#');
    // An empty span has no address at all, so nothing may be written before its size is looked at.
    EXPECT_EQ(x.ToText(std::span<char>()), 0u);
}

}  // namespace
