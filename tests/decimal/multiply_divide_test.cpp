// Products and quotients at the shorter lengths the logarithm uses, and the primitives beneath.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "decimal/divide.hpp"
#include "decimal/multiply.hpp"
#include "decimal/precision_loop.hpp"
#include "tests/support/hex.hpp"
#include "tests/support/status.hpp"

namespace decreal {
namespace {

using test::Hex;
using test::Work;

// Checks decimal products and quotients below full length, and the working-form primitives under
// them, against results written out digit by digit. A table drives DecMultiply and DecDivide on
// stored reals, while the multiplier, the small-integer divider and the reciprocal seed are called
// directly on working numbers. The loop that raises a length step by step is judged by the lengths
// it hands out and by the bytes each step finds. A division by zero must fail and leave its
// destination as it was.
struct LengthCase {
    bool Divide;
    int Length;
    DecReal A;
    DecReal B;
    DecReal Result;
    const char* Why;
};

TEST(ShortLengths, OperandsAreCutAndQuotientsKeepTheirGuardDigits) {
    // A negative is stored as the complement of its digits, so the place of the cut shows in the
    // result. -0.123456789 holds the digits 876543211; cut to 876543 they mean 0.123457, whereas
    // cutting the magnitude to 0.123456 would store 876544. The quotients are exact byte
    // expectations, not nearest values: 2/3 at length 4 must be 0.66666760.
    const LengthCase cases[] = {
        {true, 4, Hex("C120000000000000"), Hex("C130000000000000"), Hex("C066666760000000"), "2/3: 0.66666760"},
        {true, 6, Hex("C120000000000000"), Hex("C130000000000000"), Hex("C066666666676000"), "2/3: 0.66666666676000"},
        {true, 4, Hex("C110000000000000"), Hex("C170000000000000"), Hex("C014285710000000"), "1/7: 0.14285710"},
        {true, 4, Hex("C110000000000000"), Hex("C120000000001000"), Hex("C050000000000000"),
         "1/2.0000000001: the divisor cut to 8 digits takes the short path"},
        {false, 4, Hex("3F87654321100000"), Hex("C110000000000000"), Hex("3F87654300000000"),
         "-0.123456789 x 1: cut before the complement is undone"},
        {false, 4, Hex("C012345678900000"), Hex("3E70000000000000"), Hex("3F62963200000000"), "0.123456789 x -3"},
    };
    for (const auto& c : cases) {
        DecReal r;
        const Status s =
            c.Divide ? test::Raised(DecDivide, c.Length, c.A, c.B, r) : test::Raised(DecMultiply, c.Length, c.A, c.B, r);
        EXPECT_FALSE(s.Failed()) << c.Why;
        EXPECT_EQ(r, c.Result) << c.Why;
    }
}

TEST(WorkMultiply, RoundsOnceOnTheColumnAfterTheLength) {
    WorkReal r;
    // 0.432120 x 0.931239 = 0.40 24 06 99 | 66 80: column 5 carries through the 99 into the kept digits.
    WorkMultiply(4, Work(0, "43 21 20"), Work(0, "93 12 39"), r);
    EXPECT_EQ(r, Work(0, "40 24 07"));
    WorkMultiply(8, Work(0, "50"), Work(0, "20"), r);
    EXPECT_EQ(r, Work(0, "10"));
    // The exponents already add to -129, and 0.10 x 0.10 = 0.01 needs one more step down to
    // normalise.
    WorkMultiply(8, Work(-64, "10"), Work(-65, "10"), r);
    EXPECT_EQ(r, Work(-64, "")) << "an exponent sum below the working range gives the working zero";
}

TEST(DivideBySmallInt, PowersOfTenOnlyLowerTheExponent) {
    WorkReal w = Work(3, "12 34 56 78");
    DivideBySmallInt(9, w, 10);
    EXPECT_EQ(w, Work(2, "12 34 56 78"));
    DivideBySmallInt(9, w, 100);
    EXPECT_EQ(w, Work(0, "12 34 56 78"));
    w = Work(1, "10");
    // Dividing 10 00 00 .. by 3 gives the bytes 03 33 33 .., so the quotient moves left one digit.
    // That lowers the exponent from 1 to 0 and leaves a 0 as the last digit, hence the closing 30.
    DivideBySmallInt(9, w, 3);
    EXPECT_EQ(w, Work(0, "33 33 33 33 33 33 33 30")) << "the first quotient digit pair is 03";
    w = Work(1, "10");
    // The quotient bytes run 00 01 52 67 17 55 72 51 90. Dropping the 00 costs two exponent steps
    // and closing up the 01 a third, so the exponent goes from 1 to -2.
    DivideBySmallInt(9, w, 655);
    EXPECT_EQ(w, Work(-2, "15 26 71 75 57 25 19 00")) << "a leading zero quotient byte is dropped";
}

TEST(ReciprocalSeed, FourDigitsFromTheDivisorsFirstFour) {
    WorkReal z;
    // The expected seeds are the leading quotient digits followed by a 5, midway through what the
    // cut digits could add. 1/3 gives 3333 then 5; a divisor beginning 1000 gives five digits,
    // 10000, so its 5 lands one place later, in byte 3.
    ReciprocalSeed(Work(1, "10 00 00"), z);
    EXPECT_EQ(z.Exponent, 1);
    EXPECT_EQ(z.Mantissa[1], 0x10);
    EXPECT_EQ(z.Mantissa[2], 0x00);
    EXPECT_EQ(z.Mantissa[3], 0x05);
    z = {};
    ReciprocalSeed(Work(1, "30 00"), z);
    EXPECT_EQ(z, Work(0, "33 33 50"));
    z = {};
    ReciprocalSeed(Work(-3, "99 99"), z);
    EXPECT_EQ(z, Work(4, "10 00 50"));
}

TEST(PrecisionLoop, RaisesTheLengthStepByStepAndClearsBeyondEachStep) {
    std::vector<int> lengths;
    WorkReal z = Work(0, "11 22 33 44 55 66 77 88");
    std::vector<WorkReal> seen;
    PrecisionLoop(
        [&](int, int length) {
            lengths.push_back(length);
            seen.push_back(z);
        },
        z.Mantissa, 3, 4, 9);
    // The steps are spread evenly with the division cut: 4, then 4 + 5/2 = 6, then 9.
    EXPECT_EQ(lengths, (std::vector<int>{4, 6, 9}));
    EXPECT_EQ(seen[1], Work(0, "11 22 33")) << "bytes 4 to 8 cleared after the first step";
    lengths.clear();
    PrecisionLoop([&](int, int length) { lengths.push_back(length); }, z.Mantissa, 3, 4, 8);
    EXPECT_EQ(lengths, (std::vector<int>{4, 6, 8}));
    lengths.clear();
    PrecisionLoop([&](int, int length) { lengths.push_back(length); }, z.Mantissa, 6, 8, 8);
    EXPECT_EQ(lengths, (std::vector<int>(6, 8)));
}

TEST(PrecisionLoop, ClearsWhatAByteByByteClearWouldAtEveryLength) {
    // Every start, final length and count over a 16-byte area and a 10-byte one: each step sees
    // the area, then fills it all; what the next step (and the end) sees is then the clear alone,
    // compared with the clear written byte by byte.
    using Area = std::array<std::uint8_t, 16>;
    for (const std::size_t size : {std::size_t{16}, std::size_t{10}}) {
        for (int start = 0; start <= 16; ++start) {
            for (int final_length = 0; final_length <= 17; ++final_length) {
                for (int count = 1; count <= 4; ++count) {
                    Area fast{};
                    std::vector<Area> seenFast;
                    std::vector<int> lengthsFast;
                    PrecisionLoop(
                        [&](int i, int length) {
                            lengthsFast.push_back(length);
                            seenFast.push_back(fast);
                            // The fill covers all 16 bytes with a nonzero value that differs per
                            // step, so a byte cleared wrongly, missed, or touched beyond the
                            // 10-byte span shows in the next snapshot.
                            fast.fill(static_cast<std::uint8_t>(0xA0 + i));
                        },
                        std::span(fast).first(size), count, start, final_length);
                    seenFast.push_back(fast);

                    Area plain{};
                    std::vector<Area> seenPlain;
                    std::vector<int> lengthsPlain;
                    // A final length below the start counts as the start: each step then has the
                    // same length and nothing is cleared.
                    const int top = std::max(final_length, start);
                    for (int i = 0; i < count; ++i) {
                        // A single step runs at the start length, which also keeps count - 1 = 0
                        // out of the division. For count 4 from 3 to 10 the lengths are 3, 5, 7,
                        // 10.
                        const int len = count > 1 ? start + i * (top - start) / (count - 1) : start;
                        lengthsPlain.push_back(len);
                        seenPlain.push_back(plain);
                        plain.fill(static_cast<std::uint8_t>(0xA0 + i));
                        for (int k = len; k < std::min<int>(top, static_cast<int>(size)); ++k)
                            plain[static_cast<std::size_t>(k)] = 0;
                    }
                    seenPlain.push_back(plain);
                    EXPECT_EQ(lengthsFast, lengthsPlain);
                    EXPECT_EQ(seenFast, seenPlain) << size << " " << start << " " << final_length << " " << count;
                }
            }
        }
    }
}

TEST(DecDivide, AZeroDivisorLeavesTheResultAlone) {
    const DecReal sentinel = Hex("0123456789ABCDEF");
    // Three words whose digits are all zero under different first bytes: a zero divisor is known
    // by its digits, not by one fixed pattern.
    for (const DecReal divisor : {Hex("8000000000000000"), Hex("C100000000000000"), Hex("3F00000000000000")}) {
        DecReal r = sentinel;
        EXPECT_TRUE(test::Raised(DecDivide, 8, Hex("C150000000000000"), divisor, r).Failed());
        EXPECT_EQ(r, sentinel);
    }
}

}  // namespace
}  // namespace decreal
