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
    DecReal Result;
    Status Products;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

Outcome Reference(int n, std::uint64_t x, std::uint16_t m) {
    DecReal base;
    StoreWord(base.Bytes.data(), x);
    Outcome o;
    SquareAndMultiplyBy(DecMultiplyThroughWorkForm, n, base, m, o.Result, o.Products);
    return o;
}

Outcome Binary(int n, std::uint64_t x, std::uint16_t m) {
    Outcome o;
    StoredResult power;
    EXPECT_TRUE(PowerStoredWordAtLength(n, x, m, power));
    StoreResult(power, o.Result, o.Products);
    return o;
}

constexpr int Lengths[] = {4, 5, 6, 7, 8};

TEST(BinaryPower, HardCasesGiveTheReferenceBytesAndFlags) {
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
            const auto m = static_cast<std::uint16_t>(n % 4 == 0 ? 1 + random() % 65535 : 1 + random() % 40);
            ASSERT_EQ(Binary(length, x, m), Reference(length, x, m))
                << "length " << length << ": " << std::hex << x << std::dec << " ^ " << m;
        }
    }
}

}  // namespace
}  // namespace decreal
