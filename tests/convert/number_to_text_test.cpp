// Writing fixed-point text: layout, rounding half away from zero, the two variants, and the
// fields that are refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "convert/number_to_text.hpp"
#include "decimal/constants.hpp"
#include "tests/support/hex.hpp"
#include "tests/support/status.hpp"

namespace decreal {
namespace {

using test::Hex;

// Runs DecToText on a buffer prefilled with a guard byte and compares the status and the text left
// behind with expected pairs. Format makes each call and returns a Written, which the three tests
// compare whole or by its status. One test goes through a table of hand-picked cases in both
// variants, one builds its expected text digit by digit, and one probes the limits on decimals,
// width and output size. The guard shows whether a failing call wrote a text or left the buffer
// alone, so its value must not be a character that the formatter writes.
constexpr std::uint8_t Guard = 0xA5;
// The size limits tested below are worked out from 256, for example width 253 with decimals, so
// changing this means changing those widths too.
constexpr std::size_t BufferBytes = 256;

// What one call left: its status and the text up to the zero byte, or "(untouched)".
struct Written {
    int Result = 0;  // the library's status
    std::string Text;
    friend bool operator==(const Written&, const Written&) = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show both sides of a failed
// comparison.
void PrintTo(const Written& w, std::ostream* os) { *os << "status " << w.Result << " \"" << w.Text << "\""; }

// Stands for a buffer whose first byte is still the guard. It cannot be mistaken for formatted
// text, which holds only blanks, a sign, digits and a point.
const std::string Untouched = "(untouched)";

// bytes is the size the library is told it has; it must not exceed BufferBytes, since the span is
// taken from a buffer of fixed size.
Written Format(const DecReal& x, int d, int w, TextVariant variant, std::size_t bytes = BufferBytes) {
    std::array<std::uint8_t, BufferBytes + 1> buffer{};
    buffer.fill(Guard);
    Written out;
    out.Result = test::StatusOf(DecToText, x, d, w, std::span<std::uint8_t>(buffer.data(), bytes), variant);
    // Tested before the text is read, because a buffer left alone holds no zero byte where the
    // text would end. The first byte alone decides.
    if (buffer[0] == Guard) {
        out.Text = Untouched;
        return out;
    }
    // The bound on k keeps the read inside the span even if no zero byte was written.
    for (std::size_t k = 0; k < bytes && buffer[k] != 0; ++k) out.Text += static_cast<char>(buffer[k]);
    return out;
}

constexpr int Ok = 0;
// Covers both kinds of failure: a field refused before anything is written, and a number too large
// for its field, which leaves a text. Only the Text member tells them apart.
constexpr int Failed = 1;

struct FormatCase {
    DecReal X;
    int D;
    // Counts the integer positions and the decimals, but neither the sign position nor the point.
    // W - D integer positions remain, the P of the notes, and the text has W + 2 characters, or W
    // + 1 when D is 0.
    int W;
    Written LeadingZero;
    Written NoLeadingZero;
    const char* Why;
};

TEST(DecToText, LaysOutAndRoundsInBothVariants) {
    // A positive word starts with C0 plus the exponent e of 0.ddd x 10^e, so C1314159 is 0.314159
    // x 10. A negative word is the complement: FF - C1 = 3E, and the digits 314159 become 685841.
    // Where a number does not fit, the expected text is that of zero in the same field: 1234 in
    // three positions leaves "   0", or blanks alone without the leading zero. "(untouched)" marks
    // fields with no room even for that zero.
    const FormatCase cases[] = {
        {Hex("C131415900000000"), 2, 6, {Ok, "    3.14"}, {Ok, "    3.14"}, "3.14159"},
        {Hex("3E68584100000000"), 2, 6, {Ok, "   -3.14"}, {Ok, "   -3.14"}, "-3.14159"},
        {Hex("C050000000000000"), 2, 6, {Ok, "    0.50"}, {Ok, "     .50"}, "0.5: the units position"},
        {Hex("3F50000000000000"), 2, 6, {Ok, "   -0.50"}, {Ok, "    -.50"}, "-0.5: the minus sign's place"},
        {DecZero, 2, 6, {Ok, "    0.00"}, {Ok, "     .00"}, "zero is the layout"},
        {DecZero, 0, 6, {Ok, "      0"}, {Ok, "       "}, "zero without decimals: blanks only"},
        {Hex("4160000000000000"), 2, 6, {Ok, "    0.00"}, {Ok, "     .00"}, "-0.004 rounds to zero, no sign"},
        {Hex("4150000000000000"), 2, 6, {Ok, "   -0.01"}, {Ok, "    -.01"}, "-0.005: half away from zero"},
        {Hex("BF50000000000000"), 1, 4, {Ok, "   0.1"}, {Ok, "    .1"}, "0.05"},
        {Hex("BD90000000000000"), 2, 5, {Ok, "   0.00"}, {Ok, "    .00"}, "0.0009 lies below half a unit"},
        {Hex("BE90000000000000"), 2, 5, {Ok, "   0.01"}, {Ok, "    .01"}, "0.009 rounds up into the decimals"},
        {Hex("C199950000000000"), 2, 6, {Ok, "   10.00"}, {Ok, "   10.00"}, "9.995: the carry adds a digit"},
        {Hex("C115000000000000"), 0, 1, {Ok, " 2"}, {Ok, " 2"}, "1.5"},
        {Hex("C060000000000000"), 0, 2, {Ok, "  1"}, {Ok, "  1"}, "0.6 rounds to an integer digit"},
        {Hex("3F40000000000000"), 0, 2, {Ok, " -1"}, {Ok, " -1"}, "-0.6"},
        {Hex("C312300000000000"), 0, 3, {Ok, " 123"}, {Ok, " 123"}, "123"},
        {Hex("3C87700000000000"), 0, 3, {Ok, "-123"}, {Ok, "-123"}, "-123: the sign position"},
        {Hex("C412340000000000"), 0, 3, {Failed, "   0"}, {Failed, "    "}, "1234: too many digits"},
        {Hex("C299500000000000"), 0, 2, {Failed, "  0"}, {Failed, "   "}, "99.5 rounds to 100"},
        {Hex("C299500000000000"), 0, 3, {Ok, " 100"}, {Ok, " 100"}, "99.5 in three positions"},
        {Hex("C150000000000000"), 3, 3, {Failed, Untouched}, {Failed, " .000"}, "5 with P = 0"},
        {Hex("C150000000000000"), 3, 4, {Ok, " 5.000"}, {Ok, " 5.000"}, "5"},
        {Hex("3F50000000000000"), 1, 1, {Failed, Untouched}, {Ok, "-.5"}, "-0.5 with P = 0"},
        {Hex("C050000000000000"), 0, 0, {Failed, Untouched}, {Failed, " "}, "0.5 with no position rounds to 1"},
        {Hex("D510000000000000"),
         2,
         30,
         {Ok, "        1" + std::string(20, '0') + ".00"},
         {Ok, "        1" + std::string(20, '0') + ".00"},
         "1E20: zeros beyond the stored digits"},
        {Hex("C112345678901234"),
         20,
         22,
         {Ok, "  1.2345678901234" + std::string(7, '0')},
         {Ok, "  1.2345678901234" + std::string(7, '0')},
         "more places than digits"},
        {Hex("C050000000000000"),
         130,
         135,
         {Ok, "     0.5" + std::string(129, '0')},
         {Ok, "      .5" + std::string(129, '0')},
         "130 decimals pass the 80-digit area"},
        {Hex("C099000000000000"), 1, 3, {Ok, "  1.0"}, {Ok, "  1.0"}, "0.99: the carry reaches the units"},
        {Hex("C099500000000000"), 2, 3, {Ok, " 1.00"}, {Ok, " 1.00"}, "0.995: the carry appends a zero"},
        {Hex("C012349000000000"), 4, 5, {Ok, " 0.1235"}, {Ok, "  .1235"}, "a 9 rounds the digit before it"},
        {Hex("C050000000000000"), 0, 1, {Ok, " 1"}, {Ok, " 1"}, "0.5 rounds to 1 from an empty string"},
        {Hex("3F50000000000000"), 0, 1, {Ok, "-1"}, {Ok, "-1"}, "-0.5 rounds to -1"},
        {Hex("BF50000000000000"), 0, 3, {Ok, "   0"}, {Ok, "    "}, "0.05 far below half a unit"},
        {Hex("8010000000000000"),
         65,
         66,
         {Ok, " 0." + std::string(64, '0') + "1"},
         {Ok, "  ." + std::string(64, '0') + "1"},
         "1E-65, the smallest magnitude"},
        {Hex("7F90000000000000"),
         64,
         66,
         {Ok, "  0." + std::string(64, '0')},
         {Ok, "   ." + std::string(64, '0')},
         "-1E-65 rounds to zero"},
        {DecLargest,
         0,
         63,
         {Ok, " 99999999999999" + std::string(49, '0')},
         {Ok, " 99999999999999" + std::string(49, '0')},
         "the largest magnitude"},
        {DecMostNegative,
         2,
         65,
         {Ok, "-99999999999999" + std::string(49, '0') + ".00"},
         {Ok, "-99999999999999" + std::string(49, '0') + ".00"},
         "the most negative, in the sign position"},
        {DecLargest, 0, 62, {Failed, std::string(62, ' ') + "0"}, {Failed, std::string(63, ' ')}, "one position short"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(Format(c.X, c.D, c.W, TextVariant::LeadingZero), c.LeadingZero) << c.Why;
        EXPECT_EQ(Format(c.X, c.D, c.W, TextVariant::NoLeadingZero), c.NoLeadingZero) << c.Why;
    }
}

// 0.12345678901234 x 10^e with every digit shown: every count of integer digits and of decimals
// that the 14 digits split into, each against the digits written out one by one.
TEST(DecToText, WritesEveryCountOfStoredDigits) {
    const std::string digits = "12345678901234";
    for (int e = -3; e <= 14; ++e) {
        DecReal x = Hex("C012345678901234");
        // Replaces only the exponent byte, so the 14 digits stay the same while the point moves: e
        // = 1 gives 1.2345678901234 and e = -3 gives 0.00012345678901234.
        x.Bytes[0] = static_cast<std::uint8_t>(0xC0 + e);
        // 14 - e decimals are just enough to show the last stored digit; the three larger counts
        // add one to three zeros after it.
        for (int d = 14 - e; d <= 17 - e; ++d) {
            if (d < 0) continue;
            // Every digit is kept: the integer digits, the point, the decimals and zeros after them.
            const int integers = e > 0 ? e : 0;
            std::string expected = integers > 0 ? digits.substr(0, static_cast<std::size_t>(integers)) : "0";
            if (d > 0) {
                // A negative e puts -e zeros between the point and the first digit: three for e =
                // -3.
                std::string fraction(static_cast<std::size_t>(-std::min(e, 0)), '0');
                fraction += digits.substr(static_cast<std::size_t>(integers));
                // Only ever lengthens the text: it holds 14 - e decimals by now and d is at least
                // that, so no digit is cut.
                fraction.resize(static_cast<std::size_t>(d), '0');
                expected += "." + fraction;
            }
            // Leaves two integer positions more than the digits need, so that the padding is
            // checked as well.
            const int width = integers + d + 2;
            // The text has width + 2 characters with a point and width + 1 without. For e = 1 and
            // d = 13 the width is 16, the length 18, and the 15 characters of 1.2345678901234 get
            // three blanks in front.
            expected = std::string(static_cast<std::size_t>(width + (d > 0 ? 2 : 1)) - expected.size(), ' ') + expected;
            EXPECT_EQ(Format(x, d, width, TextVariant::LeadingZero), (Written{Ok, expected})) << e << " " << d;
        }
    }
}

// The output must hold the text and its zero byte: w + 3 bytes with decimals, w + 2 without. Each
// limit is tested on both sides, and a refused field must leave the buffer as it was.
TEST(DecToText, RefusesFieldsThatHaveNoSoundTextOrDoNotFitTheOutput) {
    const DecReal x = Hex("C131415900000000");
    // Both variants share each expected text because 3.14159 has a nonzero units digit; they would
    // differ only for a number that shows no integer digit.
    for (const TextVariant v : {TextVariant::LeadingZero, TextVariant::NoLeadingZero}) {
        EXPECT_EQ(Format(x, -1, 6, v), (Written{Failed, Untouched})) << "negative decimals";
        EXPECT_EQ(Format(x, -32768, 0, v), (Written{Failed, Untouched})) << "the most negative decimals";
        EXPECT_EQ(Format(x, 0, -1, v), (Written{Failed, Untouched})) << "negative width";
        EXPECT_EQ(Format(x, 1, -32768, v), (Written{Failed, Untouched})) << "a width that would wrap 16 bits";
        EXPECT_EQ(Format(x, 2, 254, v), (Written{Failed, Untouched})) << "257 bytes in 256";
        // Only the status is compared at the 256-byte limit, which spares writing out a text of
        // 255 characters.
        EXPECT_EQ(Format(x, 2, 253, v).Result, Ok) << "256 bytes in 256";
        EXPECT_EQ(Format(x, 0, 255, v).Result, Failed) << "without decimals: 257 bytes";
        EXPECT_EQ(Format(x, 0, 254, v).Result, Ok) << "without decimals: 256 bytes";
        EXPECT_EQ(Format(x, 2, 6, v, 8), (Written{Failed, Untouched})) << "the output one byte short";
        EXPECT_EQ(Format(x, 2, 6, v, 9), (Written{Ok, "    3.14"})) << "exactly w + 3 bytes";
        EXPECT_EQ(Format(x, 0, 6, v, 8), (Written{Ok, "      3"})) << "exactly w + 2 bytes without decimals";
        EXPECT_EQ(Format(x, 0, 6, v, 7), (Written{Failed, Untouched})) << "w + 1 bytes without decimals";
    }
}

}  // namespace
}  // namespace decreal
