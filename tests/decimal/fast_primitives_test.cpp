// The fast working-form primitives against the reference model's straightforward byte-by-byte
// forms, on every byte pattern (non-BCD nibbles included) where that is cheap and on seeded
// random ones.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "decimal/add.hpp"
#include "decimal/bcd_bytes.hpp"
#include "decimal/bcd_words.hpp"
#include "decimal/binary_lanes.hpp"
#include "decimal/compare.hpp"
#include "decimal/divide.hpp"
#include "decimal/mantissa_words.hpp"
#include "decimal/multiply.hpp"
#include "decimal/stored_word.hpp"
#include "decimal/work_form.hpp"
#include "tests/reference/byte_primitives.hpp"

namespace decreal {
namespace {

// Mantissas that stress carries: random bytes, valid BCD, runs of 99 and 00.
WorkReal RandomWork(std::mt19937& random, bool bcdOnly) {
    // Shape 0 gives arbitrary bytes unless bcdOnly asks for BCD, shape 1 plain BCD, and shapes 2
    // and 3 turn about two thirds of the bytes into 99 or 00. Byte 0 is not filled, as the
    // mantissa starts at byte 1.
    WorkReal w;
    w.Exponent = static_cast<int>(random() % 160) - 80;
    const unsigned shape = random() % 4;
    for (int k = 1; k < 16; ++k) {
        const auto bcd = static_cast<std::uint8_t>(BinaryToBcd(static_cast<int>(random() % 100)));
        const auto any = static_cast<std::uint8_t>(random());
        std::uint8_t b = bcdOnly || shape != 0 ? bcd : any;
        if (shape == 2 && random() % 3 != 0) b = 0x99;
        if (shape == 3 && random() % 3 != 0) b = 0x00;
        w.Mantissa[static_cast<std::size_t>(k)] = b;
    }
    return w;
}

// All 65,536 pairs are tried at both lengths, pairs that are not BCD included, because the fast
// form must give what the byte-by-byte one gives for those as well.
TEST(FastMultiply, EveryPairOfOneByteMantissas) {
    for (int L = 2; L <= 3; ++L) {
        for (int a = 0; a < 256; ++a) {
            for (int b = 0; b < 256; ++b) {
                WorkReal x;
                WorkReal y;
                x.Exponent = 3;
                y.Exponent = -5;
                x.Mantissa[1] = static_cast<std::uint8_t>(a);
                y.Mantissa[1] = static_cast<std::uint8_t>(b);
                // At L = 3 the second byte is mixed from the other two, so a further partial
                // product and its carry vary with the pair without a third loop.
                y.Mantissa[2] = L == 3 ? static_cast<std::uint8_t>(a ^ b) : 0;
                // Both results start as the same copy of x, so a byte that one form writes and the
                // other leaves alone shows up as a difference.
                WorkReal fast = x;
                WorkReal slow = x;
                ASSERT_EQ(WorkMultiply(L, x, y, fast), reference::WorkMultiply(L, x, y, slow))
                    << "L " << L << " bytes " << a << " " << b;
                ASSERT_EQ(fast, slow) << "L " << L << " bytes " << a << " " << b;
            }
        }
    }
}

TEST(FastMultiply, RandomOperandsAtEveryLength) {
    std::mt19937 random(7);
    for (int n = 0; n < 400'000; ++n) {
        // Lengths 2 to 9 in turn. Arbitrary bytes come in every fifth case, and since 5 and 8
        // share no factor, every length meets them.
        const int L = 2 + n % 8;
        const WorkReal x = RandomWork(random, n % 5 != 0);
        const WorkReal y = RandomWork(random, n % 5 != 0);
        // The results start with the same random content, so the comparison of whole values also
        // catches a stray write or a byte left over from before.
        WorkReal fast = RandomWork(random, false);
        WorkReal slow = fast;
        ASSERT_EQ(WorkMultiply(L, x, y, fast), reference::WorkMultiply(L, x, y, slow)) << "case " << n;
        ASSERT_EQ(fast, slow) << "case " << n;
        fast = x;
        slow = x;
        // The result may be the left operand itself. A form that stored digits before it had read
        // all of x would fail here while passing above.
        WorkMultiply(L, fast, y, fast);
        reference::WorkMultiply(L, slow, y, slow);
        ASSERT_EQ(fast, slow) << "in place, case " << n;
    }
}

using Bytes = std::array<std::uint8_t, 16>;

// Fills all sixteen bytes, byte 0 too, which callers clear or skip where it is not part of the
// mantissa. Two shapes in three set about three quarters of the bytes to 99 or to 00, for long
// carries and borrows.
Bytes RandomBcd(std::mt19937& random) {
    Bytes b{};
    const unsigned shape = random() % 3;
    for (auto& x : b) {
        x = BinaryToBcd(static_cast<int>(random() % 100));
        if (shape == 1 && random() % 4 != 0) x = 0x99;
        if (shape == 2 && random() % 4 != 0) x = 0x00;
    }
    return b;
}

// Bytes 1..15 through the word forms, the straightforward way alongside.
struct MantissaSums {
    Bytes Sum{};
    int Carry = 0;
};

// The sum of two thirty-digit mantissas, with the carry out of byte 1 returned apart. Byte 0 of
// the result must stay zero to match the slow form.
MantissaSums FastAdd(const Bytes& a, const Bytes& b) {
    MantissaSums r;
    StoreMantissa(r.Sum.data(), BcdAddMantissas(LoadMantissa(a.data()), LoadMantissa(b.data()), r.Carry));
    return r;
}

MantissaSums SlowAdd(const Bytes& a, const Bytes& b) {
    MantissaSums r;
    r.Carry = reference::AddBytes(r.Sum.data(), a.data(), b.data(), 1, 15, 0);
    return r;
}

// No borrow is reported, so a smaller left operand wraps round modulo 10^30: 2 - 5 ends in 97 with
// 99 in every byte before it. The slow form wraps in the same way.
Bytes FastSubtract(const Bytes& a, const Bytes& b) {
    Bytes r{};
    StoreMantissa(r.data(), BcdSubtractMantissas(LoadMantissa(a.data()), LoadMantissa(b.data())));
    return r;
}

Bytes SlowSubtract(const Bytes& a, const Bytes& b) {
    Bytes r{};
    reference::SubtractBytes(r.data(), a.data(), b.data(), 1, 15, 0);
    return r;
}

TEST(FastBcdWords, EveryPairOfBcdBytesAtEachEndOfEachWord) {
    // Bytes 1 and 15 are the ends of the mantissa, while 8 and 9 lie on either side of the
    // boundary between its two words.
    for (const int k : {1, 8, 9, 15}) {
        for (int x = 0; x < 100; ++x) {
            for (int y = 0; y < 100; ++y) {
                Bytes a{};
                Bytes b{};
                a[static_cast<std::size_t>(k)] = BinaryToBcd(x);
                b[static_cast<std::size_t>(k)] = BinaryToBcd(y);
                // With k = 9, 55 + 45 leaves 00 in byte 9 and carries into byte 8, where 99 turns
                // to 00 and passes the carry on to byte 7. So the carry has to cross from one word
                // to the other. At k = 1 there is no byte before it, and the same sum ends in
                // Carry.
                if (k > 1) a[static_cast<std::size_t>(k - 1)] = 0x99;  // a carry runs on through it
                const MantissaSums fast = FastAdd(a, b);
                const MantissaSums slow = SlowAdd(a, b);
                ASSERT_EQ(fast.Sum, slow.Sum) << "byte " << k << ": " << x << " + " << y;
                ASSERT_EQ(fast.Carry, slow.Carry) << "byte " << k << ": " << x << " + " << y;
                ASSERT_EQ(FastSubtract(a, b), SlowSubtract(a, b)) << "byte " << k << ": " << x << " - " << y;
            }
        }
    }
}

TEST(FastBcdWords, RandomMantissas) {
    std::mt19937 random(23);
    for (int n = 0; n < 200'000; ++n) {
        Bytes a = RandomBcd(random);
        Bytes b = RandomBcd(random);
        // Byte 0 lies outside the mantissa, so the random digits there are cleared and only bytes
        // 1 to 15 take part.
        a[0] = b[0] = 0;
        const MantissaSums fast = FastAdd(a, b);
        const MantissaSums slow = SlowAdd(a, b);
        ASSERT_EQ(fast.Sum, slow.Sum) << "add, case " << n;
        ASSERT_EQ(fast.Carry, slow.Carry) << "add, case " << n;
        ASSERT_EQ(FastSubtract(a, b), SlowSubtract(a, b)) << "subtract, case " << n;
    }
}

TEST(FastBcdBytes, ComplementOfRandomRangesOfEveryLength) {
    std::mt19937 random(11);
    for (int n = 0; n < 200'000; ++n) {
        const int first = static_cast<int>(random() % 16);
        // The range is never empty and ends at byte 15 at the latest: the remainder is taken by 16
        // - first, which is at least 1.
        const int last = first + static_cast<int>(random() % static_cast<unsigned>(16 - first));
        const Bytes a = RandomBcd(random);
        Bytes fast = a;
        Bytes slow = a;
        TensComplementBytes(fast.data(), first, last);
        // The complement is zero minus the range, so 25 00 becomes 75 00. The zero array is a
        // temporary that lives until the call returns, which is long enough. Bytes outside the
        // range keep their value in both copies.
        reference::SubtractBytes(slow.data(), Bytes{}.data(), a.data(), first, last, 0);
        ASSERT_EQ(fast, slow) << "complement, case " << n;
    }
}

// The sign change on the word for any bytes, nibbles above 9 included: byte 0 inverted and the
// digits as the 7-byte chunk subtraction from zero leaves them (a nibble above 9 borrowing).
TEST(FastBcdBytes, NegatedWordOfAnyBytesIsTheChunkComplementOfItsDigits) {
    std::mt19937 random(17);
    const std::uint64_t patterns[] = {0x8000000000000000, 0x00FFFFFFFFFFFFFF, 0x7FAAAAAAAAAAAAAA, 0xC10000000000000A,
                                      0xC1F0000000000000, 0x00A0000000000001, 0xFF99999999999999, 0x0000000000000000};
    for (int n = 0; n < 200'000; ++n) {
        // The fixed patterns come first; after them two draws of 32 bits make one word.
        std::uint64_t w = n < 8 ? patterns[n] : std::uint64_t{random()} << 32 | random();
        // Runs of zero nibbles at the bottom, where the complement's borrow starts.
        if (n % 4 == 1) w &= ~std::uint64_t{0} << 4 * (random() % 15);
        // The chunk subtraction takes a carry of 1 to mean that nothing is borrowed at the start.
        // With 0 every expected value would be one unit too low.
        int carry = 1;
        const std::uint64_t expected = (~w & ~StoredDigits) | BcdSubtractChunk(0, w & StoredDigits, 7, carry);
        ASSERT_EQ(NegateStoredWord(w), expected) << std::hex << w;
        // Zero is its own negation. Without the exception 8000000000000000 would become
        // 7F00000000000000, with byte 0 inverted and the digits still zero, so NegatedWord must
        // return it as it is while NegateStoredWord does not check.
        ASSERT_EQ(NegatedWord(w), w == StoredZero ? w : expected) << std::hex << w;
    }
}

// Any bytes at all: some result, no undefined behaviour (the sanitizer build checks), and
// nothing outside the range touched.
TEST(FastBcdBytes, AnyBytesStayWithinTheRange) {
    std::mt19937 random(13);
    for (int n = 0; n < 20'000; ++n) {
        Bytes a{};
        for (auto& x : a) x = static_cast<std::uint8_t>(random());
        const Bytes before = a;
        const int first = 1 + static_cast<int>(random() % 8);
        // The range starts between bytes 1 and 8 and ends at byte 14 at the latest, so there is at
        // least one byte on each side that must not change.
        const int last = first + static_cast<int>(random() % static_cast<unsigned>(15 - first));
        TensComplementBytes(a.data(), first, last);
        for (int k = 0; k < 16; ++k) {
            if (k < first || k > last) {
                ASSERT_EQ(a[static_cast<std::size_t>(k)], before[static_cast<std::size_t>(k)]) << "byte " << k;
            }
        }
        int carry = 0;
        Bytes words{};
        // The words are taken through an addition and a subtraction only to run them on arbitrary
        // bytes. The digits are not compared, since they need not be decimal.
        const MantissaWords sum = BcdAddMantissas(LoadMantissa(a.data()), LoadMantissa(before.data()), carry);
        StoreMantissa(words.data(), BcdSubtractMantissas(sum, LoadMantissa(before.data())));
        ASSERT_EQ(words[0], 0) << "byte 0 is not the mantissa's";
    }
}

// Mantissas with runs of leading zero bytes and nibbles, exponents near the bottom of the range.
WorkReal RandomSparseWork(std::mt19937& random) {
    WorkReal w;
    // Half the exponents lie between -140 and -117, where moving the digits left soon runs out of
    // range; the other half reach up to 82.
    w.Exponent = static_cast<int>(random() % 24) - 140 + (random() % 2 == 0 ? 0 : static_cast<int>(random() % 200));
    // Counts leading zero nibbles, from 0 to 16. With 5, bytes 1 and 2 are zero and the high
    // nibble of byte 3 is cleared, so odd counts make the digits move by half a byte.
    const int zeros = static_cast<int>(random() % 17);
    for (int k = 1; k < 16; ++k) {
        auto b = static_cast<std::uint8_t>(random());
        if (k <= zeros / 2) b = 0;
        if (k == zeros / 2 + 1 && zeros % 2 != 0) b &= 0x0F;
        w.Mantissa[static_cast<std::size_t>(k)] = b;
    }
    w.Mantissa[0] = static_cast<std::uint8_t>(random());
    return w;
}

TEST(FastDigitMoves, NormaliseAtEveryLength) {
    std::mt19937 random(17);
    for (int c = 0; c < 300'000; ++c) {
        // Lengths 1 to 16, so the smallest and the largest are covered along with those the
        // arithmetic uses.
        const int n = 1 + c % 16;
        WorkReal fast = RandomSparseWork(random);
        WorkReal slow = fast;
        Normalise(fast, n);
        reference::Normalise(slow, n);
        ASSERT_EQ(fast, slow) << "n " << n << ", case " << c;
    }
}

TEST(FastDigitMoves, ShiftRightByEveryCount) {
    std::mt19937 random(19);
    for (int m = 0; m <= 15; ++m) {
        // The mantissa has no more than 32 nibbles, so most of these counts push out every digit.
        // They must give what the reference gives, not a machine shift by more than the width of a
        // word.
        for (int n = 0; n <= 255; ++n) {
            WorkReal fast = RandomSparseWork(random);
            WorkReal slow = fast;
            ShiftRightDigits(fast, n, m);
            reference::ShiftRightDigits(slow, n, m);
            ASSERT_EQ(fast, slow) << "shift " << n << " over " << m;
        }
    }
}

TEST(FastStoredWords, CompareIsTheByteOrderOfAnyBytes) {
    std::mt19937 random(29);
    for (int n = 0; n < 200'000; ++n) {
        DecReal a;
        DecReal b;
        for (auto& x : a.Bytes) x = static_cast<std::uint8_t>(random());
        b = a;
        // Equal up to a random byte, so every position decides some of the cases.
        const auto k = static_cast<std::size_t>(random() % 9);
        // All bytes before k are equal, so the first difference, if there is one, is at byte k.
        if (k < 8) b.Bytes[k] = static_cast<std::uint8_t>(random());
        int slow = 0;
        // Bytes are compared unsigned from the front, and the first that differs settles it. This
        // orders the values themselves, because a negative one has byte 0 inverted:
        // 3E88000000000000, which is -1.2, comes before C110000000000000, which is 1.
        for (std::size_t i = 0; i < 8 && slow == 0; ++i) {
            if (a.Bytes[i] != b.Bytes[i]) slow = a.Bytes[i] < b.Bytes[i] ? -1 : 1;
        }
        ASSERT_EQ(DecCompare(a, b), slow) << "case " << n;
    }
}

TEST(FastStoredWords, NegateIsTheByteByByteComplement) {
    std::mt19937 random(31);
    for (int n = 0; n < 200'000; ++n) {
        DecReal x;
        x.Bytes[0] = static_cast<std::uint8_t>(random());
        const unsigned shape = random() % 3;
        for (std::size_t k = 1; k < 8; ++k) {
            x.Bytes[k] = BinaryToBcd(static_cast<int>(random() % 100));
            if (shape == 1 && random() % 3 != 0) x.Bytes[k] = 0;
            if (shape == 2 && random() % 3 != 0) x.Bytes[k] = 0x99;
        }
        // Random bytes would hardly ever give the stored zero, so every fiftieth case sets it.
        if (n % 50 == 0) x = DecReal{{0x80, 0, 0, 0, 0, 0, 0, 0}};
        DecReal slow = x;
        // Zero stays as it is. For anything else byte 0 is inverted and bytes 1 to 7 are
        // subtracted from zero, so C1 12 becomes 3E 88 with zeros behind it.
        if (!(x == DecReal{{0x80, 0, 0, 0, 0, 0, 0, 0}})) {
            slow.Bytes[0] = static_cast<std::uint8_t>(~slow.Bytes[0]);
            reference::SubtractBytes(slow.Bytes.data(), DecReal{}.Bytes.data(), x.Bytes.data(), 1, 7, 0);
        }
        DecReal fast;
        DecNegate(x, fast);
        ASSERT_EQ(fast, slow) << "case " << n;
        // ComplementInPlace is tried only on values that are not zero, so the test asks nothing of
        // it for zero; DecNegate above covers that case.
        if (!DecIsZero(x)) {
            ComplementInPlace(x);
            ASSERT_EQ(x, slow) << "in place, case " << n;
        }
    }
}

TEST(FastDivideBySmallInt, RandomBcdMantissasByEveryDivisor) {
    std::mt19937 random(37);
    for (int n = 0; n < 300'000; ++n) {
        const int L = 2 + n % 8;
        // Divisors cycle through 1 to 655 and lengths through 2 to 9. As 655 and 8 share no
        // factor, all 5,240 pairs come up, each about 57 times.
        const int d = 1 + n % 655;
        WorkReal w;
        // Half the exponents lie between -135 and -96, so a quotient that loses leading digits can
        // drop below the working range; the others reach up to 103.
        w.Exponent = static_cast<int>(random() % 40) - 135 + (random() % 2 == 0 ? 0 : static_cast<int>(random() % 200));
        const Bytes digits = RandomBcd(random);
        // One case in four has up to eight leading zero bytes, so the dividend may be unnormalised
        // or zero over the whole length.
        const int zeros = static_cast<int>(random() % 4) == 0 ? static_cast<int>(random() % 9) : 0;
        for (int k = 1; k < 16; ++k) {
            w.Mantissa[static_cast<std::size_t>(k)] = k <= zeros ? 0 : digits[static_cast<std::size_t>(k)];
        }
        WorkReal fast = w;
        WorkReal slow = w;
        DivideBySmallInt(L, fast, d);
        reference::DivideBySmallInt(L, slow, d);
        ASSERT_EQ(fast, slow) << "L " << L << ", d " << d << ", case " << n;
    }
}

TEST(FastRounding, RoundWorkAtEveryLengthWithRunsOfNines) {
    std::mt19937 random(41);
    for (int n = 0; n < 200'000; ++n) {
        // Lengths 2 to 15. RoundWork takes byte L-1 into bytes 1 to L-2, so at L = 4 the bytes 99
        // 99 99 round up through both kept bytes, and the carry out of byte 1 has to go into the
        // exponent.
        const int L = 2 + n % 14;
        WorkReal w;
        w.Exponent = static_cast<int>(random() % 200) - 100;
        const Bytes digits = RandomBcd(random);
        for (int k = 1; k < 16; ++k) w.Mantissa[static_cast<std::size_t>(k)] = digits[static_cast<std::size_t>(k)];
        WorkReal fast = w;
        WorkReal slow = w;
        RoundWork(fast, L);
        reference::RoundWork(slow, L);
        ASSERT_EQ(fast, slow) << "L " << L << ", case " << n;
    }
}

TEST(FastRounding, ReciprocalSeedOfEveryLeadingFourDigits) {
    // Only the first four digits vary, so the 9,000 normalised starts cover every case the seed
    // can tell apart by them. At 1000 byte 1 is 10 and byte 2 is 00.
    for (int d = 1000; d <= 9999; ++d) {
        WorkReal y;
        y.Exponent = d % 7 - 3;
        y.Mantissa[1] = BinaryToBcd(d / 100);
        y.Mantissa[2] = BinaryToBcd(d % 100);
        WorkReal fast;
        // Bytes 4 to 15 start as 44, 55 and so on up to FF, so the fast seed must clear or keep
        // each of them just as the reference does.
        for (int k = 4; k < 16; ++k) fast.Mantissa[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(k * 17);
        WorkReal slow = fast;
        ReciprocalSeed(y, fast);
        reference::ReciprocalSeed(y, slow);
        ASSERT_EQ(fast, slow) << d;
    }
}

// Binary numbers to BCD and back against the digit-by-digit forms: every value where a group
// boundary or a digit count changes, every five-digit value, and random values of each width.
std::uint64_t BcdDigitByDigit(std::uint64_t v, int digits) {
    // Takes the lowest digit first and puts it in the lowest nibble: 907 gives the nibbles 7, 0
    // and 9 from the bottom. Digits beyond the count are dropped.
    std::uint64_t bcd = 0;
    for (int k = 0; k < digits; ++k, v /= 10) bcd |= (v % 10) << (4 * k);
    return bcd;
}

std::uint64_t BinaryDigitByDigit(std::uint64_t bcd) {
    // Reads the nibbles from the top, multiplying by ten each time, so 0x907 goes through 9 and 90
    // to 907. Leading zero nibbles leave the value at 0.
    std::uint64_t v = 0;
    for (int k = 60; k >= 0; k -= 4) v = v * 10 + (bcd >> k & 0xF);
    return v;
}

TEST(FastLanes, EveryFiveDigitValueToBcd) {
    for (std::uint32_t v = 0; v < 100'000; ++v) ASSERT_EQ(FiveDigitsToBcd(v), BcdDigitByDigit(v, 5)) << v;
}

TEST(FastLanes, SixteenDigitsBothWays) {
    std::vector<std::uint64_t> values;
    for (int k = 0; k <= 16; ++k) {
        const std::uint64_t p = PowerOfTen(k);
        // Around each power of ten the digit count changes or a run of nines ends. The largest
        // product, 999 * 10^16, still fits in 64 bits, and the check below drops whatever has more
        // than sixteen digits.
        for (const std::uint64_t near : {p - 1, p, p + 1, 2 * p - 1, 999 * p / 1000}) {
            if (near < PowerOfTen(16)) values.push_back(near);
        }
    }
    // Around each group of three digits and each half: 10^6 and 10^3 within eight digits.
    for (std::uint64_t v = 0; v < 2'000'000; v += 997) values.push_back(v);
    std::mt19937_64 random(71);
    // The modulus goes through 10 to 10^16, so each width gets as many values as the others. A
    // single modulus of 10^16 would give almost no short numbers.
    for (int n = 0; n < 200'000; ++n) values.push_back(random() % PowerOfTen(1 + n % 16));
    for (const std::uint64_t v : values) {
        const std::uint64_t bcd = BcdDigitByDigit(v, 16);
        ASSERT_EQ(SixteenDigitsToBcd(v), bcd) << v;
        const BinaryHalves h = SixteenDigitsToBinary(bcd);
        ASSERT_EQ(h.High * 100'000'000 + h.Low, BinaryDigitByDigit(bcd)) << v;
        // The two eight-digit conversions are compared only on values they can hold, and both are
        // called directly, so whichever one a build uses elsewhere, the other is tested too.
        if (v < 100'000'000) {
            ASSERT_EQ(EightDigitsToBcdByTable(v), BcdDigitByDigit(v, 8)) << v;
            ASSERT_EQ(EightDigitsToBcdByLanes(v), BcdDigitByDigit(v, 8)) << v;
        }
    }
}

TEST(FastLanes, LeadingDigitsOfAWordAtEveryCount) {
    std::mt19937_64 random(72);
    for (int k = 0; k < 100'000; ++k) {
        const std::uint64_t digits = BcdDigitByDigit(random() % PowerOfTen(14), 14);
        // Byte 0 is random above the fourteen digits, so a reading that let sign or exponent bits
        // into the value would fail.
        const std::uint64_t w = (random() & ~StoredDigits) | digits;
        for (int n = 1; n <= 8; ++n) {
            // The expected value drops the 14 - n lower digits: for n = 2 the shift is 48 bits,
            // which leaves the first pair of digits.
            ASSERT_EQ(LeadingDigitsValue(w, n), BinaryDigitByDigit(digits >> (4 * (14 - n)))) << std::hex << w << " " << n;
        }
    }
}

}  // namespace
}  // namespace decreal
