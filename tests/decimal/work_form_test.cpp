// The working form's primitives, where a table of cases shows faults the operations would hide.

#include <gtest/gtest.h>

#include "decimal/constants.hpp"
#include "decimal/work_form.hpp"
#include "tests/support/hex.hpp"
#include "tests/support/status.hpp"

namespace decreal {
namespace {

using test::Hex;
using test::Work;

// Unpack undoes the complement: 3E 90 .. is read as C1 10 .., so the exponent is 0xC1 - 0xC0 = 1
// and the mantissa 10 00 .., with the sign kept apart.
TEST(Unpack, NegativeOperandGivesItsMagnitudeAndSign) {
    WorkReal w;
    Unpack(9, Hex("3E 90 00 00 00 00 00 00"), w);
    EXPECT_EQ(w.Exponent, 1);
    EXPECT_EQ(w, Work(1, "10 00 00 00 00 00 00 00", SignNegative));
}

// Length 4 keeps the exponent byte and three mantissa bytes. The first operand is cut to 3F 87 65
// 43, whose complement ends in 100 - 43 = 57, one unit above the 56 that the positive number of
// the same digits gives. Cutting after the complement would give 56 for both.
TEST(Unpack, BelowLengthEightANegativeOperandIsCutBeforeItsComplementIsUndone) {
    WorkReal w;
    Unpack(4, Hex("3F87654321100000"), w);  // -0.123456789
    EXPECT_EQ(w, Work(0, "12 34 57", SignNegative));
    Unpack(4, Hex("C012345678900000"), w);  // 0.123456789
    EXPECT_EQ(w, Work(0, "12 34 56"));
    Unpack(4, Hex("3E00000000000001"), w);  // -9.9999999999999: the unit carries out of 99 99 99
    EXPECT_EQ(w, Work(1, "", SignNegative));
}

TEST(PackUnpack, RoundTripIsExactAtLengthsEightAndNine) {
    const DecReal values[] = {Hex("C110000000000000"), Hex("3E90000000000000"), Hex("8000000000000000"),
                              Hex("FF99999999999999"), Hex("8010000000000000"), Hex("7F90000000000000"),
                              Hex("0000000000000001"), Hex("C312345000000000"), Hex("4190000000000000")};
    for (const int length : {8, 9}) {
        for (const DecReal& x : values) {
            WorkReal w;
            Unpack(length, x, w);
            DecReal back;
            // The conditions that Raised returns are left aside here; only the bytes have to come
            // back unchanged.
            test::Raised(Pack, length, w, back);
            EXPECT_EQ(back, x) << "length " << length;
        }
    }
}

// Too small an exponent gives zero without raising a condition. -64 is the last that fits, stored
// as 0xC0 - 64 = 0x80. A zero mantissa loses its exponent and its sign.
TEST(Pack, ExponentsBelowTheRangeAndZeroMantissasGiveTheCanonicalZero) {
    DecReal r;
    EXPECT_EQ(test::Raised(Pack, DecLength, Work(-65, "10"), r), Status{});
    EXPECT_EQ(r, DecZero);
    EXPECT_EQ(test::Raised(Pack, DecLength, Work(-64, "10"), r), Status{});
    EXPECT_EQ(r, Hex("8010000000000000"));
    EXPECT_EQ(test::Raised(Pack, DecLength, Work(5, "", SignNegative), r), Status{});
    EXPECT_EQ(r, DecZero) << "never a negative zero";
}

// 0xC0 + 64 no longer fits in a byte, so the result becomes the largest number of the operand's
// sign, however far the exponent lies above 63.
TEST(Pack, AnExponentAboveTheRangeSaturatesAndRaisesOverflow) {
    DecReal r;
    EXPECT_EQ(test::Raised(Pack, DecLength, Work(64, "10"), r), Status{Condition::Overflow});
    EXPECT_EQ(r, DecLargest);
    EXPECT_EQ(test::Raised(Pack, DecLength, Work(200, "55", SignNegative), r), Status{Condition::Overflow});
    EXPECT_EQ(r, DecMostNegative);
}

// The eighth mantissa byte only decides: 50 or more adds one to the seventh, and it stays as it
// was. Seven bytes of 99 carry out into 10 00 .. with the exponent one higher; 39 becomes 40
// because the bytes are decimal.
TEST(RoundWork, DecidesOnTheLastByteAndCarriesIntoTheExponent) {
    WorkReal w = Work(0, "99 99 99 99 99 99 99 50");
    RoundWork(w, 9);
    EXPECT_EQ(w, Work(1, "10 00 00 00 00 00 00 50"));
    w = Work(0, "99 99 99 99 99 99 99 49");
    RoundWork(w, 9);
    EXPECT_EQ(w, Work(0, "99 99 99 99 99 99 99 49"));
    w = Work(3, "12 34 56 78 90 12 39 77");
    RoundWork(w, 9);
    EXPECT_EQ(w, Work(3, "12 34 56 78 90 12 40 77"));
}

struct NormaliseCase {
    WorkReal In;
    int Bytes;
    WorkReal Out;
    const char* Why;
};

TEST(Normalise, ShiftsOutLeadingZerosOrGivesTheNormalisedZero) {
    // A zero byte takes two off the exponent and a zero digit one: 00 00 01 23 at 5 goes to 1,
    // then to 12 30 at 0. From -127 a byte move would reach -129, below the working form's -128,
    // so the result is zero.
    const NormaliseCase cases[] = {
        {Work(5, "00 00 01 23 00 00 00 00"), 9, Work(0, "12 30 00 00 00 00 00 00"), "bytes then a digit"},
        {Work(0, "01 23"), 9, Work(-1, "12 30"), "one digit"},
        {Work(7, ""), 9, Work(-128, ""), "zero mantissa"},
        {Work(-126, "00 10"), 9, Work(-128, "10"), "one byte move to the bottom"},
        {Work(-127, "00 10"), 9, Work(-128, ""), "a byte move below the range"},
        {Work(-128, "01"), 9, Work(-128, ""), "a digit shift below the range"},
        {Work(-127, "01"), 9, Work(-128, "10"), "a digit shift to the bottom"},
        {Work(2, "00 00 00 05"), 5, Work(-5, "50"), "only the bytes counted"},
    };
    for (const auto& c : cases) {
        WorkReal w = c.In;
        Normalise(w, c.Bytes);
        EXPECT_EQ(w, c.Out) << c.Why;
    }
}

// Byte 0 is inverted and the digits are taken from a power of ten. Zeros at the end stay zero; the
// last nonzero byte is taken from 100 and those before it from 99, so 00 .. 01 becomes 99 .. 99.
TEST(ComplementInPlace, IsItsOwnInverseAndBorrowsAcrossZeroBytes) {
    DecReal x = Hex("C1 10 00 00 00 00 00 00");
    ComplementInPlace(x);
    EXPECT_EQ(x, Hex("3E 90 00 00 00 00 00 00"));
    ComplementInPlace(x);
    EXPECT_EQ(x, Hex("C1 10 00 00 00 00 00 00"));
    x = Hex("C0 00 00 00 00 00 00 01");
    ComplementInPlace(x);
    EXPECT_EQ(x, Hex("3F 99 99 99 99 99 99 99"));
}

// Zero means 80 followed by zeros within the bytes counted, so a nonzero fifth or later byte
// doesn't matter at length 4 but does for the whole number.
TEST(DecIsZero, LooksAtTheGivenBytesOnly) {
    EXPECT_TRUE(DecIsZero(DecZero));
    EXPECT_FALSE(DecIsZero(Hex("C100000000000000"))) << "a zero mantissa with another byte 0";
    EXPECT_FALSE(DecIsZero(Hex("8010000000000000")));
    const DecReal x = Hex("8000000000000099");
    EXPECT_TRUE(DecIsZero(x.Bytes.data(), 4));
    EXPECT_FALSE(DecIsZero(x));
}

}  // namespace
}  // namespace decreal
