#pragma once
// Products of two 64-bit numbers and their quotients by a power of ten, without the divider: a
// multiply by a precomputed reciprocal, as a compiler does it for a 64-bit constant, taken to a
// numerator of up to 128 bits whose quotient fits 64.

#include <bit>
#include <cstdint>

#include "decimal/binary_lanes.hpp"
#include "decimal/small_divisor.hpp"

namespace decreal {

struct WideNumber {
    std::uint64_t High = 0;
    std::uint64_t Low = 0;
};

// a x b in full.
constexpr WideNumber MultiplyWide(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__)
    __extension__ using Wide = unsigned __int128;
    const Wide p = static_cast<Wide>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
    return {MultiplyHighByHalves(a, b), a * b};
#endif
}

constexpr WideNumber AddToWide(const WideNumber& n, std::uint64_t h) {
    const std::uint64_t low = n.Low + h;
    return {n.High + (low < h ? 1 : 0), low};
}

// 2^p / d for 1 < d < 2^63, when the quotient fits 64 bits: long division bit by bit, the quotient
// rounded down and whether anything was left.
struct PowerOfTwoQuotient {
    std::uint64_t Floor = 0;
    bool Exact = false;
};
constexpr PowerOfTwoQuotient DividePowerOfTwo(int p, std::uint64_t d) {
    std::uint64_t r = 1;
    std::uint64_t q = 0;
    for (int i = 0; i < p; ++i) {
        r <<= 1;
        q <<= 1;
        if (r >= d) {
            r -= d;
            q |= 1;
        }
    }
    return {q, r == 0};
}

// floor(2^(64 + j) / d), the reciprocal of d scaled to 64 + j bits.
constexpr std::uint64_t ScaledReciprocal(std::uint64_t d, int j) { return DividePowerOfTwo(64 + j, d).Floor; }

// The number of bits of a number below 10^n (n <= 38).
constexpr int BitsBelowPowerOfTen(int n) { return static_cast<int>(n * std::int64_t{3'321'928'095} / 1'000'000'000) + 1; }

// floor(n / 10^N) for n below 2^Bits (64 < Bits <= 127, s = Bits - 64) from n's low 64 bits and a
// t whose t 2^s lies at or below n and within 2^Gap of it (Gap = s for t = floor(n / 2^s)): t
// times m = floor(2^(64 + k + s) / 10^N), shifted down by 64 + k, falls short of the quotient by
// less than 2^Gap / 10^N + 2^-k < 1, so it is the quotient or one short, and the remainder
// n - q 10^N, below 2 x 10^N and so exact in 64 bits, says which. A caller that forms some t
// near n's top bits more directly than from n itself passes the gap it leaves.
template <int N, int Bits, int Gap>
constexpr std::uint64_t DividePowerOfTenFromTop(std::uint64_t t, std::uint64_t low) {
    static_assert(N >= 1 && N <= 18 && Bits > 64 && Bits <= 127 && Gap >= Bits - 64 && Gap < 63);
    constexpr int s = Bits - 64;
    constexpr std::uint64_t d = PowerOfTen(N);
    constexpr int k = static_cast<int>(std::bit_width(d)) - 1 - s;
    static_assert(k >= 2 && (std::uint64_t{2} << Gap) <= d, "the estimate may fall short by more than one");
    constexpr std::uint64_t m = ScaledReciprocal(d, k + s);
    const std::uint64_t h = MultiplyHigh(t, m);
    const std::uint64_t q = h >> k;
    // The estimate's fraction is at least f / 2^k, f its bits below k: where f + 1 units of 2^-k
    // and the shortfall's bound still stay at or below one, the estimate is the quotient, and the
    // remainder need not be formed before the quotient is used.
    // (f + 1) 2^-k + 2^Gap / 10^N + 2^-k <= 1 holds for f <= 2^k - 2 - ceil(2^(k + Gap) / 10^N),
    // and floor(2^(k + Gap) / 10^N) + 1 is at least that ceiling.
    constexpr std::int64_t sure = (std::int64_t{1} << k) - 3 - static_cast<std::int64_t>(ScaledReciprocal(d, k + Gap - 64));
    if (__builtin_expect(static_cast<std::int64_t>(h & ((std::uint64_t{1} << k) - 1)) <= sure, 1)) return q;
    return q + (low - q * d >= d ? 1 : 0);
}

// floor(n / 10^N) for n below 2^Bits (Bits <= 127), 1 <= N <= 18. Otherwise the top 64 bits t of n,
// times m = floor(2^(64 + k + s) / 10^N), shifted down by 64 + k, fall short of the quotient by
// less than 2^s / 10^N + 2^-k < 1; the remainder, below 2 x 10^N, says whether to add the one.
// Where n / 2^N fits 64 bits, the quotient is that by 5^N, a 64-bit constant the compiler divides
// by exactly.
template <int N, int Bits>
constexpr std::uint64_t DividePowerOfTen(const WideNumber& n) {
    static_assert(N >= 1 && N <= 18 && Bits <= 127);
    constexpr int s = Bits > 64 ? Bits - 64 : 0;
    if constexpr (s <= N) {
        constexpr std::uint64_t fives = PowerOfTen(N) >> N;
        constexpr std::uint64_t power = [] {
            std::uint64_t p = 1;
            for (int i = 0; i < N; ++i) p *= 5;
            return p;
        }();
        static_assert(power << N == PowerOfTen(N) && fives == power);
        return (n.High << (64 - N) | n.Low >> N) / power;
    } else {
        return DividePowerOfTenFromTop<N, Bits, s>(n.High << (64 - s) | n.Low >> s, n.Low);
    }
}

// n = a b + H for a and b below 10^D (7 <= D <= 16) and H below 2^62, held for its quotients by
// powers of ten (DivideProductByPowerOfTen): its low word, and Top = a b / 2^Shift, the high word
// of the product of a and b each shifted up by the room they leave in 64 bits. Top 2^Shift lies at
// or below n and within 2^Gap of it, so no carry joins the product's two words on the way.
template <int D, std::uint64_t H>
struct ProductTopBits {
    static_assert(D >= 7 && D <= 16 && H < std::uint64_t{1} << 62);
    static constexpr int Room = 64 - static_cast<int>(std::bit_width(PowerOfTen(D) - 1));
    static constexpr int Shift = 64 - 2 * Room;
    static constexpr int Bits = 64 + Shift;  // n < 10^(2D) <= 2^Bits
    static constexpr int Gap = static_cast<int>(std::bit_width((std::uint64_t{1} << Shift) - 1 + H));
    std::uint64_t Top = 0;
    std::uint64_t Low = 0;
};

template <int D, std::uint64_t H>
constexpr ProductTopBits<D, H> ProductWithAddend(std::uint64_t a, std::uint64_t b) {
    constexpr int room = ProductTopBits<D, H>::Room;
    return {MultiplyHigh(a << room, b << room), a * b + H};
}

template <int N, int D, std::uint64_t H>
constexpr std::uint64_t DivideProductByPowerOfTen(const ProductTopBits<D, H>& p) {
    using P = ProductTopBits<D, H>;
    return DividePowerOfTenFromTop<N, P::Bits, P::Gap>(p.Top, p.Low);
}

}  // namespace decreal
