// The fast working-form primitives against their straightforward byte-by-byte forms, on every
// byte pattern (non-BCD nibbles included) where that is cheap and on seeded random ones.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>

#include "decimal/digits.hpp"
#include "decimal/multiply.hpp"
#include "decimal/work_form.hpp"

namespace decreal {
namespace {

// Column by column, lowest first: the exact product's base-100 digits, rounded once on the
// digit pair after the last kept byte.
void StraightforwardMultiply(const WorkContext& ctx, const WorkReal& x, const WorkReal& y, WorkReal& r) {
    const int L = ctx.WorkLength;
    const int exponent = x.Exponent + y.Exponent;
    const int nx = LastSignificantByte(x.Mantissa.data(), L);
    const int ny = LastSignificantByte(y.Mantissa.data(), L);
    if (nx == 0 || ny == 0 || exponent < -128) {
        MakeWorkZero(ctx, r);
        return;
    }
    WorkReal p;
    p.Exponent = exponent;
    int carry = 0;
    for (int c = nx + ny; c >= 2; --c) {
        int sum = carry;
        for (int i = std::max(1, c - ny); i <= std::min(nx, c - 1); ++i)
            sum += BcdToBinary(x.Mantissa[i]) * BcdToBinary(y.Mantissa[c - i]);
        carry = sum / 100;
        if (c == L + 1 && sum % 100 >= 50) carry += 1;
        if (c <= L) p.Mantissa[c] = BinaryToBcd(sum % 100);
    }
    p.Mantissa[1] = BinaryToBcd(carry);
    Normalise(p, L + 1);
    r.Exponent = p.Exponent;
    for (int k = 1; k < L; ++k) r.Mantissa[k] = p.Mantissa[k];
}

// Mantissas that stress carries: random bytes, valid BCD, runs of 99 and 00.
WorkReal RandomWork(std::mt19937& random, bool bcdOnly) {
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

TEST(FastMultiply, EveryPairOfOneByteMantissas) {
    for (int L = 2; L <= 3; ++L) {
        const WorkContext ctx{L};
        for (int a = 0; a < 256; ++a) {
            for (int b = 0; b < 256; ++b) {
                WorkReal x;
                WorkReal y;
                x.Exponent = 3;
                y.Exponent = -5;
                x.Mantissa[1] = static_cast<std::uint8_t>(a);
                y.Mantissa[1] = static_cast<std::uint8_t>(b);
                y.Mantissa[2] = L == 3 ? static_cast<std::uint8_t>(a ^ b) : 0;
                WorkReal fast = x;
                WorkReal slow = x;
                WorkMultiply(ctx, x, y, fast);
                StraightforwardMultiply(ctx, x, y, slow);
                ASSERT_EQ(fast, slow) << "L " << L << " bytes " << a << " " << b;
            }
        }
    }
}

TEST(FastMultiply, RandomOperandsAtEveryLength) {
    std::mt19937 random(7);
    for (int n = 0; n < 400'000; ++n) {
        const WorkContext ctx{2 + n % 8};
        const WorkReal x = RandomWork(random, n % 5 != 0);
        const WorkReal y = RandomWork(random, n % 5 != 0);
        WorkReal fast = RandomWork(random, false);
        WorkReal slow = fast;
        WorkMultiply(ctx, x, y, fast);
        StraightforwardMultiply(ctx, x, y, slow);
        ASSERT_EQ(fast, slow) << "case " << n;
        fast = x;
        slow = x;
        WorkMultiply(ctx, fast, y, fast);
        StraightforwardMultiply(ctx, slow, y, slow);
        ASSERT_EQ(fast, slow) << "in place, case " << n;
    }
}

}  // namespace
}  // namespace decreal
