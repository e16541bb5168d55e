#pragma once
// A binary working form for chains of working-form steps (the Newton steps of a division or a
// square root): a value's first 16 digits, mantissa bytes 1 to 8, as one binary number, with its
// exponent. Each step does with integers what the same step does on the working form at length
// L, digit for digit; values enter from the stored word and leave as one, with no BCD between.
// Only values whose mantissa bytes beyond 8 are zero can be carried so, as in the chains that
// use these: each step there reads at most bytes 1..L-1, and writes bytes 1..L-1 of a value whose
// later bytes are zero.

#include <cstdint>
#include <type_traits>

#include "decimal/binary_lanes.hpp"
#include "decimal/mantissa_words.hpp"
#include "decimal/small_divisor.hpp"
#include "decimal/stored_word.hpp"

namespace decreal {

// How many of a working value's digits its binary number holds: the working form's first 16, or
// the 2L-2 of the length L it is at.
enum class DigitFrame { Sixteen, OfLength };

// value = 0.d1 d2 ... x 10^Exponent, Digits = d1 d2 ... as one binary number, as many digits as
// Frame says. The frames are apart as types, so that no value is read in the other frame.
template <DigitFrame Frame>
struct BinaryValue {
    std::uint64_t Digits = 0;
    int Exponent = 0;
    friend constexpr bool operator==(const BinaryValue&, const BinaryValue&) = default;
};

// Digits = d1 d2 ... d16.
using BinaryWork = BinaryValue<DigitFrame::Sixteen>;

// A value at working length L held at the width of its length: bytes 1..L-1 of the working form,
// 2L-2 digits, the first nonzero (at length 9 the same 16 digits as a BinaryWork).
using LengthWork = BinaryValue<DigitFrame::OfLength>;

template <int L>
inline constexpr int DigitsAtLength = 2 * L - 2;

// A working length known where a step is compiled.
template <int L>
using LengthOf = std::integral_constant<int, L>;

// The working zero as MakeWorkZero leaves it, and the zero of a normalisation or product that the
// range lost.
inline constexpr BinaryWork BinaryWorkZero{0, -64};
inline constexpr BinaryWork BinaryLostZero{0, -128};

// The number of the 16 digits that length L keeps (bytes 1..L-1), as a multiple of 10^(18-2L).
template <int L>
constexpr std::uint64_t CutToLength(std::uint64_t digits) {
    static_assert(L >= 2 && L <= 9);
    if constexpr (L == 9) {
        return digits;
    } else {
        constexpr std::uint64_t unit = PowerOfTen(18 - 2 * L);
        return digits / unit * unit;
    }
}

// v (nonzero, below 10^W) shifted left by digits until its first of W digits is nonzero, and the
// exponent lowered as Normalise does it; false when the exponent range loses the value.
template <int W>
constexpr bool NormaliseBinary(std::uint64_t& v, int& exponent) {
    constexpr std::uint64_t lowest = PowerOfTen(W - 1);
    int zeros = 0;
    while (v < lowest) {
        v *= 10;
        ++zeros;
    }
    return LowerExponentByDigits(zeros, exponent);
}

// The first 2L digits (L = 4 to 9) of the exact product of two numbers of 2L - 2 digits, rounded
// half up on the next two: (x y + 5 x 10^(2L-5)) / 10^(2L-4), from 8-digit halves where the
// product exceeds 64 bits. The quotient by 10^(2L-4) is taken in two steps, the first of them
// exact for the high halves' product.
template <int L>
constexpr std::uint64_t RoundedDigitProduct(std::uint64_t x, std::uint64_t y) {
    static_assert(L >= 4 && L <= 9);
    constexpr int k = 2 * L - 4;
    constexpr std::uint64_t half = 5 * PowerOfTen(k - 1);
    if constexpr (L <= 5) {
        return (x * y + half) / PowerOfTen(k);
    } else {
        constexpr std::uint64_t E8 = 100'000'000;
        const std::uint64_t xh = x / E8;
        const std::uint64_t xl = x % E8;
        const std::uint64_t yh = y / E8;
        const std::uint64_t yl = y % E8;
        const std::uint64_t middle = xh * yl + xl * yh + half / E8 + (xl * yl + half % E8) / E8;
        return xh * yh * PowerOfTen(16 - k) + middle / PowerOfTen(k - 8);
    }
}

// WorkMultiply at length L (2 to 9) of two values of decimal digits: the first 2L digits of the
// exact product of their bytes 1..L-1, rounded half up on the next two, normalised, of which
// bytes 1..L-1 are kept. `lost` as WorkMultiply returns it.
template <int L>
constexpr BinaryWork BinaryMultiply(const BinaryWork& x, const BinaryWork& y, bool& lost) {
    constexpr std::uint64_t unit = PowerOfTen(18 - 2 * L);
    const std::uint64_t a = x.Digits / unit;
    const std::uint64_t b = y.Digits / unit;
    int exponent = x.Exponent + y.Exponent;
    lost = false;
    if (a == 0 || b == 0 || exponent < -128) {
        lost = a != 0 && b != 0;
        return BinaryWorkZero;
    }
    // Decimal digits keep the product below 10^(2L), so no first pair exceeds 99.
    std::uint64_t v = 0;
    if constexpr (L >= 4) {
        v = RoundedDigitProduct<L>(a, b);
    } else {
        constexpr std::uint64_t E8 = 100'000'000;
        v = RoundedProduct<L>({a * unit / E8, a * unit % E8}, {b * unit / E8, b * unit % E8});
    }
    if (v == 0) return BinaryLostZero;
    if (!NormaliseBinary<2 * L>(v, exponent)) {
        lost = true;
        return BinaryLostZero;
    }
    return {v / 100 * unit, exponent};
}

// Normalise(w, L): bytes 1..L-1 shifted until the first digit is nonzero; the zero of the range
// when they are all zero or the range loses them.
template <int L>
constexpr BinaryWork BinaryNormalise(const BinaryWork& w) {
    constexpr std::uint64_t unit = PowerOfTen(18 - 2 * L);
    std::uint64_t v = CutToLength<L>(w.Digits) / unit;
    int exponent = w.Exponent;
    if (v == 0 || !NormaliseBinary<2 * L - 2>(v, exponent)) return BinaryLostZero;
    return {v * unit, exponent};
}

// DivideBySmallInt at length L (1 <= d <= 655): factors ten lower the exponent, a zero first
// quotient pair drops its position, bytes 1..L-1 of the truncated quotient are kept, normalised.
template <int L>
constexpr BinaryWork BinaryDivideBySmallInt(BinaryWork w, int d) {
    std::uint64_t digits = CutToLength<L>(w.Digits);
    if (digits == 0) return BinaryWorkZero;
    while (d % 10 == 0) {
        d /= 10;
        if (w.Exponent <= -128) return BinaryWorkZero;
        w.Exponent -= 1;
    }
    if (d != 1) {
        const std::uint64_t firstPair = static_cast<std::uint64_t>(d) * PowerOfTen(14);
        while (digits < firstPair) {
            digits *= 100;
            w.Exponent -= 2;
            if (w.Exponent < -128) return BinaryWorkZero;
        }
        digits = DivideBySmallDivisor(digits, d);
    }
    return BinaryNormalise<L>({digits, w.Exponent});
}

// Unpack at length L (2 to 9) of a canonical word: bytes 1..L-1 of the magnitude. Below length
// 8 the stored digits are cut first, so a negative one is 10^(2L-2) less its cut complement
// (one unit more than its cut magnitude, or zero when the complement's kept digits are zero).
template <int L>
constexpr BinaryWork BinaryUnpack(std::uint64_t w) {
    const bool negative = IsNegativeWord(w);
    const int exponent = WordExponent(negative ? ~w : w);
    const BinaryHalves h = SixteenDigitsToBinary(w << 8);
    const std::uint64_t all = h.High * 100'000'000 + h.Low;
    if constexpr (L >= 8) {
        return {negative ? PowerOfTen(16) - all : all, exponent};
    } else {
        constexpr std::uint64_t unit = PowerOfTen(18 - 2 * L);
        const std::uint64_t cut = all / unit;
        const std::uint64_t magnitude = negative ? (PowerOfTen(2 * L - 2) - cut) % PowerOfTen(2 * L - 2) : cut;
        return {magnitude * unit, exponent};
    }
}

// Unpack at length L at the width of the length.
template <int L>
constexpr LengthWork LengthUnpack(std::uint64_t w) {
    const BinaryWork v = BinaryUnpack<L>(w);
    return {v.Digits / PowerOfTen(16 - DigitsAtLength<L>), v.Exponent};
}

// The stored word of sign `negative`, exponent e and 14 digits whose first is nonzero (or none):
// zero below exponent -64 or without digits, the largest magnitude above 63. A negative's
// complement, 10^14 less the digits, is taken before they become BCD.
constexpr StoredResult PackDigits(bool negative, int exponent, std::uint64_t digits) {
    if (digits == 0 || exponent < -64) return {};
    if (exponent > 63) return {negative ? StoredMostNegative : StoredLargest, Condition::Overflow};
    const std::uint64_t sign = negative ? 0xFF : 0;
    return {(static_cast<std::uint64_t>(exponent + 0xC0) ^ sign) << 56 |
            SixteenDigitsToBcd(negative ? PowerOfTen(14) - digits : digits)};
}

// RoundWork at length L (4 to 9) at the width of the length: 50 or more in byte L-1 adds one to
// byte L-2, and a carry out of bytes 1..L-2 makes them 10 00 ... with one more in the exponent;
// byte L-1 is kept.
template <int L>
constexpr LengthWork LengthRound(const LengthWork& w) {
    static_assert(L >= 4 && L <= 9);
    if (w.Digits % 100 < 50) return w;
    std::uint64_t kept = w.Digits / 100 + 1;
    int exponent = w.Exponent;
    if (kept == PowerOfTen(2 * L - 4)) {
        kept = PowerOfTen(2 * L - 5);
        exponent += 1;
    }
    return {kept * 100 + w.Digits % 100, exponent};
}

// The same in the working form's 16-digit frame (the digits beyond the length dropped).
template <int L>
constexpr BinaryWork BinaryRound(const BinaryWork& w) {
    constexpr std::uint64_t unit = PowerOfTen(18 - 2 * L);
    const LengthWork r = LengthRound<L>({w.Digits / unit, w.Exponent});
    return {r.Digits * unit, r.Exponent};
}

// Pack at length L (2 to 9) of a value at the width of the length, and of one in the 16-digit
// frame: bytes 1..L-1, at most 14 digits, with the sign.
template <int L>
constexpr StoredResult LengthPack(bool negative, const LengthWork& w) {
    constexpr int D = DigitsAtLength<L>;
    if constexpr (D >= 14) {
        return PackDigits(negative, w.Exponent, w.Digits / PowerOfTen(D - 14));
    } else {
        return PackDigits(negative, w.Exponent, w.Digits * PowerOfTen(14 - D));
    }
}
template <int L>
constexpr StoredResult BinaryPack(bool negative, const BinaryWork& w) {
    return LengthPack<L>(negative, {w.Digits / PowerOfTen(16 - DigitsAtLength<L>), w.Exponent});
}

}  // namespace decreal
