#pragma once
// The Newton steps of a division on values held at the width of their length: at length L a
// value's bytes 1..L-1, 2L-2 digits, as one binary number whose first digit is nonzero, with its
// exponent. Nothing is scaled between steps but the reciprocal as its length grows; a product is
// one multiply, its rounding, normalisation and cut one quotient by a power of ten. Each step
// gives what the same step gives on the working form; where a value leaves what these model
// (near the exponent range's end, 2 - t outside 0.1 .. 1), the step says so and the caller takes
// the step-by-step path.

#include <array>
#include <cstddef>
#include <cstdint>

#include "decimal/binary_lanes.hpp"
#include "decimal/binary_work.hpp"
#include "decimal/expects.hpp"
#include "decimal/wide_quotient.hpp"

namespace decreal {

// The exponents these steps model. The working form's exponent floor is -128: from there the
// step-by-step primitives drop digits (Normalise loses a byte moved from -127 or below and a
// digit at -128, WorkMultiply gives zero below -128), which these steps do not reproduce.
// A product normalises by at most one digit, so a sum of exponents from -126 on leaves it at
// -127 or above, clear of the floor; its rounding only raises the exponent.
inline constexpr int LowestProductExponent = -126;
// A sum and a halving normalise by one digit at most too, but they are only ever met by the
// square root's Newton steps, on values near the root of a stored real (exponents -32..32);
// eight places of margin keep them far from the floor without a case analysis of their own.
inline constexpr int LowestSumExponent = -120;

// WorkMultiply at length L (4 to 9): the product of the digits rounded half up on the two after
// its first 2L, normalised by the one digit it may lack, bytes 1..L-1 kept. Both quotients, by
// 10^(2L-3) and 10^(2L-2), come from the one sum; the first is the kept digits when it has only
// 2L-2 digits, that is when the rounded product lacks a digit.
template <int L>
constexpr bool LengthProduct(const LengthWork& a, const LengthWork& b, LengthWork& r) {
    static_assert(L >= 4 && L <= 9);
    constexpr int D = DigitsAtLength<L>;
    constexpr int k = 2 * L - 4;
    constexpr std::uint64_t half = 5 * PowerOfTen(k - 1);
    DECREAL_EXPECTS(a.Digits < PowerOfTen(D) && b.Digits < PowerOfTen(D));
    const int exponent = a.Exponent + b.Exponent;
    if (exponent < LowestProductExponent) return false;
    std::uint64_t shifted = 0;
    std::uint64_t kept = 0;
    if constexpr (2 * D <= 19) {
        const std::uint64_t n = a.Digits * b.Digits + half;
        shifted = n / PowerOfTen(k + 1);
        kept = n / PowerOfTen(k + 2);
    } else {
        // Quotients by reciprocal: from the sum's top bits and low word.
        const auto n = ProductWithAddend<D, half>(a.Digits, b.Digits);
        shifted = DivideProductByPowerOfTen<k + 1>(n);
        kept = DivideProductByPowerOfTen<k + 2>(n);
    }
    r = shifted < PowerOfTen(D) ? LengthWork{shifted, exponent - 1} : LengthWork{kept, exponent};
    return true;
}

// WorkMultiply at length L (7 to 9) of a t within 10^9 units of 1 (0.1 x 10^1 and above, or
// 0.99.. x 10^0) and a z whose digits after the first 2M-2 are zero (a reciprocal whose length
// grew from M): t z = z 10^(2L-3) +- d z, and d z fits 64 bits once z's zeros are left out. The
// rounded product's quotients by 10^(2L-3) and 10^(2L-2) come from it as LengthProduct's do. False
// for a t further from 1 (then LengthProduct serves).
template <int L, int M>
constexpr bool LengthProductNearOne(const LengthWork& t, std::uint64_t zm, int zExponent, LengthWork& r) {
    static_assert(L >= 7 && L <= 9 && M >= 4 && DigitsAtLength<M> <= 10);
    constexpr int D = DigitsAtLength<L>;
    constexpr std::uint64_t scale = PowerOfTen(D - DigitsAtLength<M>);
    constexpr std::uint64_t half = 5 * PowerOfTen(2 * L - 5) / scale;
    constexpr std::uint64_t first = PowerOfTen(D - 1) / scale;  // 10^(2L-3), z's zeros left out
    constexpr std::uint64_t second = PowerOfTen(D) / scale;
    constexpr std::uint64_t limit = 1'000'000'000;
    const int exponent = t.Exponent + zExponent;
    if (exponent < LowestProductExponent) return false;
    const std::uint64_t z = zm * scale;
    std::uint64_t shifted = 0;
    std::uint64_t kept = 0;
    if (t.Exponent == 1 && t.Digits - PowerOfTen(D - 1) < limit) {
        const std::uint64_t v = (t.Digits - PowerOfTen(D - 1)) * zm + half;
        shifted = z + v / first;
        kept = z / 10 + v / second;
    } else if (t.Exponent == 0 && PowerOfTen(D) - t.Digits < limit) {
        // d z exceeds the half: zm has 2M-2 digits and d is at least one.
        const std::uint64_t w = (PowerOfTen(D) - t.Digits) * zm - half;
        shifted = 10 * z - (w + first - 1) / first;
        kept = z - (w + second - 1) / second;
    } else {
        return false;
    }
    r = shifted < PowerOfTen(D) ? LengthWork{shifted, exponent - 1} : LengthWork{kept, exponent};
    return true;
}

// WorkMultiply at length L (6 to 9) and then RoundWork: the product's first 2L-4 digits (bytes
// 1..L-2), rounded half up on the next two, in the exponent of the product; a carry out of them
// makes 10 00 ... and one more in the exponent. The product's cut and the rounding's add are one
// quotient of the one sum: floor((floor(s / 10^j) + 50) / 100) = floor((s + 50 x 10^j) / 10^(j+2)).
template <int L>
constexpr bool LengthRoundedProduct(const LengthWork& a, const LengthWork& b, LengthWork& r) {
    static_assert(L >= 6 && L <= 9);
    constexpr int D = DigitsAtLength<L>;
    constexpr int k = 2 * L - 4;
    constexpr int bits = BitsBelowPowerOfTen(2 * D);
    int exponent = a.Exponent + b.Exponent;
    if (exponent < LowestProductExponent) return false;
    const WideNumber n = AddToWide(MultiplyWide(a.Digits, b.Digits), 5 * PowerOfTen(k - 1));
    // The rounded product lacks a digit when the sum is below 10^(4L-5).
    constexpr WideNumber full = MultiplyWide(PowerOfTen(2 * L - 1), PowerOfTen(k));
    const bool lacks = n.High < full.High || (n.High == full.High && n.Low < full.Low);
    std::uint64_t kept = lacks ? DividePowerOfTen<k + 3, bits>(AddToWide(n, 50 * PowerOfTen(k + 1)))
                               : DividePowerOfTen<k + 4, bits>(AddToWide(n, 50 * PowerOfTen(k + 2)));
    exponent -= lacks ? 1 : 0;
    if (kept == PowerOfTen(D - 2)) {
        kept = PowerOfTen(D - 3);
        exponent += 1;
    }
    r = {kept, exponent};
    return true;
}

// SubtractMagnitudes(two, t) at length L: 2 less t over 2L aligned digits, normalised, bytes
// 1..L-1 kept, for t = 0.9... x 10^0 (no digit dropped by the alignment of one place, and a
// difference above 1) and 1 <= t <= 1.9 (one digit of normalisation). False for any other t.
template <int L>
constexpr bool LengthTwoLess(LengthWork& t) {
    constexpr int D = DigitsAtLength<L>;
    constexpr std::uint64_t one = PowerOfTen(D - 1);
    if (t.Exponent == 0) {
        t = {2 * one - (t.Digits + 9) / 10, 1};
        return true;
    }
    if (t.Exponent != 1 || t.Digits > 19 * (one / 10)) return false;
    t = t.Digits == one ? LengthWork{one, 1} : LengthWork{20 * one - 10 * t.Digits, 0};
    return true;
}

// AddMagnitudes at length L for exponents at most one apart: the operand of the smaller one loses
// its last digit, the carry moves in front and normalisation takes back one digit or two. False
// for exponents further apart or near the range's end.
template <int L>
constexpr bool LengthSum(const LengthWork& a, const LengthWork& b, LengthWork& r) {
    constexpr std::uint64_t limit = PowerOfTen(DigitsAtLength<L>);
    const int shift = a.Exponent - b.Exponent;
    const int exponent = shift >= 0 ? a.Exponent : b.Exponent;
    if (shift > 1 || shift < -1 || exponent < LowestSumExponent) return false;
    const std::uint64_t t = (shift < 0 ? a.Digits / 10 : a.Digits) + (shift > 0 ? b.Digits / 10 : b.Digits);
    r = t >= limit ? LengthWork{t / 10, exponent + 1} : LengthWork{t, exponent};
    return true;
}

// DivideBySmallInt(w, 2) at length L: the digits halved, truncated, and normalised by the one
// digit they may lose. False near the range's end.
template <int L>
constexpr bool LengthHalve(LengthWork& w) {
    constexpr std::uint64_t lowest = PowerOfTen(DigitsAtLength<L> - 1);
    if (w.Exponent < LowestSumExponent) return false;
    const std::uint64_t h = w.Digits / 2;
    w = h < lowest ? LengthWork{h * 10, w.Exponent - 1} : LengthWork{h, w.Exponent};
    return true;
}

// The 16 digits of a normalised value cut to length L, and a value at length L carried to M.
template <int L>
constexpr LengthWork AtLength(std::uint64_t digits16, int exponent) {
    return {digits16 / PowerOfTen(16 - DigitsAtLength<L>), exponent};
}
template <int L, int M>
constexpr LengthWork Lengthen(const LengthWork& w) {
    static_assert(M >= L);
    return {w.Digits * PowerOfTen(DigitsAtLength<M> - DigitsAtLength<L>), w.Exponent};
}

// 10^7 / d for the first four digits d of a divisor, 1000 to 9999.
inline constexpr auto SeedQuotients = [] {
    std::array<std::uint16_t, 9000> table{};
    for (std::uint32_t d = 1000; d < 10'000; ++d) table[d - 1000] = static_cast<std::uint16_t>(10'000'000 / d);
    return table;
}();

// ReciprocalSeed of a normalised divisor of first four digits d and exponent e, at length 4.
constexpr LengthWork LengthReciprocalSeed(std::uint64_t d, int exponent) {
    DECREAL_EXPECTS(d >= 1000 && d <= 9999);
    if (d == 1000) return {100'005, 2 - exponent};
    return {SeedQuotients[static_cast<std::size_t>(d - 1000)] * std::uint64_t{100} + 50, 1 - exponent};
}

}  // namespace decreal
