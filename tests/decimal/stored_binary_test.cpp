// The binary form of a stored real against the stored operations through the working form: the
// sum, the difference, the division by a small integer, the product and the sign change, each on
// a table of the cases where alignment, normalisation and range decide the bytes, then on seeded
// random canonical operands over the whole range and at nearby exponents.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <type_traits>
#include <utility>

#include "decimal/add.hpp"
#include "decimal/bcd_words.hpp"
#include "decimal/binary_work.hpp"
#include "decimal/compare.hpp"
#include "decimal/divide.hpp"
#include "decimal/multiply.hpp"
#include "decimal/stored_binary.hpp"
#include "tests/support/canonical_words.hpp"
#include "tests/support/hex.hpp"

namespace decreal {
namespace {

using test::RealOf;
using test::WordOf;

// The result's word and the conditions raised.
struct Outcome {
    std::uint64_t Word = 0;
    // The flags are compared beside the word because the bytes alone can't tell a saturated result
    // from an exact one: FF99999999999999 may be either, and so may zero after an underflow.
    bool Overflow = false;
    bool Underflow = false;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

// Lets GoogleTest print a mismatch as a hexadecimal word, which reads as the exponent byte
// followed by the digits, instead of raw bytes. The stream is set back to decimal for what
// follows.
std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << std::hex << o.Word << std::dec << (o.Overflow ? " overflow" : "") << (o.Underflow ? " underflow" : "");
}

Outcome OutcomeOf(const DecReal& r, const Status& s) {
    // Only these two conditions are carried over. Any other condition in the status is dropped
    // here and would not make a comparison fail.
    return {WordOf(r), s.Has(Condition::Overflow), s.Has(Condition::Underflow)};
}

// A result carried on must be canonical itself: 14 digits with a nonzero first, or the one zero.
bool IsCanonical(const StoredBinary& b) {
    // A zero must equal the default value in every field, so a zero with a sign or a leftover
    // exponent is rejected. Other values need an integer from 10^13 to 10^14 - 1 and an exponent
    // from -64 to 63.
    return b.Digits == 0 ? b == StoredBinary{}
                         : b.Digits >= PowerOfTen(13) && b.Digits < PowerOfTen(14) && b.Exponent >= -64 && b.Exponent <= 63;
}

Outcome OutcomeOf(const StoredBinaryResult& r) {
    // Checked during the conversion, so every binary result that a test turns into an Outcome is
    // tested for canonical form as well. WordOfBinary alone might hide a value that is not
    // canonical, which the next operation in a chain would then receive.
    EXPECT_TRUE(IsCanonical(r.Value)) << r.Value.Negative << " " << r.Value.Exponent << " " << r.Value.Digits;
    return {WordOfBinary(r.Value), r.Raised.Has(Condition::Overflow), r.Raised.Has(Condition::Underflow)};
}

enum class Operation { Sum, Difference, Product };

Outcome Reference(Operation op, std::uint64_t a, std::uint64_t b) {
    DecReal r;
    Status s;
    if (op == Operation::Sum) {
        DecAddLiteral(RealOf(a), RealOf(b), r, s);
    } else if (op == Operation::Difference) {
        // The reference has no subtraction of its own here: the difference is a plus the negated
        // b, so SubtractStoredBinary is held to the bytes and flags of that sum.
        DecReal negated;
        DecNegate(RealOf(b), negated);
        DecAddLiteral(RealOf(a), negated, r, s);
    } else {
        DecMultiplyLiteral(DecLength, RealOf(a), RealOf(b), r, s);
    }
    return OutcomeOf(r, s);
}

// Takes the same words as Reference but converts them first, so a comparison covers the conversion
// both ways as well as the arithmetic.
Outcome Binary(Operation op, std::uint64_t a, std::uint64_t b) {
    const StoredBinary x = BinaryOfWord(a);
    const StoredBinary y = BinaryOfWord(b);
    if (op == Operation::Sum) return OutcomeOf(AddStoredBinary(x, y));
    if (op == Operation::Difference) return OutcomeOf(SubtractStoredBinary(x, y));
    return OutcomeOf(MultiplyStoredBinary(x, y));
}

std::uint64_t WordOfHex(const char* text) { return WordOf(test::Hex(text)); }

TEST(StoredBinary, WordsComeBackUnchanged) {
    std::mt19937_64 random(16);
    for (int n = 0; n < 100'000; ++n) {
        const std::uint64_t w = test::RandomCanonicalWord(random);
        const StoredBinary b = BinaryOfWord(w);
        ASSERT_EQ(WordOfBinary(b), w) << std::hex << w;
        ASSERT_TRUE(IsCanonical(b));
        // The sign change is checked against DecNegate on the stored bytes. Zero is the delicate
        // case, since it must come back as the one canonical zero without a sign.
        ASSERT_EQ(WordOfBinary(NegateStoredBinary(b)), WordOf([&] {
                      DecReal r;
                      DecNegate(RealOf(w), r);
                      return r;
                  }()));
    }
}

template <int L>
void ExpectUnpackAndPackAsTheWords(std::uint64_t w, std::uint64_t digits16, int exponent, bool negative) {
    // Two checks for one length: unpacking the binary form must equal unpacking the word directly,
    // and packing a working value must give the same value and conditions as packing it to a word
    // and converting that. The packed value is independent of w. A failed ASSERT leaves only this
    // function, so the caller still goes on to the next length.
    const StoredBinary b = BinaryOfWord(w);
    ASSERT_EQ(UnpackStoredBinary<L>(b), BinaryUnpack<L>(w)) << "length " << L << ": " << std::hex << w;
    const BinaryWork v{digits16, exponent};
    const StoredResult packed = BinaryPack<L>(negative, v);
    const StoredBinaryResult p = PackStoredBinary<L>(negative, v);
    ASSERT_EQ(p.Value, BinaryOfWord(packed.Word)) << "length " << L << ": " << digits16 << " e " << exponent;
    ASSERT_EQ(p.Raised, packed.Raised);
}

TEST(StoredBinary, UnpacksAndPacksAtEveryLengthAsTheWords) {
    std::mt19937_64 random(24);
    for (int n = 0; n < 50'000; ++n) {
        const std::uint64_t w = test::RandomCanonicalWord(random);
        // A normalised 16-digit frame, or none, at exponents across and beyond the range.
        const std::uint64_t digits16 = n % 16 == 0 ? 0 : PowerOfTen(15) + random() % (9 * PowerOfTen(15));
        // Gives -70 to 69, six beyond the stored range of -64 to 63 at either end, so packing
        // meets both overflow and underflow. The cast comes before the subtraction because the
        // remainder is unsigned and could not go below zero.
        const int exponent = static_cast<int>(random() % 140) - 70;
        const bool negative = random() % 2 == 0;
        ExpectUnpackAndPackAsTheWords<4>(w, digits16, exponent, negative);
        ExpectUnpackAndPackAsTheWords<5>(w, digits16, exponent, negative);
        ExpectUnpackAndPackAsTheWords<6>(w, digits16, exponent, negative);
        ExpectUnpackAndPackAsTheWords<7>(w, digits16, exponent, negative);
        ExpectUnpackAndPackAsTheWords<8>(w, digits16, exponent, negative);
        ExpectUnpackAndPackAsTheWords<9>(w, digits16, exponent, negative);
    }
}

TEST(StoredBinary, PowersOfTenDivideAsTheDivider) {
    // Random numerators stay within this bound too: the shift below is at least 4, which leaves at
    // most 60 bits, and at most 63, which keeps it valid for a 64-bit value.
    constexpr std::uint64_t top = (std::uint64_t{1} << 60) - 1;
    std::mt19937_64 random(17);
    for (int n = 0; n <= LargestTenDivisor; ++n) {
        const std::uint64_t d = PowerOfTen(n);
        for (std::uint64_t m = 1; m <= 10; ++m) {
            // A quotient that is off by one shows first beside a multiple of the divisor: m x d -
            // 1 must give m - 1 and m x d must give m. The last two numerators do the same near
            // the top, with the largest multiple of d not above top / m.
            for (const std::uint64_t t : {m * d - 1, m * d, m * d + 1, top / m / d * d, top / m / d * d - 1}) {
                ASSERT_EQ(DivideByPowerOfTen(t, n), t / d) << t << " / 10^" << n;
            }
        }
        for (const std::uint64_t t : {std::uint64_t{0}, top, top - 1}) ASSERT_EQ(DivideByPowerOfTen(t, n), t / d);
        for (int k = 0; k < 20'000; ++k) {
            const std::uint64_t t = random() >> (4 + random() % 60);
            ASSERT_EQ(DivideByPowerOfTen(t, n), t / d) << t << " / 10^" << n;
        }
    }
}

// The count must step exactly at the power: 999 has three digits, 1000 has four. Zero is not asked
// for.
TEST(StoredBinary, DigitCountsAtEveryPowerOfTen) {
    EXPECT_EQ(DecimalDigitCount(1), 1);
    for (int n = 1; n <= 18; ++n) {
        EXPECT_EQ(DecimalDigitCount(PowerOfTen(n) - 1), n);
        EXPECT_EQ(DecimalDigitCount(PowerOfTen(n)), n + 1);
    }
}

TEST(StoredBinary, NormalisationAtEveryPowerOfTen) {
    // v's zeros in front of 16 digits, and v x 10^zeros cut to 14, on both sides of each power
    // of ten, where the digit count changes within one bit width.
    const auto expectNormalised = [](std::uint64_t v) {
        // The digits are counted by plain division, independent of any bit-width shortcut. For v =
        // 12345 there are 5, so 11 zeros are expected, and 12345 x 10^11 / 100 gives the fourteen
        // digits 12345000000000. The last two places are cut, not rounded: sixteen nines give
        // fourteen nines.
        int digits = 0;
        for (std::uint64_t u = v; u != 0; u /= 10) ++digits;
        const NormalisedDigits n = NormaliseSixteenDigits(v);
        EXPECT_EQ(n.Zeros, 16 - digits) << v;
        EXPECT_EQ(n.Digits, v * PowerOfTen(16 - digits) / 100) << v;
    };
    expectNormalised(1);
    for (int n = 1; n <= 15; ++n) {
        for (const std::uint64_t v : {PowerOfTen(n) - 1, PowerOfTen(n), PowerOfTen(n) + 1}) expectNormalised(v);
    }
    expectNormalised(PowerOfTen(16) - 1);
    // Every bit width of a 16-digit number, at its ends.
    for (int w = 1; w <= 54; ++w) {
        const std::uint64_t top = std::min((std::uint64_t{1} << w) - 1, PowerOfTen(16) - 1);
        for (const std::uint64_t v : {std::uint64_t{1} << (w - 1), top}) expectNormalised(v);
    }
}

TEST(StoredBinary, HardCasesGiveTheReferenceBytesAndFlags) {
    // The shift is the difference of the first bytes: C1 less B4 is 13, which leaves one of the
    // smaller operand's 14 digits inside the larger's, and from 14 on none, though a borrow can
    // still reach in. The foot of the range is decided after normalising: 8099999999999999 less
    // 8090000000000000 is 0.09999999999999 at exponent -64, whose one leading zero moves it to -65
    // and so to zero.
    const struct {
        Operation Op;
        const char* A;
        const char* B;
        const char* Why;
    } cases[] = {
        {Operation::Sum, "C131415926535897", "3E68584073464103", "x + (-x)"},
        {Operation::Sum, "C199999999999999", "B310000000000000", "a carry through every digit"},
        {Operation::Sum, "FF99999999999999", "F199999999999999", "the carry leaves the range"},
        {Operation::Sum, "FF99999999999999", "FF10000000000000", "the carry at exponent 63"},
        {Operation::Sum, "C112345678901234", "B498765432109876", "shift 13: one digit added"},
        {Operation::Sum, "C112345678901234", "B398765432109876", "shift 14"},
        {Operation::Sum, "C112345678901234", "B198765432109876", "shift 16: the smaller dropped"},
        {Operation::Sum, "C199999999999999", "B499999999999999", "shift 13 of nines: the carry"},
        {Operation::Sum, "C199999999999999", "B399999999999999", "shift 14 of nines"},
        {Operation::Difference, "C110000000000000", "B498765432109876", "shift 13"},
        {Operation::Difference, "C110000000000000", "B398765432109876", "shift 14: the borrow"},
        {Operation::Difference, "C110000000000000", "B298765432109876", "shift 15"},
        {Operation::Difference, "C110000000000000", "B198765432109876", "shift 16: one borrow"},
        {Operation::Difference, "C110000000000000", "B098765432109876", "shift 17: one borrow"},
        {Operation::Difference, "C110000000000000", "AF98765432109876", "shift 18: nothing"},
        {Operation::Difference, "C110000000000000", "AE98765432109876", "shift 19"},
        {Operation::Difference, "C112345678901234", "B210000000000000", "shift 15 of a short smaller"},
        {Operation::Difference, "C110000000000000", "C010000000000000", "shift 1, one zero normalised"},
        {Operation::Difference, "C110000000000000", "C199999999999999", "thirteen zeros normalised"},
        {Operation::Difference, "8010000000000001", "8010000000000000", "normalised below -64: zero"},
        {Operation::Difference, "8110000000000001", "8110000000000000", "thirteen zeros from -63: below the range"},
        {Operation::Difference, "8012345678901234", "8012345678901233", "at -64, below the range"},
        {Operation::Difference, "8099999999999999", "8090000000000000", "at -64, one zero: -65"},
        {Operation::Difference, "FF10000000000000", "0066666666666667", "large minus negative: overflow"},
        {Operation::Sum, "3E90000000000000", "3E80000000000000", "two negatives"},
        {Operation::Sum, "8000000000000000", "3E90000000000000", "zero and a negative"},
        {Operation::Sum, "8000000000000000", "8000000000000000", "zeros"},
        {Operation::Difference, "8000000000000000", "8010000000000000", "zero less the smallest"},
        {Operation::Product, "FF99999999999999", "FF99999999999999", "above the range"},
        {Operation::Product, "8010000000000000", "8010000000000000", "below the range"},
        {Operation::Product, "A010000000000000", "E010000000000000", "at exponent -64"},
        {Operation::Product, "A099999999999999", "E010000000000000", "just above -64"},
        {Operation::Product, "C099999999999999", "C110000000000001", "just below 1"},
        {Operation::Product, "C199999999999999", "C199999999999999", "rounding carries"},
        {Operation::Product, "3E90000000000000", "C131415926535897", "a negative"},
        {Operation::Product, "C112500000000000", "C110000000000001", "the rounding pair exactly 50"},
        {Operation::Product, "C112499999999999", "C110000000000001", "the rounding pair just below 50"},
        {Operation::Product, "C199999999999999", "C110000000000001", "no digit lacking, rounded up"},
    };
    for (const auto& c : cases) {
        const std::uint64_t a = WordOfHex(c.A);
        const std::uint64_t b = WordOfHex(c.B);
        // The two routes are compared on canonical operands only, so a mistyped table entry stops
        // the test here instead of appearing as a difference in the arithmetic.
        ASSERT_TRUE(IsCanonicalWord(a) && IsCanonicalWord(b)) << c.A << " " << c.B;
        EXPECT_EQ(Binary(c.Op, a, b), Reference(c.Op, a, b)) << c.A << " " << c.B << ": " << c.Why;
    }
}

TEST(StoredBinary, RandomOperandsGiveTheReferenceBytesAndFlags) {
    // One generator runs on through all three operations, so each gets operands of its own, and
    // the fixed seed makes a failure repeatable. The message prints the operation as its enum
    // number and both words in hexadecimal, ready to be added to the table above.
    std::mt19937_64 random(18);
    for (const Operation op : {Operation::Sum, Operation::Difference, Operation::Product}) {
        for (int n = 0; n < 300'000; ++n) {
            const std::uint64_t a = test::RandomCanonicalWord(random);
            // Half at exponents within 20 of a's, where the digits meet.
            const int e = test::ExponentOf(a);
            const std::uint64_t b =
                n % 2 == 0 ? test::RandomCanonicalWord(random) : test::RandomCanonicalWord(random, e - 20, e + 20);
            ASSERT_EQ(Binary(op, a, b), Reference(op, a, b)) << static_cast<int>(op) << ": " << std::hex << a << " " << b;
        }
    }
}

Outcome ReferenceQuotient(std::uint64_t x, int d) {
    // The literal division works in place, so r is the dividend before the call and the quotient
    // after it.
    DecReal r = RealOf(x);
    Status s;
    DecDivideBySmallIntLiteral(DecLength, d, r, s);
    return OutcomeOf(r, s);
}

TEST(StoredBinary, DoublingIsTheSumWithItself) {
    // Zero, digits that gain one when doubled and digits just below, both signs, at the top of the
    // range (saturated, Overflow) and at its foot.
    const char* const hard[] = {"8000000000000000", "C150000000000000", "C149999999999999",
                                "3E50000000000000", "3E50000000000001", "FF50000000000000",
                                "FF49999999999999", "0000000000000001", "8010000000000000"};
    // Doubling 50000000000000 gives a fifteenth digit and raises the exponent, while
    // 49999999999999 becomes 99999999999998 and does not. At exponent 63 that is the line between
    // overflow and a result that fits. In the negative entries the complement turns this round:
    // 3E50000000000001 has the magnitude 4.9999999999999.
    for (const char* h : hard) {
        ASSERT_TRUE(IsCanonicalWord(WordOfHex(h))) << h;
        const StoredBinary x = BinaryOfWord(WordOfHex(h));
        EXPECT_EQ(OutcomeOf(DoubleStoredBinary(x)), OutcomeOf(AddStoredBinary(x, x))) << h;
    }
    std::mt19937_64 random(21);
    for (int n = 0; n < 100'000; ++n) {
        const std::uint64_t w = test::RandomCanonicalWord(random);
        const StoredBinary x = BinaryOfWord(w);
        ASSERT_EQ(OutcomeOf(DoubleStoredBinary(x)), OutcomeOf(AddStoredBinary(x, x))) << std::hex << w;
    }
}

// The quotient by a divisor known at compile time against the reference's by the same divisor, for
// every divisor: its factors ten, the alignment below d x 10^14 and both cuts, at the foot and the
// top of the range and with the extreme digits; and the value as a chain reads it (a zero is the
// canonical zero).
template <int First, int... D>
void ExpectConstantDivisorsAsReference(std::integer_sequence<int, D...> /*divisors*/) {
    static constexpr const char* hard[] = {"8010000000000000", "8099999999999999", "8110000000000000", "C110000000000000",
                                           "C199999999999999", "3E90000000000000", "FF99999999999999", "0000000000000001",
                                           "8000000000000000", "C112345678901234"};
    std::mt19937_64 random(20);
    // The divisor arrives as the type of the argument, which lets the lambda be called in the
    // ordinary way and still use Divisor as a template argument. The generator is captured by
    // reference and runs on, so each divisor gets different random operands.
    const auto expectSame = [&]<int Divisor>(std::integral_constant<int, Divisor>) {
        const auto expectReference = [](std::uint64_t w) {
            const StoredBinary q = DivideStoredBinaryByConstant<Divisor>(BinaryOfWord(w));
            // Going through the stored word and back must not change the quotient. A zero that
            // kept a sign or an exponent would come back as the canonical zero and fail here, even
            // though its word might look right.
            EXPECT_EQ(q, BinaryOfWord(WordOfBinary(q))) << std::hex << w << std::dec << " / " << Divisor;
            // The quotient by a constant comes back without a status. Wrapping it with no
            // conditions therefore also demands that the reference raised neither flag, even where
            // the quotient falls below the range: 8010000000000000 / 2 becomes a quiet zero.
            EXPECT_EQ(OutcomeOf(StoredBinaryResult{q}), ReferenceQuotient(w, Divisor))
                << std::hex << w << std::dec << " / " << Divisor;
        };
        for (const char* x : hard) expectReference(WordOfHex(x));
        // Stopping at the first failure keeps one fault from printing hundreds of messages for
        // each divisor. HasFailure covers the whole test, so after a failure the remaining
        // divisors run only the table.
        for (int n = 0; n < 400 && !::testing::Test::HasFailure(); ++n) {
            // A quarter of the operands have exponents from -64 to -56. A divisor up to 655 lowers
            // the exponent by at most 3, so operands spread over the whole range would seldom
            // reach the foot, where quotients turn into zero.
            expectReference(n % 4 == 0 ? test::RandomCanonicalWord(random, -64, -56) : test::RandomCanonicalWord(random));
        }
    };
    (expectSame(std::integral_constant<int, First + D>{}), ...);
}

TEST(StoredBinary, SmallDivisionsGiveTheReferenceBytes) {
    // In five runs of 131, each fold within what every compiler nests.
    static_assert(LargestSmallDivisor == 5 * 131);
    // Each sequence counts from 0 to 130 and is added to First, so the runs cover 1 to 131, 132 to
    // 262 and so on up to 655 without gap or overlap. A new LargestSmallDivisor breaks the
    // assertion above, and these starting values must then be worked out again.
    ExpectConstantDivisorsAsReference<1>(std::make_integer_sequence<int, 131>{});
    ExpectConstantDivisorsAsReference<132>(std::make_integer_sequence<int, 131>{});
    ExpectConstantDivisorsAsReference<263>(std::make_integer_sequence<int, 131>{});
    ExpectConstantDivisorsAsReference<394>(std::make_integer_sequence<int, 131>{});
    ExpectConstantDivisorsAsReference<525>(std::make_integer_sequence<int, 131>{});
}

}  // namespace
}  // namespace decreal
