// Truncation, rounding, the integer conversions and fixed-point text on stored words against the
// same operations through the working form: a table of the cases where the cut, the carry of the
// half or the integer range decide, then seeded random canonical reals; the integers to reals
// against the text reader, for every 16-bit value.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "convert/integer.hpp"
#include "convert/number_to_text.hpp"
#include "convert/stored_integer.hpp"
#include "convert/stored_truncate.hpp"
#include "convert/text_to_number.hpp"
#include "convert/truncate.hpp"
#include "tests/support/canonical_words.hpp"
#include "tests/support/hex.hpp"
#include "tests/support/status.hpp"

namespace decreal {
namespace {

using test::Hex;
using test::RealOf;
using test::WordOf;

// The reference goes through the working form and must raise nothing. EXPECT is used in these
// helpers because the ASSERT macros need a function that returns void.
DecReal ReferenceTrunc(std::uint64_t x) {
    DecReal r;
    EXPECT_EQ(test::Raised(DecTruncLiteral, RealOf(x), r), Status{});
    return r;
}

// Rounding can't leave the range: a carry can raise the exponent at most from 13 to 14, and from
// 14 on the real is an integer and stays as it is.
DecReal ReferenceRound(std::uint64_t x) {
    DecReal r;
    EXPECT_EQ(test::Raised(DecRoundLiteral, RealOf(x), r), Status{});
    return r;
}

// Value counts only where Ok is true, so callers compare Ok first and skip Value after a refusal.
WordInteger ReferenceInteger(std::uint64_t x, bool isSigned) {
    WordInteger r;
    r.Ok = !test::Raised(DecToIntegerLiteral, RealOf(x), isSigned, r.Value).Failed();
    return r;
}

struct UnaryCase {
    const char* X;
    const char* Result;
    const char* Why;
};

TEST(WordTrunc, HardCasesGiveTheReferenceBytes) {
    // Cutting the digits of a complement moves it away from zero, so a unit must be added back
    // when something nonzero was cut. -1.5 is 3E85; cut it reads 3E80, which is -2, and the unit
    // makes it 3E90, which is -1. For 3E90 itself nothing is cut and no unit may be added. With
    // 3D00001, -99.999, the unit goes to the second digit and gives 3D01, -99.
    const UnaryCase cases[] = {
        {"C050000000000000", "8000000000000000", "0.5: exponent 0"},
        {"3F50000000000000", "8000000000000000", "-0.5: the non-negative zero"},
        {"C115000000000000", "C110000000000000", "1.5"},
        {"3E85000000000000", "3E90000000000000", "-1.5: the complement gains a unit"},
        {"3E90000000000000", "3E90000000000000", "-1: nothing cut"},
        {"C299999000000000", "C299000000000000", "99.999"},
        {"3D00001000000000", "3D01000000000000", "-99.999: the unit carries"},
        {"CD12345678901234", "CD12345678901230", "exponent 13"},
        {"3287654321098766", "3287654321098770", "negative at exponent 13"},
        {"CE12345678901234", "CE12345678901234", "exponent 14: an integer"},
        {"3187654321098766", "3187654321098766", "negative at exponent 14"},
    };
    for (const auto& c : cases) {
        const std::uint64_t x = WordOf(Hex(c.X));
        // The reference shows that the two paths agree; the written result also catches a mistake
        // that both would share.
        EXPECT_EQ(RealOf(TruncStoredWord(x)), ReferenceTrunc(x)) << c.Why;
        EXPECT_EQ(RealOf(TruncStoredWord(x)), Hex(c.Result)) << c.Why;
    }
}

TEST(WordRound, HardCasesGiveTheReferenceBytes) {
    // Halves go away from zero, which turns the comparison round for a complement. 3E75 is 7.5 -
    // 10 = -2.5, and its exact half must be dropped to give 7 - 10 = -3. One unit more in the last
    // place is above the half and carries to 8, which is -2. In BF90, 0.09, the leading 9 is not a
    // tenths digit, so it must not round up.
    const UnaryCase cases[] = {
        {"C050000000000000", "C110000000000000", "0.5: the half carries out of the first digit"},
        {"C049999999999999", "8000000000000000", "just below one half"},
        {"3F50000000000000", "3E90000000000000", "-0.5: away from zero"},
        {"BF90000000000000", "8000000000000000", "0.09: exponent -1"},
        {"C125000000000000", "C130000000000000", "2.5"},
        {"3E75000000000000", "3E70000000000000", "-2.5"},
        {"3E75000000000001", "3E80000000000000", "-2.49..9: the complement's fraction just above a half"},
        {"3E74999999999999", "3E70000000000000", "-2.50..1: the complement's fraction just below a half"},
        {"3F49999999999999", "3E90000000000000", "-0.50..1: the complement, all fraction, below a half"},
        {"3F50000000000001", "8000000000000000", "-0.49..9: the complement carries out"},
        {"C199999999999999", "C210000000000000", "9.99..: a carry to 10"},
        {"3E00000000000001", "3D90000000000000", "-9.99..: a negative carry to -10"},
        {"CD99999999999999", "CE10000000000000", "exponent 13 carried to 14"},
        {"3200000000000001", "3190000000000000", "negative at exponent 13 carried to 14"},
        {"CE12345678901234", "CE12345678901234", "exponent 14: the half is cut"},
        {"8000000000000000", "8000000000000000", "zero"},
    };
    for (const auto& c : cases) {
        const std::uint64_t x = WordOf(Hex(c.X));
        EXPECT_EQ(RealOf(RoundStoredWord(x)), ReferenceRound(x)) << c.Why;
        EXPECT_EQ(RealOf(RoundStoredWord(x)), Hex(c.Result)) << c.Why;
    }
}

TEST(WordToInteger, HardCasesGiveTheReferenceValues) {
    // Signed values run from -32767 to 32767 and unsigned ones from 0 to 65535. The fraction is
    // cut before the range is judged, which is why -0.5 is accepted as an unsigned 0 while -1.5,
    // cut to -1, is refused.
    const struct {
        const char* X;
        bool Signed;
        bool Ok;
        int Value;
        const char* Why;
    } cases[] = {
        {"C532767000000000", true, true, 32767, "largest signed"},
        {"C532768000000000", true, false, 0, "above the signed range"},
        {"3A67233000000000", true, true, -32767, "smallest signed"},
        {"3A67232000000000", true, false, 0, "-32768 is refused"},
        {"3F50000000000000", true, true, 0, "-0.5"},
        {"3E85000000000000", true, true, -1, "-1.5: toward zero"},
        {"C610000000000000", true, false, 0, "six integer digits"},
        {"C565535000000000", true, false, 0, "65535 signed"},
        {"C565535000000000", false, true, 65535, "largest unsigned"},
        {"C565536000000000", false, false, 0, "above the unsigned range"},
        {"C599999000000000", false, false, 0, "five nines"},
        {"3F50000000000000", false, true, 0, "-0.5 unsigned"},
        {"3E85000000000000", false, false, 0, "a negative unsigned"},
    };
    for (const auto& c : cases) {
        const std::uint64_t x = WordOf(Hex(c.X));
        const WordInteger fast = IntegerOfWord(x, c.Signed);
        const WordInteger reference = ReferenceInteger(x, c.Signed);
        EXPECT_EQ(fast.Ok, c.Ok) << c.Why;
        EXPECT_EQ(reference.Ok, c.Ok) << c.Why;
        if (c.Ok) {
            // Negative results are held as 16-bit patterns: -1 compares as 65535 and -32767 as
            // 32769.
            EXPECT_EQ(fast.Value, static_cast<std::uint16_t>(c.Value)) << c.Why;
            EXPECT_EQ(reference.Value, fast.Value) << c.Why;
        }
    }
}

TEST(WordPaths, RandomCanonicalRealsGiveTheReferenceResults) {
    std::mt19937_64 random(71);
    for (int n = 0; n < 300'000; ++n) {
        // Half of them where the integer part is cut or converted.
        const std::uint64_t x = n % 2 == 0 ? test::RandomCanonicalWord(random) : test::RandomCanonicalWord(random, -2, 15);
        // ASSERT ends the test at the first difference, and the word in hex is enough to turn it
        // into a table case.
        ASSERT_EQ(RealOf(TruncStoredWord(x)), ReferenceTrunc(x)) << std::hex << x;
        ASSERT_EQ(RealOf(RoundStoredWord(x)), ReferenceRound(x)) << std::hex << x;
        for (const bool isSigned : {true, false}) {
            const WordInteger fast = IntegerOfWord(x, isSigned);
            const WordInteger reference = ReferenceInteger(x, isSigned);
            ASSERT_EQ(fast.Ok, reference.Ok) << std::hex << x;
            if (fast.Ok) {
                ASSERT_EQ(fast.Value, reference.Value) << std::hex << x;
            }
        }
    }
}

// Integers near the conversion limits, where the digit count and the complement change.
TEST(WordToInteger, EveryIntegerNearTheLimitsGivesTheReferenceValue) {
    // The sweep passes zero, both signed limits and each change of digit count up to five digits.
    for (int v = -33000; v <= 66000; ++v) {
        const std::uint32_t magnitude = static_cast<std::uint32_t>(v < 0 ? -v : v);
        // Just 65536 to 66000 are skipped, as the negative side ends at -33000. Magnitudes
        // therefore stay within 16 bits, and the refusal of 65536 is left to the table of hard
        // cases.
        if (magnitude > 65535) continue;
        const std::uint64_t x = WordOfInteger(v < 0, magnitude);
        for (const bool isSigned : {true, false}) {
            const WordInteger fast = IntegerOfWord(x, isSigned);
            const WordInteger reference = ReferenceInteger(x, isSigned);
            ASSERT_EQ(fast.Ok, reference.Ok) << v;
            if (fast.Ok) {
                ASSERT_EQ(fast.Value, reference.Value) << v;
            }
        }
    }
}

// Every magnitude of each sign, so every digit count and every complement 10^n - m is met.
TEST(WordOfInteger, TheTableGivesTheReferenceWordForEveryMagnitude) {
    for (const bool negative : {false, true}) {
        for (std::uint32_t magnitude = 0; magnitude <= 65535; ++magnitude) {
            // The negative pass includes magnitude 0, for which both ways must give the same word.
            ASSERT_EQ(RealOf(WordOfIntegerByTable(negative, magnitude)), RealOf(WordOfInteger(negative, magnitude)))
                << (negative ? "-" : "") << magnitude;
        }
    }
}

TEST(WordOfInteger, EverySixteenBitValueIsItsText) {
    for (int v = -65535; v <= 65535; ++v) {
        // The decimal text brings in a path that shares no table or complement step with the
        // integer conversion under test here: the digits are scanned from characters.
        const std::string text = std::to_string(v);
        DecReal expected;
        Status status;
        // The size is passed without the string's terminator. The status needs no check, because
        // five digits are far inside the range.
        DecFromText({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, expected, status);
        const std::uint32_t magnitude = static_cast<std::uint32_t>(v < 0 ? -v : v);
        ASSERT_EQ(RealOf(WordOfInteger(v < 0, magnitude)), expected) << v;
    }
}

// The text of x through both paths: its status and every byte of the buffer, so that a byte
// written past the field shows too.
struct TextOutcome {
    // ToText is given 40 of the 64 bytes; the other 24 lie behind its span and take part in the
    // comparison.
    Status Code;
    std::array<std::uint8_t, 64> Bytes{};
    friend bool operator==(const TextOutcome&, const TextOutcome&) = default;
};

// The conversion is a template argument, so both paths run through the same body with the same
// prefilled buffer and can differ only by what they do themselves.
template <auto ToText>
TextOutcome TextOf(std::uint64_t x, int decimals, int width, TextVariant variant) {
    TextOutcome o;
    // Equal fill on both sides makes untouched bytes compare equal and a stray write by one path
    // show up.
    o.Bytes.fill(0xA5);
    ToText(RealOf(x), decimals, width, std::span<std::uint8_t>(o.Bytes.data(), 40), variant, o.Code);
    return o;
}

std::ostream& operator<<(std::ostream& out, const TextOutcome& o) {
    out << "status " << LibraryStatus(o.Code) << " \"";
    // The loop is bounded by the array, because a refused call may leave no zero byte to stop at.
    for (const std::uint8_t b : o.Bytes) {
        if (b == 0) break;
        out << static_cast<char>(b);
    }
    return out << "\"";
}

// Fields where the rounding carries through the kept digits, where the value lies at or just
// inside the decimals, where all 14 digits are shown, and where the integer digits overflow.
TEST(WordText, HardCasesGiveTheReferenceText) {
    // BC50000000000000 is 0.00005 and rounds up at the fourth decimal, while BB50000000000000, ten
    // times smaller, does not. 999999.99999999 without decimals rounds to 1000000, whose seven
    // digits exceed width 6, so the field shows 0; 999999.5 with width 7 still fits. With width 7
    // and two decimals, five places remain for six integer digits, and again zero is written.
    const struct {
        const char* X;
        int Decimals;
        int Width;
        const char* Text;
    } cases[] = {
        {"C099995000000000", 4, 10, "      1.0000"},
        {"3F00005000000000", 4, 10, "     -1.0000"},
        {"C099994999999999", 4, 10, "      0.9999"},
        {"BC50000000000000", 4, 10, "      0.0001"},
        {"4350000000000000", 4, 10, "     -0.0001"},
        {"BC49999999999999", 4, 10, "      0.0000"},
        {"BB50000000000000", 4, 10, "      0.0000"},
        {"CE12345678901234", 2, 20, "     12345678901234.00"},
        {"4C87654330000000", 20, 24, "   -0.00000000000001234567"},
        {"C699999999999999", 0, 6, "      0"},
        {"C699999950000000", 0, 7, " 1000000"},
        {"C699999999999999", 2, 7, "     0.00"},
    };
    for (const auto& c : cases) {
        const TextOutcome fast = TextOf<DecToText>(WordOf(Hex(c.X)), c.Decimals, c.Width, TextVariant::LeadingZero);
        // This compares the status and all 64 bytes, the expected text below just the characters
        // up to the terminator.
        EXPECT_EQ(fast, TextOf<DecToTextLiteral>(WordOf(Hex(c.X)), c.Decimals, c.Width, TextVariant::LeadingZero)) << c.X;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(fast.Bytes.data())), c.Text) << c.X;
    }
}

TEST(WordText, RandomCanonicalRealsGiveTheReferenceText) {
    std::mt19937_64 random(81);
    for (int n = 0; n < 200'000; ++n) {
        const std::uint64_t x = test::RandomCanonicalWord(random, -22, 22);
        // At most 17 decimals and width 36 are drawn. With sign, point and terminator that is 39
        // bytes, so the span of 40 is never the reason for a refusal.
        const int decimals = static_cast<int>(random() % 18);
        // The second draw may be 0, which leaves no place before the point; with LeadingZero both
        // paths must then refuse alike and leave the buffer as it was.
        const int width = decimals + static_cast<int>(random() % 20);
        const TextVariant variant = random() % 2 == 0 ? TextVariant::LeadingZero : TextVariant::NoLeadingZero;
        ASSERT_EQ(TextOf<DecToText>(x, decimals, width, variant), TextOf<DecToTextLiteral>(x, decimals, width, variant))
            << "case " << n << ": " << std::hex << x << std::dec << " " << decimals << " " << width;
    }
}

}  // namespace
}  // namespace decreal
