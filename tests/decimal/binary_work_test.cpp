// The binary working form's steps against the same steps on the working form at every length
// they are used at, and the division of stored words against DecDivide through the working form.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>

#include "decimal/add.hpp"
#include "decimal/bcd_bytes.hpp"
#include "decimal/bcd_words.hpp"
#include "decimal/binary_divide.hpp"
#include "decimal/binary_lanes.hpp"
#include "decimal/binary_work.hpp"
#include "decimal/constants.hpp"
#include "decimal/divide.hpp"
#include "decimal/length_steps.hpp"
#include "decimal/multiply.hpp"
#include "decimal/short_lengths.hpp"
#include "decimal/work_form.hpp"
#include "tests/support/canonical_words.hpp"
#include "tests/support/hex.hpp"

namespace decreal {
namespace {

using test::Hex;

// Writes the sixteen digits as BCD into bytes 1 to 8, two digits a byte. Digits are read as a
// fraction scaled by Exponent, so the value 1 is Digits 10^15 with Exponent 1.
WorkReal ToWork(const BinaryWork& b) {
    WorkReal w;
    w.Exponent = b.Exponent;
    StoreWord(w.Mantissa.data() + 1, SixteenDigitsToBcd(b.Digits));
    return w;
}

// Bytes 1..n-1 of w (the rest read as zero).
BinaryWork FromWork(const WorkReal& w, int n = 9) {
    // A length n covers bytes 1 to n-1, so 2n-2 digits, and the default of 9 covers all sixteen.
    // The halves hold eight digits each: bytes 12 34 56 78 90 12 34 00 give High 12345678 and Low
    // 90123400, joined to 1234567890123400.
    const BinaryHalves h = BcdBytesToBinary(w.Mantissa.data(), n);
    return {h.High * 100'000'000 + h.Low, w.Exponent};
}

// 16 digits: the first nonzero, then up to `kept` digits of every shape, then zeros.
std::uint64_t RandomDigits16(std::mt19937_64& random, int kept) {
    // Fourteen digits from the helper move up one byte and a random pair fills the last two
    // places, which makes sixteen.
    const std::uint64_t bcd = test::RandomDigits(random) << 8 | BinaryToBcd(static_cast<int>(random() % 100));
    const BinaryHalves h = SixteenDigitsToBinary(bcd);
    // Dividing by the cut and multiplying back clears the low digits: with 6 kept the cut is
    // 10^10, so only the top six of sixteen survive. A kept count above 16 would ask for a
    // negative power.
    const std::uint64_t cut = PowerOfTen(16 - kept);
    return (h.High * 100'000'000 + h.Low) / cut * cut;
}

// Both forms get the same operands, and both the product and the lost flag must agree. Only bytes
// 1 to L-1 of the working result are compared, so what WorkMultiply leaves beyond its length does
// not matter here.
template <int L>
void MultiplyAtLength(std::mt19937_64& random) {
    for (int n = 0; n < 20'000; ++n) {
        // Two to sixteen digits are kept, so an operand may be shorter or longer than the length
        // L. Exponents run from -130 to 129, and their sums go far enough either way to exercise
        // the lost flag as well as plain products.
        const BinaryWork x{RandomDigits16(random, 2 + static_cast<int>(random() % 15)), static_cast<int>(random() % 260) - 130};
        const BinaryWork y{RandomDigits16(random, 2 + static_cast<int>(random() % 15)), static_cast<int>(random() % 260) - 130};
        bool lost = false;
        const BinaryWork fast = BinaryMultiply<L>(x, y, lost);
        WorkReal r;
        const bool workLost = WorkMultiply(L, ToWork(x), ToWork(y), r);
        ASSERT_EQ(fast, FromWork(r, L)) << "length " << L << " case " << n;
        ASSERT_EQ(lost, workLost) << "length " << L << " case " << n;
    }
}

TEST(BinaryWork, MultiplyIsWorkMultiplyAtEveryLength) {
    // One generator runs on through all the lengths, so the operands of a later length depend on
    // the calls before it. Reordering or dropping a call changes the cases that follow.
    std::mt19937_64 random(81);
    MultiplyAtLength<2>(random);
    MultiplyAtLength<3>(random);
    MultiplyAtLength<4>(random);
    MultiplyAtLength<5>(random);
    MultiplyAtLength<6>(random);
    MultiplyAtLength<7>(random);
    MultiplyAtLength<8>(random);
    MultiplyAtLength<9>(random);
}

// LengthWork holds just the 2L-2 digits of its length as an integer, where BinaryWork holds
// sixteen. L may not exceed 9, since the unit between the two would then be a negative power of
// ten.
template <int L>
void LengthProductAtLength(std::mt19937_64& random) {
    // The weight of the last digit of length L within sixteen: 10^10 at L = 4, where six digits
    // remain, and 1 at L = 9.
    constexpr std::uint64_t unit = PowerOfTen(18 - 2 * L);
    for (int n = 0; n < 20'000; ++n) {
        const BinaryWork x{RandomDigits16(random, 2 * L - 2), static_cast<int>(random() % 128) - 64};
        const BinaryWork y{RandomDigits16(random, 2 * L - 2), static_cast<int>(random() % 128) - 64};
        LengthWork fast;
        // The step must decline exactly when the exponents sum below -126. With exponents from -64
        // to 63 that takes -64 with -64, or -64 with -63 either way round, so declines are rare
        // but possible.
        const bool modelled = x.Exponent + y.Exponent >= -126;
        ASSERT_EQ(LengthProduct<L>({x.Digits / unit, x.Exponent}, {y.Digits / unit, y.Exponent}, fast), modelled);
        if (!modelled) continue;
        WorkReal r;
        WorkMultiply(L, ToWork(x), ToWork(y), r);
        const BinaryWork reference = FromWork(r, L);
        ASSERT_EQ(fast, (LengthWork{reference.Digits / unit, reference.Exponent})) << "length " << L << " case " << n;
    }
}

// t near 1 on either side, within and beyond the 10^9 units the shortcut takes, by a reciprocal
// whose digits after the first 2M-2 are zero.
template <int L, int M>
void ProductNearOneAtLength(std::mt19937_64& random) {
    // The operand t has D digits at length L, while z has 2M-2 digits at the shorter length M. At
    // L = 7 and M = 5 that is twelve digits against eight.
    constexpr std::uint64_t unit = PowerOfTen(18 - 2 * L);
    constexpr int D = 2 * L - 2;
    int near = 0;
    for (int n = 0; n < 20'000; ++n) {
        // The random shift of 0 to 30 spreads the distance over many magnitudes, down to 0 and 1.
        // Only an unshifted draw can reach well past 10^9, so about one case in sixty lies beyond
        // the shortcut.
        const std::uint64_t d = (random() % 2'000'000'000) >> (random() % 31);
        const bool above = n % 2 == 0;
        // Above, t is 1 plus d units of its last place, written with Exponent 1. Below, it is 1
        // minus d+1 units with Exponent 0, hence all nines when d is 0. The two sides have units
        // of different weight, a factor of ten apart.
        const LengthWork t = above ? LengthWork{PowerOfTen(D - 1) + d, 1} : LengthWork{PowerOfTen(D) - 1 - d, 0};
        const BinaryWork z{RandomDigits16(random, 2 * M - 2), static_cast<int>(random() % 128) - 64};
        const std::uint64_t zm = z.Digits / PowerOfTen(18 - 2 * M);
        LengthWork fast;
        if (!LengthProductNearOne<L, M>(t, zm, z.Exponent, fast)) {
            // A decline is accepted only for a distance of 10^9 units or more, or for a low
            // exponent sum. Below 1 the distance is d+1, hence the added one. The check runs one
            // way only: a product taken beyond the limit is still compared with WorkMultiply.
            ASSERT_TRUE(d + (above ? 0 : 1) >= 1'000'000'000 || t.Exponent + z.Exponent < -126) << "case " << n;
            continue;
        }
        ++near;
        WorkReal r;
        // The working form gets t widened back to sixteen digits by the unit and the whole of z,
        // whose digits past 2M-2 are zero already, so both sides multiply the same two numbers.
        WorkMultiply(L, ToWork({t.Digits * unit, t.Exponent}), ToWork(z), r);
        const BinaryWork reference = FromWork(r, L);
        ASSERT_EQ(fast, (LengthWork{reference.Digits / unit, reference.Exponent})) << "length " << L << " case " << n;
    }
    // Guards against a shortcut that declines too often, which would leave the comparison above
    // with little to check.
    EXPECT_GT(near, 15'000) << "length " << L;
}

TEST(BinaryWork, ProductsAtTheWidthOfTheirLengthAreWorkMultiply) {
    // The pairs passed to the near-one check give the length of the product first and the length
    // of the reciprocal second.
    std::mt19937_64 random(88);
    LengthProductAtLength<4>(random);
    LengthProductAtLength<5>(random);
    LengthProductAtLength<6>(random);
    LengthProductAtLength<7>(random);
    LengthProductAtLength<8>(random);
    LengthProductAtLength<9>(random);
    ProductNearOneAtLength<7, 5>(random);
    ProductNearOneAtLength<8, 6>(random);
    ProductNearOneAtLength<9, 6>(random);
}

// The fast step multiplies and rounds in one go; the reference does it in two, WorkMultiply at L
// and then RoundWork. The result has two digits fewer than the operands: at L = 9, sixteen digits
// go in and fourteen come out.
template <int L>
void RoundedProductAtLength(std::mt19937_64& random) {
    constexpr std::uint64_t unit = PowerOfTen(18 - 2 * L);
    for (int n = 0; n < 20'000; ++n) {
        // Normalised operands at length L; now and then all nines, whose product rounds to 10^(2L-4).
        BinaryWork x{RandomDigits16(random, 2 * L - 2), static_cast<int>(random() % 128) - 64};
        const BinaryWork y{RandomDigits16(random, 2 * L - 2), static_cast<int>(random() % 128) - 64};
        // Every sixteenth case puts x within three units of the next power of ten, so long runs of
        // nines reach the rounding.
        if (n % 16 == 0) x.Digits = (PowerOfTen(2 * L - 2) - 1 - random() % 3) * unit;
        LengthWork fast;
        // Near the range's end the step-by-step path is taken.
        const bool modelled = x.Exponent + y.Exponent >= -126;
        ASSERT_EQ(LengthRoundedProduct<L>({x.Digits / unit, x.Exponent}, {y.Digits / unit, y.Exponent}, fast), modelled);
        if (!modelled) continue;
        WorkReal r;
        WorkMultiply(L, ToWork(x), ToWork(y), r);
        RoundWork(r, L);
        // RoundWork drops byte L-1, so the result is read at length L-1 and its unit is a hundred
        // times larger. Reading it at L would take in the byte that was rounded away.
        const BinaryWork reference = FromWork(r, L - 1);
        ASSERT_EQ(fast, (LengthWork{reference.Digits / (unit * 100), reference.Exponent})) << "length " << L << " case " << n;
    }
}

TEST(BinaryWork, RoundedProductIsWorkMultiplyThenRoundWork) {
    std::mt19937_64 random(87);
    RoundedProductAtLength<6>(random);
    RoundedProductAtLength<7>(random);
    RoundedProductAtLength<8>(random);
    RoundedProductAtLength<9>(random);
}

// Checks 2 - t, which the fast step forms in place of t. It declines where t is above 1.9, and the
// test demands that boundary exactly in both directions.
template <int L>
void TwoLessAtLength(std::mt19937_64& random) {
    constexpr std::uint64_t unit = PowerOfTen(18 - 2 * L);
    int modelled = 0;
    for (int n = 0; n < 20'000; ++n) {
        // Near 1, as the Newton steps give it, and anywhere up to 2.
        BinaryWork t{RandomDigits16(random, 2 * L - 2), static_cast<int>(random() % 5) - 3};
        // Just above 1: 10^15 with Exponent 1 is 1 itself, and up to 999 units of the last place
        // are added. The next line gives 1 less 1 to 1000 units, with Exponent 0.
        if (n % 3 == 0) t = {PowerOfTen(15) + random() % 1000 * unit, 1};
        if (n % 3 == 1) t = {PowerOfTen(16) - (1 + random() % 1000) * unit, 0};
        t.Digits = CutToLength<L>(t.Digits);
        // Digits 2*10^15 with Exponent 1 are the value 2. Anything larger is brought below 1 by
        // lowering the exponent, because the subtraction of magnitudes needs t no greater than 2.
        if (t.Exponent == 1 && t.Digits > 2 * PowerOfTen(15)) t.Exponent = 0;
        LengthWork fast{t.Digits / unit, t.Exponent};
        // Exponent 1 with digits 19*10^14 is 1.9, where 2 - t is 0.1 and still has a nonzero first
        // digit at Exponent 0. A larger t leaves a difference below 0.1, which would need a lower
        // exponent. Values with an exponent below 0 are declined too.
        const bool near = n % 3 != 2 || t.Exponent == 0 || (t.Exponent == 1 && t.Digits <= 19 * PowerOfTen(14));
        ASSERT_EQ(LengthTwoLess<L>(fast), near) << "length " << L << " case " << n;
        if (!near) continue;
        ++modelled;
        WorkReal two = WorkTwo;
        WorkReal w = ToWork(t);
        SubtractMagnitudes(L, two, w, w);
        const BinaryWork reference = FromWork(w, L);
        ASSERT_EQ(fast, (LengthWork{reference.Digits / unit, reference.Exponent})) << "length " << L << " case " << n;
    }
    // Two cases in three are near 1 by construction, 13,334 of the 20,000, so the bound holds
    // without any of the values drawn from anywhere.
    EXPECT_GT(modelled, 13'000) << "length " << L;
}

TEST(BinaryWork, TwoLessIsSubtractMagnitudesAtEveryLengthUsed) {
    std::mt19937_64 random(82);
    TwoLessAtLength<4>(random);
    TwoLessAtLength<5>(random);
    TwoLessAtLength<6>(random);
    TwoLessAtLength<7>(random);
    TwoLessAtLength<8>(random);
    TwoLessAtLength<9>(random);
}

// Three steps share the operands: the sum, the quotient by a small integer and the half.
// DivideBySmallInt works in place, so each reference quotient starts from a fresh working copy of
// b.
template <int L>
void AddAndHalveAtLength(std::mt19937_64& random) {
    constexpr std::uint64_t unit = PowerOfTen(18 - 2 * L);
    const auto atLength = [](const BinaryWork& w) { return LengthWork{w.Digits / unit, w.Exponent}; };
    int summed = 0;
    for (int n = 0; n < 20'000; ++n) {
        const BinaryWork a{RandomDigits16(random, 2 * L - 2), static_cast<int>(random() % 40) - 20};
        // Level or one apart, as a root's steps give them; near; anywhere.
        const int apart = a.Exponent + static_cast<int>(random() % 3) - 1;
        // Up to 2L places either way, which runs past the 2L-2 digits of the length, so the
        // smaller operand can fall wholly below the larger one's last digit.
        const int near = a.Exponent + static_cast<int>(random() % (4 * L + 1)) - 2 * L;
        const int anywhere = static_cast<int>(random() % 256) - 128;
        const BinaryWork b{RandomDigits16(random, 2 * L - 2), n % 3 == 0 ? apart : (n % 3 == 1 ? near : anywhere)};
        WorkReal wa = ToWork(a);
        WorkReal wb = ToWork(b);
        WorkReal sum;
        AddMagnitudes(L, wa, wb, sum);
        LengthWork fastSum;
        const int shift = a.Exponent - b.Exponent;
        // The fast sum may decline, but only when the exponents differ by more than one or both
        // lie below -120. The exponents of a start at -20, so here a wide gap is the only reason
        // that can hold.
        if (LengthSum<L>(atLength(a), atLength(b), fastSum)) {
            ++summed;
            ASSERT_EQ(fastSum, atLength(FromWork(sum, L))) << "sum at length " << L << " case " << n;
        } else {
            ASSERT_TRUE(shift > 1 || shift < -1 || std::max(a.Exponent, b.Exponent) < -120) << "case " << n;
        }
        const int d = 1 + static_cast<int>(random() % 655);
        WorkReal quotient = ToWork(b);
        DivideBySmallInt(L, quotient, d);
        ASSERT_EQ(BinaryDivideBySmallInt<L>(b, d), FromWork(quotient, L)) << "quotient at length " << L << " case " << n;
        WorkReal half = ToWork(b);
        DivideBySmallInt(L, half, 2);
        LengthWork fastHalf = atLength(b);
        // Halving has an exact boundary at Exponent -120. The exponents drawn from anywhere start
        // at -128, so both answers occur, and the value is compared only where the step took it.
        ASSERT_EQ(LengthHalve<L>(fastHalf), b.Exponent >= -120) << "case " << n;
        if (b.Exponent >= -120) {
            ASSERT_EQ(fastHalf, atLength(FromWork(half, L))) << "half at length " << L << " case " << n;
        }
    }
    // Every third case has exponents at most one apart and may not decline, which alone gives
    // 6,667 sums.
    EXPECT_GT(summed, 6'000) << "length " << L;
}

TEST(BinaryWork, SumAndSmallQuotientAreTheWorkFormsAtEveryLengthUsed) {
    std::mt19937_64 random(86);
    AddAndHalveAtLength<4>(random);
    AddAndHalveAtLength<5>(random);
    AddAndHalveAtLength<6>(random);
    AddAndHalveAtLength<9>(random);
}

// BinaryDivide may decline any case without a check here, so the count at the end is what shows
// that the comparison was made. Declines themselves are tested separately below.
template <int L>
void DivideAtLength(std::mt19937_64& random) {
    int modelled = 0;
    for (int n = 0; n < 20'000; ++n) {
        // Operands keep fourteen digits at every length. Below L = 8 that is more than the length
        // holds, so the two forms must also agree on how the extra digits are treated.
        const BinaryWork x{RandomDigits16(random, 14), static_cast<int>(random() % 128) - 64};
        // A quarter of the divisors have one to four digits, the rest up to fourteen, so short
        // divisors are covered beside full ones.
        const BinaryWork y{RandomDigits16(random, n % 4 == 0 ? 1 + static_cast<int>(random() % 4) : 14),
                           static_cast<int>(random() % 128) - 64};
        BinaryWork fast;
        WorkReal r;
        WorkDivide(L, ToWork(x), ToWork(y), r);
        if (!BinaryDivide<L>(x, y, fast)) continue;
        ++modelled;
        ASSERT_EQ(fast, FromWork(r, L)) << "length " << L << " case " << n;
    }
    EXPECT_GT(modelled, 10'000) << "length " << L;
}

TEST(BinaryWork, DivideIsWorkDivideAtEveryLengthUsed) {
    std::mt19937_64 random(83);
    DivideAtLength<4>(random);
    DivideAtLength<5>(random);
    DivideAtLength<6>(random);
    DivideAtLength<7>(random);
    DivideAtLength<8>(random);
    DivideAtLength<9>(random);
}

// A divisor whose first digit is zero, or a dividend so where the reciprocal is taken, is left to
// the working form: the steps stop at the decline, before the seed reads its table with digits
// below 1000.
TEST(BinaryWork, DivideDeclinesOperandsNotNormalised) {
    const BinaryWork normal{1'234'567'890'123'400, 3};
    // Fourteen digits in a field of sixteen, so the first two read as zero and the leading four
    // are 0012, that is 12.
    const BinaryWork leadingZero{12'345'678'901'234, 3};
    BinaryWork r;
    EXPECT_FALSE(BinaryDivide<9>(normal, leadingZero, r));
    EXPECT_FALSE(BinaryDivide<5>(normal, leadingZero, r));
    EXPECT_FALSE(BinaryDivide<9>(leadingZero, normal, r));
    // The same operands normalised are taken, as WorkDivide forms the quotient.
    ASSERT_TRUE(BinaryDivide<9>(normal, normal, r));
    WorkReal reference;
    WorkDivide(9, ToWork(normal), ToWork(normal), reference);
    EXPECT_EQ(r, FromWork(reference));
}

// The result, whether it was written, and the conditions raised.
struct Outcome {
    // Written is part of the comparison, so a division that leaves its result alone differs from
    // one that stores something, even with the same status.
    bool Written = false;
    DecReal Result;
    Status Code;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

Outcome ReferenceQuotient(const DecReal& a, const DecReal& b) {
    Outcome o;
    // The result starts as a fixed pattern, and Written tells whether it changed. Both quotient
    // helpers must use the same pattern, or two untouched results would compare as different.
    o.Result = Hex("5A5A5A5A5A5A5A5A");
    DecDivideLiteral(DecLength, a, b, o.Result, o.Code);
    o.Written = !(o.Result == Hex("5A5A5A5A5A5A5A5A"));
    return o;
}

// Through DecDivide, so that the divisors the binary form leaves to the working form are covered.
Outcome Quotient(const DecReal& a, const DecReal& b) {
    Outcome o;
    o.Result = Hex("5A5A5A5A5A5A5A5A");
    DecDivide(DecLength, a, b, o.Result, o.Code);
    o.Written = !(o.Result == Hex("5A5A5A5A5A5A5A5A"));
    return o;
}

// Each case is checked three ways: against the literal division, against the bytes in the table,
// and against the status. In the stored form byte 0 holds sign and exponent, so C110000000000000
// is 1. A negative value has byte 0 inverted and its digits complemented: 1 / -1.2 has the digits
// 83333333333333, stored as 3F16666666666667.
TEST(BinaryDivide, HardCasesGiveTheReferenceBytes) {
    const struct {
        const char* A;
        const char* B;
        const char* Result;
        int Code;  // the library's status
        const char* Why;
    } cases[] = {
        {"C110000000000000", "C110000000000000", "C110000000000000", 0, "one digit: the short path"},
        {"C110000000000000", "C112000000000000", "C083333333333333", 0, "two digits: the short path"},
        {"C110000000000000", "C199000000000000", "C010101010101010", 0, "99"},
        {"C110000000000000", "C110100000000000", "C099009900990099", 0, "three digits"},
        {"C099999999999999", "C099999999999999", "C110000000000000", 0, "rounds to 10^14"},
        {"C110000000000000", "C099999999999999", "C110000000000000", 0, "rounds to 10^14"},
        {"C110000000000000", "C110000000000001", "C099999999999990", 0, "seed of 1000"},
        {"C110000000000000", "C110005000000000", "C099950024987506", 0, "seed of 1000"},
        {"C110000000000000", "C110009999999999", "C099900099900110", 0, "seed of 1000"},
        {"C110000000000000", "3E88000000000000", "3F16666666666667", 0, "negative, short path"},
        {"3E90000000000000", "C131415926535897", "3F68169011381620", 0, "negative quotient"},
        {"8110000000000000", "C110100000000000", "8099009900990099", 0, "to exponent -64"},
        {"8110000000000000", "C210100000000000", "8000000000000000", 0, "to exponent -65"},
        {"FF90000000000000", "BF10100000000000", "FF99999999999999", 1, "to exponent 64"},
        {"FF90000000000000", "C010100000000000", "FF99999999999999", 1, "to exponent 64"},
        {"0010000000000000", "C010100000000000", "0000000000000001", 1, "negative to exponent 64"},
        {"8000000000000000", "C131415926535897", "8000000000000000", 0, "zero dividend"},
    };
    for (const auto& c : cases) {
        const DecReal a = Hex(c.A);
        const DecReal b = Hex(c.B);
        const Outcome o = Quotient(a, b);
        EXPECT_EQ(o, ReferenceQuotient(a, b)) << c.Why;
        EXPECT_EQ(o.Result, Hex(c.Result)) << c.Why;
        EXPECT_EQ(LibraryStatus(o.Code), c.Code) << c.Why;
        StoredResult r;
        // DecDivide would give the right bytes through the working form too, so this call makes
        // sure that the stored-word division itself takes the case. Its result is not looked at.
        EXPECT_TRUE(DivideStoredWords(LoadWord(a.Bytes.data()), LoadWord(b.Bytes.data()), r)) << c.Why;
    }
    // Division by zero is refused and leaves the result as it was, so Written stays false.
    const Outcome byZero = Quotient(Hex("C131415926535897"), Hex("8000000000000000"));
    EXPECT_FALSE(byZero.Written);
    EXPECT_EQ(byZero.Code, Status{Condition::Refused});
}

TEST(BinaryDivide, RandomCanonicalOperandsGiveTheReferenceBytes) {
    std::mt19937_64 random(84);
    for (int n = 0; n < 200'000; ++n) {
        const std::uint64_t a = test::RandomCanonicalWord(random);
        const int near = test::ExponentOf(a);
        // Even cases draw a divisor with any exponent, which reaches both ends of the range. Odd
        // cases keep it within twenty of the dividend's, so that the quotient's digits are
        // compared instead of a zero or a largest magnitude.
        const std::uint64_t b =
            n % 2 == 0 ? test::RandomCanonicalWord(random) : test::RandomCanonicalWord(random, near - 20, near + 20);
        DecReal x;
        DecReal y;
        StoreWord(x.Bytes.data(), a);
        StoreWord(y.Bytes.data(), b);
        ASSERT_EQ(Quotient(x, y), ReferenceQuotient(x, y)) << "case " << n << ": " << std::hex << a << " " << b;
    }
}

DecReal ReferenceSmallQuotient(const DecReal& x, int d) {
    DecReal r = x;
    Status status;
    DecDivideBySmallIntLiteral(DecLength, d, r, status);
    // A divisor of at least 1 cannot enlarge a value, so no condition is expected. EXPECT is used
    // because the ASSERT macros return without a value and do not compile in a function that
    // returns one.
    EXPECT_EQ(status, Status{});
    return r;
}

DecReal SmallQuotient(const DecReal& x, int d) {
    DecReal r;
    std::uint64_t q = 0;
    // The fast step must take every word and divisor given here; a decline fails the test instead
    // of passing on to the working form.
    EXPECT_TRUE(DivideStoredWordBySmallIntAtLength(DecLength, LoadWord(x.Bytes.data()), d, q));
    StoreWord(r.Bytes.data(), q);
    return r;
}

TEST(BinaryDivideBySmallInt, HardCasesGiveTheReferenceBytes) {
    const struct {
        const char* X;
        int D;
        const char* Why;
    } cases[] = {
        {"C110000000000000", 1, "one"},
        {"C110000000000000", 10, "a factor ten lowers the exponent"},
        {"C110000000000000", 600, "two factors ten and a zero first pair"},
        {"C110000000000000", 7, "a zero first pair"},
        {"C199999999999999", 655, "the largest divisor"},
        {"C199999999999999", 9, "a nonzero first pair"},
        {"C110000000000000", 11, "a first pair of zero and a zero digit"},
        {"FF99999999999999", 2, "the largest magnitude"},
        {"8010000000000000", 3, "below the range: zero"},
        {"8099999999999999", 10, "below the range by a factor ten"},
        {"3E90000000000000", 3, "negative"},
        {"0000000000000001", 650, "the most negative"},
        {"8000000000000000", 5, "zero"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SmallQuotient(Hex(c.X), c.D), ReferenceSmallQuotient(Hex(c.X), c.D)) << c.Why;
    }
}

TEST(BinaryDivideBySmallInt, RandomCanonicalRealsByEveryDivisor) {
    std::mt19937_64 random(85);
    // Every divisor from 1 to 655 gets 300 random words, 196,500 quotients in all.
    for (int d = 1; d <= 655; ++d) {
        for (int n = 0; n < 300; ++n) {
            DecReal x;
            StoreWord(x.Bytes.data(), test::RandomCanonicalWord(random));
            ASSERT_EQ(SmallQuotient(x, d), ReferenceSmallQuotient(x, d)) << "divisor " << d << " case " << n;
        }
    }
}

}  // namespace
}  // namespace decreal
