// Alignment and the magnitude routines beneath addition and subtraction.

#include <gtest/gtest.h>

#include "decimal/add.hpp"
#include "tests/support/hex.hpp"
#include "tests/support/status.hpp"

namespace decreal {
namespace {

using test::Hex;
using test::Work;

// Digits is the distance of the shift, and Bytes the number of mantissa bytes that take part in
// it.
struct ShiftCase {
    WorkReal In;
    int Digits;
    int Bytes;
    WorkReal Out;
};

// The exponent rises by the full distance even when no digit survives: -64 shifted by 255 gives
// 191 with an empty mantissa.
TEST(ShiftRightDigits, MovesDigitsAndBytesAndLosesWhatPassesTheEnd) {
    const ShiftCase cases[] = {
        {Work(0, "12 34 56"), 1, 3, Work(1, "01 23 45")},
        {Work(0, "12 34 56"), 2, 3, Work(2, "00 12 34")},
        {Work(0, "12 34 56"), 3, 3, Work(3, "00 01 23")},
        {Work(0, "12 34 56"), 6, 3, Work(6, "00 00 00")},
        {Work(-64, "12 34 56"), 255, 3, Work(191, "")},
        {Work(0, "12 34 56 78"), 1, 3, Work(1, "01 23 45 78")},  // byte 4 lies outside the m bytes
    };
    for (const auto& c : cases) {
        WorkReal w = c.In;
        ShiftRightDigits(w, c.Digits, c.Bytes);
        EXPECT_EQ(w, c.Out) << c.Digits << " digits";
    }
}

TEST(AddMagnitudes, DigitsShiftedIntoTheExtraByteTakeNoPart) {
    WorkReal a = Work(1, "10");
    WorkReal b = Work(-15, "99 99");  // aligned to exponent 1, its digits land at positions 17..20
    WorkReal r;
    AddMagnitudes(9, a, b, r);
    EXPECT_EQ(r, Work(1, "10 00 00 00 00 00 00 00"));
}

// The 10 is moved by 2 - (-13) = 15 places, so its 1 meets the last of the 16 nines. The carry
// runs through all of them, and the leading 1 needs exponent 3.
TEST(AddMagnitudes, CarryOutOfTheFirstDigitRaisesTheExponent) {
    WorkReal a = Work(2, "99 99 99 99 99 99 99 99");
    WorkReal b = Work(-13, "10");  // aligned to the 16th digit
    WorkReal r;
    AddMagnitudes(9, a, b, r);
    EXPECT_EQ(r, Work(3, "10 00 00 00 00 00 00 00"));
}

// 1E-17 is moved 17 places, so its 1 lands on position 18 inside the extra byte and 1 - 1E-17
// starts with 16 nines. 1E-18 would land on position 19, is lost, and leaves 1 unchanged.
TEST(SubtractMagnitudes, PositionsSeventeenAndEighteenStillBorrow) {
    WorkReal a = Work(1, "10");
    WorkReal b = Work(-16, "10");  // 1e-17
    WorkReal r;
    SubtractMagnitudes(9, a, b, r);
    EXPECT_EQ(r, Work(0, "99 99 99 99 99 99 99 99"));
    // Both operands are set afresh, so the second subtraction does not depend on what the first
    // left in them.
    a = Work(1, "10");
    b = Work(-17, "10");  // 1e-18 passes the 18th position
    SubtractMagnitudes(9, a, b, r);
    EXPECT_EQ(r, Work(1, "10 00 00 00 00 00 00 00"));
}

// The sum 123.456 - 0.456 is formed once into a separate result and then over each operand. An
// addition that wrote its result before it had finished reading would differ.
TEST(DecAdd, TheResultMayBeEitherOperand) {
    const DecReal a = Hex("C312345600000000");  // 123.456
    const DecReal b = Hex("3F54400000000000");  // -0.456
    DecReal separate;
    test::Raised(DecAdd, a, b, separate);
    DecReal x = a;
    test::Raised(DecAdd, x, b, x);
    DecReal y = b;
    test::Raised(DecAdd, a, y, y);
    EXPECT_EQ(separate, Hex("C312300000000000"));
    EXPECT_EQ(x, separate);
    EXPECT_EQ(y, separate);
    DecReal z = a;
    // Here all three arguments are one object, and the difference must be the stored zero.
    test::Raised(DecSubtract, z, z, z);
    EXPECT_EQ(z, Hex("8000000000000000"));
}

}  // namespace
}  // namespace decreal
