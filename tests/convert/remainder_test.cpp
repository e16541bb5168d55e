// The remainder in integers against the remainder step by step through the stored operations: a
// table of the cases where rounding the operands, an exact or nearly exact quotient, the signs or
// the range decide which path is taken and what it gives; seeded random operands of the sizes
// the integer path takes and of every size; and the bound on the division's error that the
// integer path rests on, checked exactly on the quotients themselves.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "convert/remainder.hpp"
#include "convert/text_to_number.hpp"
#include "decimal/divide.hpp"
#include "decimal/stored_binary.hpp"
#include "tests/support/canonical_words.hpp"
#include "tests/support/hex.hpp"

namespace decreal {
namespace {

using test::RealOf;
using test::WordOf;

DecReal FromText(const std::string& text) {
    DecReal r;
    Status status;
    DecFromText({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, r, status);
    EXPECT_EQ(status, Status{}) << text;
    return r;
}

// The result, whether it was written, and the conditions raised.
struct Outcome {
    bool Written = false;
    DecReal Result;
    Status Code;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

Outcome OutcomeOf(void (*op)(const DecReal&, const DecReal&, DecReal&, Status&), const DecReal& a, const DecReal& b) {
    Outcome o;
    o.Result = test::Hex("5A5A5A5A5A5A5A5A");
    op(a, b, o.Result, o.Code);
    o.Written = !(o.Result == test::Hex("5A5A5A5A5A5A5A5A"));
    return o;
}

TEST(IntegerRemainder, HardCasesGiveTheStepByStepBytes) {
    const struct {
        const char* A;
        const char* B;
        const char* Result;  // nullptr: refused
        bool Integer;        // taken in integers, not by the stored steps
        const char* Why;
    } cases[] = {
        {"7", "3", "1", true, "both positive"},
        {"-7", "3", "-1", true, "the dividend's sign"},
        {"7", "-3", "1", true, "the divisor's sign does not count"},
        {"-7", "-3", "-1", true, "both negative"},
        {"3", "7", "3", true, "a dividend below the divisor"},
        {"7.5", "2.5", "2", true, "8 by 3: halves rounded away from zero"},
        {"-7.5", "2.6", "-2", true, "-8 by 3"},
        {"9.5", "3", "1", true, "the rounding carries to 10"},
        {"0.3", "7", "0", true, "a dividend rounding to zero"},
        {"-0.4", "7", "0", true, "a negative one rounding to zero"},
        {"0", "7", "0", true, "zero"},
        {"12", "4", "0", false, "an exact quotient"},
        {"99999999999999", "3", "0", false, "an exact quotient of 14 digits"},
        {"99999999999998", "3", "-1", false, "a quotient rounded up to the next integer"},
        {"99999999999997", "3", "1", false, "one unit of the 14th digit from it"},
        {"12345678901234", "1000", "234", true, "a large dividend far from a multiple"},
        {"12345678901234", "99", "19", true, "a short divisor"},
        {"100000000000000", "7", "2", false, "a dividend of 15 digits"},
        {"100", "100000000000000", "100", false, "a divisor of 15 digits"},
        {"5", "0.4", nullptr, false, "a divisor rounding to zero"},
        {"5", "0", nullptr, false, "a zero divisor"},
    };
    for (const auto& c : cases) {
        const DecReal a = FromText(c.A);
        const DecReal b = FromText(c.B);
        const Outcome o = OutcomeOf(DecRemainder, a, b);
        EXPECT_EQ(o, OutcomeOf(DecRemainderLiteral, a, b)) << c.Why;
        if (c.Result == nullptr) {
            EXPECT_FALSE(o.Written) << c.Why;
            EXPECT_EQ(o.Code, Status{Condition::Refused}) << c.Why;
        } else {
            EXPECT_EQ(o.Result, FromText(c.Result)) << c.Why;
            EXPECT_EQ(o.Code, Status{}) << c.Why;
        }
        StoredBinary r;
        EXPECT_EQ(RemainderStoredBinary(BinaryOfWord(WordOf(a)), BinaryOfWord(WordOf(b)), r), c.Integer) << c.Why;
    }
}

// The canonical word of the integer v (0 < v < 10^14) with a sign.
std::uint64_t WordOfInteger(bool negative, std::uint64_t v) {
    const int digits = DecimalDigitCount(v);
    return WordOfBinary({negative, digits, v * PowerOfTenTable.Of[14 - digits]});
}

TEST(IntegerRemainder, RandomOperandsGiveTheStepByStepBytes) {
    std::mt19937_64 random(171);
    int integer = 0;
    constexpr int count = 300'000;
    for (int n = 0; n < count; ++n) {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        switch (n % 3) {
            case 0:  // the sizes the integer path takes, fractions included
                a = test::RandomCanonicalWord(random, 0, 14);
                b = test::RandomCanonicalWord(random, 1, 8);
                break;
            case 1: {  // a' a multiple of b' or a few units from one
                const std::uint64_t divisor = 1 + random() % PowerOfTen(1 + static_cast<int>(random() % 8));
                const std::uint64_t multiple = divisor * (random() % (PowerOfTen(14) / divisor));
                const std::uint64_t offset = random() % 5;
                const std::uint64_t dividend = random() % 2 == 0 ? multiple + offset : multiple - std::min(multiple, offset);
                if (dividend == 0 || dividend >= PowerOfTen(14)) continue;
                a = WordOfInteger(random() % 2 == 0, dividend);
                b = WordOfInteger(random() % 2 == 0, divisor);
                break;
            }
            default:  // anywhere
                a = test::RandomCanonicalWord(random);
                b = test::RandomCanonicalWord(random);
                break;
        }
        const Outcome fast = OutcomeOf(DecRemainder, RealOf(a), RealOf(b));
        ASSERT_EQ(fast, OutcomeOf(DecRemainderLiteral, RealOf(a), RealOf(b)))
            << "case " << n << ": " << std::hex << a << " " << b;
        StoredBinary r;
        if (RemainderStoredBinary(BinaryOfWord(a), BinaryOfWord(b), r)) ++integer;
    }
    EXPECT_GT(integer, count / 3);
}

#if defined(__SIZEOF_INT128__)
__extension__ using Wide = unsigned __int128;

// |q - x / y| <= 10^-13 x / y for the quotient q the division gives of canonical positive x, y.
// With x = X 10^(ex-14), y = Y 10^(ey-14), q = Q 10^(eq-14) and s = eq - ex + ey (0 or 1):
// |Q Y - X 10^(14-s)| <= X 10^(1-s).
void ExpectWithinBound(std::uint64_t x, std::uint64_t y) {
    DecReal q;
    Status status;
    DecDivide(DecLength, RealOf(x), RealOf(y), q, status);
    const StoredBinary bx = BinaryOfWord(x);
    const StoredBinary by = BinaryOfWord(y);
    const StoredBinary bq = BinaryOfWord(WordOf(q));
    if (bq.Digits == 0 || bq.Exponent >= 63 || status != Status{}) return;  // left the range
    const int s = bq.Exponent - bx.Exponent + by.Exponent;
    ASSERT_TRUE(s == 0 || s == 1) << std::hex << x << " " << y;
    const Wide product = static_cast<Wide>(bq.Digits) * by.Digits;
    const Wide exact = static_cast<Wide>(bx.Digits) * PowerOfTen(14 - s);
    const Wide error = product > exact ? product - exact : exact - product;
    ASSERT_LE(error, static_cast<Wide>(bx.Digits) * PowerOfTen(1 - s)) << std::hex << x << " " << y;
}

TEST(IntegerRemainder, TheQuotientIsWithinOnePartIn10To13) {
    std::mt19937_64 random(172);
    for (int n = 0; n < 300'000; ++n) {
        const std::uint64_t x = MagnitudeWord(test::RandomCanonicalWord(random, -20, 20));
        std::uint64_t y = MagnitudeWord(test::RandomCanonicalWord(random, -20, 20));
        // Divisors whose first four digits put the seed furthest off: 1000, 1001, 9999 and the
        // digits that follow them.
        if (n % 4 == 0) {
            const std::uint64_t leading[] = {0x1000, 0x1001, 0x9999, 0x1999, 0x5000};
            y = (y & 0xFF0000FFFFFFFFFF) | leading[random() % 5] << 40;
        }
        if (x == StoredZero || y == StoredZero) continue;
        ExpectWithinBound(x, y);
    }
}
#endif

}  // namespace
}  // namespace decreal
