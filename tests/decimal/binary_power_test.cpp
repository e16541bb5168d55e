// The square-and-multiply of the integer power on binary values against the same loop of
// products through the working form, at every length the products are formed at: powers that
// leave the range above or below, negatives of odd and even powers, bases near 1, then seeded
// random canonical bases and exponents.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "decimal/bcd_words.hpp"
#include "decimal/binary_power.hpp"
#include "decimal/fast_paths.hpp"
#include "decimal/multiply.hpp"
#include "decimal/power.hpp"
#include "tests/support/canonical_words.hpp"
#include "tests/support/hex.hpp"

namespace decreal {
namespace {

// The power and the conditions its products raised.
struct Outcome {
    // Result and conditions are compared together, so a power that saturates correctly but raises
    // a different condition still fails.
    DecReal Result;
    Status Products;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

// The same square-and-multiply loop is run with the literal product, so a difference points to the
// arithmetic on binary values and not to the order of the products.
Outcome Reference(int n, std::uint64_t x, std::uint16_t m) {
    DecReal base;
    StoreWord(base.Bytes.data(), x);
    Outcome o;
    SquareAndMultiplyBy(DecMultiplyLiteral, n, base, m, o.Result, o.Products);
    return o;
}

// The word is turned into a binary value once, raised to the power in that form, and turned back
// at the end. The returned flag must be true, since without a computed power the comparison would
// mean nothing.
Outcome Binary(int n, std::uint64_t x, std::uint16_t m) {
    Outcome o;
    StoredBinaryResult power;
    EXPECT_TRUE(PowerStoredBinaryAtLength(n, BinaryOfWord(x), m, power));
    StoreWord(o.Result.Bytes.data(), WordOfBinary(power.Value));
    o.Products = power.Raised;
    return o;
}

constexpr int Lengths[] = {4, 5, 6, 7, 8};

TEST(BinaryPower, HardCasesGiveTheReferenceBytesAndFlags) {
    // The exponents 65535 and 32768 have all 16 bits and the top bit alone set, so the loop takes
    // a multiplication at each bit or a long run of squarings. Where a square overflows midway,
    // both sides must carry the saturated value on in the same way. 3E00000000000001 has its one
    // nonzero digit in the last byte, so its first four bytes show no digits at all.
    const struct {
        const char* X;
        std::uint16_t M;
        const char* Why;
    } cases[] = {
        {"C210000000000000", 100, "10^100: above the range, the saturated square carried on"},
        {"C010000000000000", 100, "0.1^100: below the range"},
        {"3D90000000000000", 3, "(-10)^3"},
        {"3D90000000000000", 101, "(-10)^101: the negative saturated value"},
        {"3D90000000000000", 100, "(-10)^100"},
        {"C099999999999999", 1000, "just below 1"},
        {"C110000000000001", 1000, "just above 1"},
        {"C120000000000000", 65535, "every bit of the exponent"},
        {"C120000000000000", 32768, "the highest bit alone"},
        {"C131415926535897", 1, "the base itself"},
        {"3E00000000000001", 3, "a negative base whose short complement is zero"},
        {"3E99999999999999", 10001, "a negative base just above -1"},
        {"C199999900000000", 10000, "six nines"},
        {"8000000000000000", 7, "zero"},
    };
    for (const int n : Lengths) {
        for (const auto& c : cases) {
            // LoadWord copies the eight bytes into x while the temporary real still exists; a
            // pointer kept past this statement would dangle.
            const std::uint64_t x = LoadWord(test::Hex(c.X).Bytes.data());
            EXPECT_EQ(Binary(n, x, c.M), Reference(n, x, c.M)) << "length " << n << ": " << c.Why;
        }
    }
}

TEST(BinaryPower, RandomCanonicalBasesGiveTheReferenceBytesAndFlags) {
    std::mt19937_64 random(111);
    for (const int length : Lengths) {
        for (int n = 0; n < 40'000; ++n) {
            const std::uint64_t x = n % 2 == 0 ? test::RandomCanonicalWord(random) : test::RandomCanonicalWord(random, -1, 2);
            // Exponents are mostly 40 or less, because larger powers leave the range at once
            // unless the base is near 1. The wide draw happens when n is divisible by 4, so it
            // meets bases from the full range; the bases near 1 get the small exponents.
            const auto m = static_cast<std::uint16_t>(n % 4 == 0 ? 1 + random() % 65535 : 1 + random() % 40);
            ASSERT_EQ(Binary(length, x, m), Reference(length, x, m))
                << "length " << length << ": " << std::hex << x << std::dec << " ^ " << m;
        }
    }
}

// A chain carries the binary power on without packing it: it must be the value its packed word
// reads back as, with the word's flags.
TEST(BinaryPower, BinaryPowersAreTheValuesOfTheirWords) {
    std::mt19937_64 random(113);
    for (const int length : Lengths) {
        for (int k = 0; k < 20'000; ++k) {
            const std::uint64_t x = k % 2 == 0 ? test::RandomCanonicalWord(random) : test::RandomCanonicalWord(random, -1, 2);
            const auto m = static_cast<std::uint16_t>(k % 4 == 0 ? 1 + random() % 65535 : 1 + random() % 40);
            StoredBinaryResult binary;
            ASSERT_TRUE(PowerStoredBinaryAtLength(length, BinaryOfWord(x), m, binary));
            // A binary value holding more than its word can store would change on this round trip.
            // Equality means that going on with the value gives what a reload of the stored word
            // would give.
            ASSERT_EQ(binary.Value, BinaryOfWord(WordOfBinary(binary.Value)))
                << "length " << length << ": " << std::hex << x << std::dec << " ^ " << m;
        }
    }
}

// Both integer powers have this signature, so one helper runs either of them from the same
// starting state.
Outcome PowerInt(void (*power)(int, const DecReal&, std::int16_t, DecReal&, Status&), std::uint64_t x, std::int16_t n) {
    Outcome o;
    o.Result = test::Hex("5A5A5A5A5A5A5A5A");  // an untouched result shows as this
    power(DecLength, test::RealOf(x), n, o.Result, o.Products);
    return o;
}

// The check is not fatal, so the table reports all its differing rows in one run.
void ExpectSamePower(std::uint64_t x, std::int16_t n, const char* why) {
    EXPECT_EQ(PowerInt(DecPowerInt, x, n), PowerInt(DecPowerIntLiteral, x, n))
        << std::hex << x << std::dec << " ^ " << n << ": " << why;
}

TEST(BinaryPower, IntegerPowersGiveTheStoredStepsBytesAndFlags) {
    // A negative n needs a division after the power: 2^-3 is 1 / 8. If the power saturates or
    // reaches zero first, the final value depends on how that is carried into the reciprocal,
    // which is why such bases stand here. For n = -32768 the magnitude 32768 does not fit the
    // 16-bit signed type of n.
    const struct {
        const char* X;
        std::int16_t N;
        const char* Why;
    } cases[] = {
        {"C120000000000000", -3, "1/8: a one-digit divisor"},
        {"C112000000000000", -1, "1/1.2: a two-digit divisor"},
        {"C112100000000000", -1, "three digits: the reciprocal"},
        {"C110000000000000", -32768, "one"},
        {"C310000000000000", -21, "10^-63"},
        {"C310000000000000", -22, "10^-66: below the range"},
        {"C210000000000000", -64, "the power underflows... its reciprocal overflows"},
        {"8010000000000000", -1, "the reciprocal of the smallest leaves the range"},
        {"8010000000000000", -2, "its square underflows to zero: the saturated value"},
        {"7F90000000000000", -3, "an odd power of the smallest negative: the negative saturated value"},
        {"FF99999999999999", -2, "the square overflows: zero"},
        {"FF99999999999999", 2, "the square overflows: the largest"},
        {"0000000000000001", 3, "an odd power of the most negative"},
        {"8000000000000000", -5, "0^n stays 0"},
        {"8000000000000000", 5, "0^5"},
        {"C131415926535897", 0, "x^0"},
        {"3E68584073464103", -7, "(-pi)^-7"},
        {"C099999999999999", -20000, "just below one, far"},
    };
    for (const auto& c : cases) {
        const std::uint64_t x = LoadWord(test::Hex(c.X).Bytes.data());
        // The rows are typed by hand, and the comparison is meant for canonical words, so a
        // mistyped one stops the test here.
        ASSERT_TRUE(IsCanonicalWord(x)) << c.X;
        ExpectSamePower(x, c.N, c.Why);
    }
    std::mt19937_64 random(112);
    for (int k = 0; k < 100'000; ++k) {
        const std::uint64_t x = k % 2 == 0 ? test::RandomCanonicalWord(random) : test::RandomCanonicalWord(random, -1, 2);
        // The wide draw covers all 16-bit exponents, -32768 to 32767; the narrow one runs from -20
        // to 20 and includes 0.
        const auto n = static_cast<std::int16_t>(k % 4 == 0 ? static_cast<int>(random() % 65536) - 32768
                                                            : static_cast<int>(random() % 41) - 20);
        ExpectSamePower(x, n, "random");
        // ExpectSamePower does not stop the test, so this ends the run at the first failure and
        // avoids up to 100,000 messages. A failure in the table above counts too and ends the loop
        // after one round.
        if (::testing::Test::HasFailure()) return;
    }
}

}  // namespace
}  // namespace decreal
