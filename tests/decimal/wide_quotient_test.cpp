// Quotients of products by a power of ten through a reciprocal, against the divider on 128-bit
// numbers, for every pair of power and numerator width the division's products use; at the
// numerators where an estimate short by two, or a remainder read wrongly, would first show:
// multiples of the divisor and their neighbours, the largest numerator, and seeded random ones.
// The quotient from top bits is held to the same numerators, the top bits as far below as its
// bound allows.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

#include "decimal/wide_quotient.hpp"

namespace decreal {
namespace {

#if defined(__SIZEOF_INT128__)
__extension__ using Wide = unsigned __int128;

Wide ToWide(const WideNumber& n) { return static_cast<Wide>(n.High) << 64 | n.Low; }
WideNumber FromWide(Wide n) { return {static_cast<std::uint64_t>(n >> 64), static_cast<std::uint64_t>(n)}; }

template <int N, int Bits>
void QuotientsAtWidth(std::mt19937_64& random) {
    const Wide d = PowerOfTen(N);
    const Wide top = (Wide{1} << Bits) - 1;
    const auto check = [&](Wide n) {
        if (n > top) return;
        const std::uint64_t quotient = DividePowerOfTen<N, Bits>(FromWide(n));
        ASSERT_EQ(quotient, static_cast<std::uint64_t>(n / d))
            << "10^" << N << ", " << Bits << " bits: " << static_cast<std::uint64_t>(n >> 64) << ":"
            << static_cast<std::uint64_t>(n);
        // From top bits as far below n as the widest gap the quotient allows.
        constexpr int s = Bits - 64;
        constexpr int gap = static_cast<int>(std::bit_width(PowerOfTen(N))) - 2;
        if constexpr (s > 0 && gap > s) {
            const Wide below = (Wide{1} << gap) - (Wide{1} << s);
            const auto t = static_cast<std::uint64_t>((n > below ? n - below : 0) >> s);
            ASSERT_EQ((DividePowerOfTenFromTop<N, Bits, gap>(t, static_cast<std::uint64_t>(n))), quotient)
                << "top bits 2^" << gap << " below, 10^" << N;
        }
    };
    check(0);
    check(top);
    check(top / d * d);
    check(top / d * d - 1);
    for (int k = 0; k < 20'000; ++k) {
        const Wide n = (static_cast<Wide>(random()) << 64 | random()) >> (128 - Bits + random() % 24);
        const Wide multiple = n / d * d;
        check(n);
        check(multiple);
        if (multiple > 0) check(multiple - 1);
        check(multiple + d - 1);
    }
}

TEST(WideQuotient, EveryPowerAndWidthOfTheProductsAgainstTheDivider) {
    std::mt19937_64 random(161);
    // Lengths 4 and 5 (64-bit products), 6, 7, 8 and 9: 10^(2L-3) and 10^(2L-2) below 10^(4L-4).
    QuotientsAtWidth<5, BitsBelowPowerOfTen(12)>(random);
    QuotientsAtWidth<6, BitsBelowPowerOfTen(12)>(random);
    QuotientsAtWidth<7, BitsBelowPowerOfTen(16)>(random);
    QuotientsAtWidth<8, BitsBelowPowerOfTen(16)>(random);
    QuotientsAtWidth<9, BitsBelowPowerOfTen(20)>(random);
    QuotientsAtWidth<10, BitsBelowPowerOfTen(20)>(random);
    QuotientsAtWidth<11, BitsBelowPowerOfTen(24)>(random);
    QuotientsAtWidth<12, BitsBelowPowerOfTen(24)>(random);
    QuotientsAtWidth<13, BitsBelowPowerOfTen(28)>(random);
    QuotientsAtWidth<14, BitsBelowPowerOfTen(28)>(random);
    QuotientsAtWidth<15, BitsBelowPowerOfTen(32)>(random);
    QuotientsAtWidth<16, BitsBelowPowerOfTen(32)>(random);
    // The rounded product at length 9: 10^17 and 10^18.
    QuotientsAtWidth<17, BitsBelowPowerOfTen(32)>(random);
    QuotientsAtWidth<18, BitsBelowPowerOfTen(32)>(random);
}

TEST(WideQuotient, ProductsAndWidthsAreExact) {
    std::mt19937_64 random(162);
    const std::uint64_t edges[] = {0, 1, 0xFFFFFFFF, ~std::uint64_t{0}, PowerOfTen(16) - 1};
    for (const std::uint64_t a : edges) {
        for (const std::uint64_t b : edges) EXPECT_EQ(ToWide(MultiplyWide(a, b)), static_cast<Wide>(a) * b);
    }
    for (int k = 0; k < 10'000; ++k) {
        const std::uint64_t a = random();
        const std::uint64_t b = random();
        const WideNumber p = MultiplyWide(a, b);
        ASSERT_EQ(ToWide(p), static_cast<Wide>(a) * b);
        ASSERT_EQ(ToWide(AddToWide(p, b)), static_cast<Wide>(a) * b + b);
    }
    // 10^n lies below 2^BitsBelowPowerOfTen(n) and at or above half of it.
    for (int n = 1; n <= 38; ++n) {
        Wide p = 1;
        for (int i = 0; i < n; ++i) p *= 10;
        const int bits = BitsBelowPowerOfTen(n);
        EXPECT_LT(p, bits == 128 ? ~Wide{0} : Wide{1} << bits) << n;
        EXPECT_GE(p, Wide{1} << (bits - 1)) << n;
    }
}
// The quotients of a product plus its rounding half from the product's top bits, for each number
// of digits and addend the products use, against the divider: the largest factors, factors whose
// product meets a multiple of the divisor, and seeded random ones at every size.
template <int D, std::uint64_t H, int N>
void QuotientsOfProducts(std::mt19937_64& random) {
    const std::uint64_t largest = PowerOfTen(D) - 1;
    const Wide d = PowerOfTen(N);
    const auto check = [&](std::uint64_t a, std::uint64_t b) {
        const Wide n = static_cast<Wide>(a) * b + H;
        ASSERT_EQ((DivideProductByPowerOfTen<N>(ProductWithAddend<D, H>(a, b))), static_cast<std::uint64_t>(n / d))
            << D << " digits, 10^" << N << ": " << a << " x " << b;
    };
    check(largest, largest);
    check(PowerOfTen(D - 1), PowerOfTen(D - 1));
    check(largest, 1);
    for (int i = 0; i < 20'000; ++i) {
        const std::uint64_t a = random() % PowerOfTen(1 + static_cast<int>(random() % D));
        const std::uint64_t b = random() % largest + 1;
        check(a, b);
        // A factor that brings the sum to just below or at a multiple of the divisor.
        const Wide n = static_cast<Wide>(a) * b + H;
        const Wide target = (n / d + 1) * d - H;
        if (b != 0 && target / b <= largest) check(static_cast<std::uint64_t>(target / b), b);
    }
}

TEST(WideQuotient, ProductsFromTheirTopBitsAgainstTheDivider) {
    std::mt19937_64 random(163);
    // Lengths 6, 7, 8 and 9, and the full-length stored product.
    QuotientsOfProducts<10, 5 * PowerOfTen(7), 9>(random);
    QuotientsOfProducts<10, 5 * PowerOfTen(7), 10>(random);
    QuotientsOfProducts<12, 5 * PowerOfTen(9), 11>(random);
    QuotientsOfProducts<12, 5 * PowerOfTen(9), 12>(random);
    QuotientsOfProducts<14, 5 * PowerOfTen(11), 13>(random);
    QuotientsOfProducts<14, 5 * PowerOfTen(11), 14>(random);
    QuotientsOfProducts<16, 5 * PowerOfTen(13), 15>(random);
    QuotientsOfProducts<16, 5 * PowerOfTen(13), 16>(random);
}

#endif

}  // namespace
}  // namespace decreal
