#pragma once
// A stored real held in binary across a chain of full-length steps (the terms and sums of a
// series): its 14 digits as one number, its exponent and its sign. Each operation here gives
// exactly the bytes and conditions of the stored operation it stands for, so a chain unpacks its
// operands once, works on these, and packs its result once.

#include <bit>
#include <cstdint>

#include "decimal/binary_lanes.hpp"
#include "decimal/binary_work.hpp"
#include "decimal/narrow_registers.hpp"
#include "decimal/small_divisor.hpp"
#include "decimal/status.hpp"
#include "decimal/stored_word.hpp"
#include "decimal/wide_quotient.hpp"

namespace decreal {

// A canonical stored real: value = 0.d1 d2 ... d14 x 10^Exponent with Digits = d1 ... d14 as a
// binary number (10^13 <= Digits < 10^14), or zero: Digits 0, Exponent -64, not negative.
struct StoredBinary {
    bool Negative = false;
    int Exponent = -64;
    std::uint64_t Digits = 0;
    friend constexpr bool operator==(const StoredBinary&, const StoredBinary&) = default;
};

// A step's value and its conditions: Overflow when the result left the range above (Value is
// then the largest magnitude with the sign), Underflow when a product's digits were lost below it
// (Value is zero).
struct StoredBinaryResult {
    StoredBinary Value;
    Status Raised{};
};

inline constexpr StoredBinary StoredBinaryLargest{false, 63, 99'999'999'999'999};

// 10^14 less the 14 digits h (h not zero), in halves.
constexpr BinaryHalves ComplementHalves(const BinaryHalves& h) {
    const std::uint64_t borrow = h.Low != 0 ? 1 : 0;
    return {1'000'000 - h.High - borrow, borrow * 100'000'000 - h.Low};
}

// The 14 digits of a canonical word's magnitude as High * 10^8 + Low, the form the product works
// on: a negative word's digits are the complement's.
constexpr BinaryHalves DigitHalvesOfWord(std::uint64_t w) {
    const bool negative = IsNegativeWord(w);
    const BinaryHalves c = SixteenDigitsToBinary(w & StoredDigits);
    const BinaryHalves complement = ComplementHalves(c);
    return {negative ? complement.High : c.High, negative ? complement.Low : c.Low};
}

// The exponent of a canonical word.
constexpr int ExponentOfWord(std::uint64_t w) { return WordExponent(IsNegativeWord(w) ? ~w : w); }

// A canonical word in binary.
constexpr StoredBinary BinaryOfWord(std::uint64_t w) {
    const BinaryHalves h = DigitHalvesOfWord(w);
    return {IsNegativeWord(w), ExponentOfWord(w), h.High * 100'000'000 + h.Low};
}

// The stored word of a binary value.
constexpr std::uint64_t WordOfBinary(const StoredBinary& b) {
    if (b.Digits == 0) return StoredZero;
    const auto byte0 = static_cast<std::uint64_t>(b.Exponent + 0xC0);
    const std::uint64_t digits = b.Negative ? PowerOfTen(14) - b.Digits : b.Digits;
    return (b.Negative ? ~byte0 & 0xFF : byte0) << 56 | SixteenDigitsToBcd(digits);
}

// The result of sign `negative`, exponent e and 14 digits whose first is nonzero, as Pack leaves
// it: zero below exponent -64, the largest magnitude with Overflow above 63.
constexpr StoredBinaryResult ComposeBinary(bool negative, int exponent, std::uint64_t digits) {
    if (exponent < -64) return {};
    if (exponent > 63) return {{negative, 63, StoredBinaryLargest.Digits}, Condition::Overflow};
    return {{negative, exponent, digits}};
}

// -x.
constexpr StoredBinary NegateStoredBinary(const StoredBinary& x) { return {x.Digits != 0 && !x.Negative, x.Exponent, x.Digits}; }

// BinaryUnpack<L> of the value's word, from the binary value: bytes 1..L-1 of the magnitude in
// the working form's 16-digit frame. Below length 8 a negative value's complement is cut first,
// which leaves its magnitude cut and rounded up (zero where every kept digit is 9 and more
// follow).
template <int L>
constexpr BinaryWork UnpackStoredBinary(const StoredBinary& b) {
    if (b.Digits == 0) return {0, -64};
    if constexpr (L >= 8) {
        return {b.Digits * 100, b.Exponent};
    } else {
        constexpr std::uint64_t unit = PowerOfTen(16 - 2 * L);  // of the 14 digits
        constexpr std::uint64_t whole = PowerOfTen(2 * L - 2);
        const std::uint64_t kept = b.Negative ? (b.Digits + unit - 1) / unit % whole : b.Digits / unit;
        return {kept * unit * 100, b.Exponent};
    }
}

// BinaryPack<L> as a binary value: bytes 1..L-1 with the sign, zero below exponent -64 or
// without digits, the largest magnitude with Overflow above 63.
template <int L>
constexpr StoredBinaryResult PackStoredBinary(bool negative, const BinaryWork& w) {
    const std::uint64_t digits = CutToLength<L>(w.Digits) / 100;
    if (digits == 0) return {};
    return ComposeBinary(negative, w.Exponent, digits);
}

// What clearing a stored real's bytes from `length` (2 to 7) on leaves of y: its first
// 2 length - 2 digits (for a negative one, of its complement). False, y untouched, where that
// leaves no canonical word (a negative one whose complement's kept digits are all zero).
constexpr bool CutStoredBinaryToLength(int length, StoredBinary& y) {
    if (y.Digits == 0) return true;
    const std::uint64_t unit = PowerOfTen(16 - 2 * length);
    if (!y.Negative) {
        y.Digits = y.Digits / unit * unit;
        return true;
    }
    const std::uint64_t complement = (PowerOfTen(14) - y.Digits) / unit * unit;
    if (complement == 0) return false;
    y.Digits = PowerOfTen(14) - complement;
    return true;
}

// ---- Division by a power of ten without the divider ----

// 2^p / d rounded up (d below 2^62).
constexpr std::uint64_t CeilingOfPowerOfTwoOver(int p, std::uint64_t d) {
    const PowerOfTwoQuotient q = DividePowerOfTwo(p, d);
    return q.Exact ? q.Floor : q.Floor + 1;
}

// The multiplier and shift with t / 10^n = MultiplyHigh(t, Multiplier) >> Shift for every t below
// 2^60: Multiplier = 2^(60 + l) / 10^n rounded up, 2^l the power of two at or above 10^n. The
// error of the rounded-up reciprocal stays below one part in 2^(60 + l) of t, too little to
// reach the next integer.
struct TenReciprocal {
    std::uint64_t Multiplier = 0;
    int Shift = 0;
};
inline constexpr int LargestTenDivisor = 17;
constexpr TenReciprocal TenReciprocalOf(int n) {
    const std::uint64_t d = PowerOfTen(n);
    const int l = static_cast<int>(std::bit_width(d - 1));
    return {CeilingOfPowerOfTwoOver(60 + l, d), l - 4};
}
struct TenReciprocals {
    TenReciprocal Of[LargestTenDivisor + 1];
};
inline constexpr TenReciprocals TenReciprocalTable = [] {
    TenReciprocals t{};
    for (int n = 1; n <= LargestTenDivisor; ++n) t.Of[n] = TenReciprocalOf(n);
    return t;
}();

// t / 10^n for t below 2^60 and 0 <= n <= 17.
constexpr std::uint64_t DivideByPowerOfTen(std::uint64_t t, int n) {
    const TenReciprocal& r = TenReciprocalTable.Of[n];
    return n == 0 ? t : MultiplyHigh(t, r.Multiplier) >> r.Shift;
}

// 10^0 .. 10^19, for exponents known only at run time.
struct PowersOfTen {
    std::uint64_t Of[20];
};
inline constexpr PowersOfTen PowerOfTenTable = [] {
    PowersOfTen t{};
    for (int n = 0; n < 20; ++n) t.Of[n] = PowerOfTen(n);
    return t;
}();

// The number of decimal digits of v (1 <= v < 10^19).
constexpr int DecimalDigitCount(std::uint64_t v) {
    // log10(2) ~ 1233 / 4096 puts the count at the guess or one above it.
    const int guess = static_cast<int>(std::bit_width(v)) * 1233 >> 12;
    return guess + (v >= PowerOfTenTable.Of[guess] ? 1 : 0);
}

// v (1 <= v < 10^16) normalised by digits and cut to 14: the zeros in front of its 16 digits and
// the 14 after them. By the bit width of v, which puts its digit count at g or g + 1 (g + 1 from
// 10^g on), both scales are read at once; two zeros or more scale exactly, fewer cut.
struct NormalisedDigits {
    int Zeros = 0;
    std::uint64_t Digits = 0;
};
struct DigitWidth {
    std::uint64_t Threshold = 0;  // 10^g
    std::uint64_t Below = 0;      // 10^(14 - g), the scale for g digits
    std::uint64_t AtOrAbove = 0;  // 10^(13 - g), for g + 1
    int ZerosBelow = 0;           // 16 - g
};
struct DigitWidths {
    DigitWidth Of[65];
};
inline constexpr DigitWidths DigitWidthTable = [] {
    DigitWidths t{};
    for (int w = 1; w <= 54; ++w) {
        const int g = w * 1233 >> 12;  // log10(2) ~ 1233 / 4096
        t.Of[w] = {PowerOfTen(g), g <= 14 ? PowerOfTen(14 - g) : 0, g <= 13 ? PowerOfTen(13 - g) : 0, 16 - g};
    }
    return t;
}();
constexpr NormalisedDigits NormaliseSixteenDigits(std::uint64_t v) {
    if (v >= PowerOfTen(14)) {
        const bool full = v >= PowerOfTen(15);
        return {full ? 0 : 1, full ? v / 100 : v / 10};
    }
    const DigitWidth& w = DigitWidthTable.Of[std::bit_width(v)];
    const bool above = v >= w.Threshold;
    return {w.ZerosBelow - (above ? 1 : 0), v * (above ? w.AtOrAbove : w.Below)};
}

// ---- The operations ----

// a + b as the stored sum gives it: the operand of the smaller exponent aligned to the other's
// over 18 digits. For equal signs the first 16 aligned digits are added (a carry out of them
// moves the result one place and raises the exponent); for opposite signs the smaller magnitude
// is taken from the larger over all 18, the digits beyond them dropped (so beyond a shift of 17
// only the one borrow of the smaller's digits is left), and the difference normalised by digits.
// The result is cut to 14 digits; zero below exponent -64, Overflow (the largest magnitude)
// above 63. Never Underflow.
constexpr StoredBinaryResult AddStoredBinary(const StoredBinary& a, const StoredBinary& b) {
    if (a.Digits == 0) return {{b.Negative, b.Exponent, b.Digits}};
    if (b.Digits == 0) return {{a.Negative, a.Exponent, a.Digits}};
    const bool aLarger = a.Exponent > b.Exponent || (a.Exponent == b.Exponent && a.Digits >= b.Digits);
    // Field by field, not as a reference to one of the two: the values stay in registers.
    const StoredBinary large{aLarger ? a.Negative : b.Negative, aLarger ? a.Exponent : b.Exponent, aLarger ? a.Digits : b.Digits};
    const int shift = large.Exponent - (aLarger ? b.Exponent : a.Exponent);
    // Both 18 digits wide: the larger's 14 with four zeros, the smaller's shifted right.
    const std::uint64_t smaller = (aLarger ? b.Digits : a.Digits) * 10'000;
    if (a.Negative == b.Negative) {
        const std::uint64_t y = shift + 2 <= LargestTenDivisor ? DivideByPowerOfTen(smaller, shift + 2) : 0;
        const std::uint64_t sum = large.Digits * 100 + y;
        if (sum >= PowerOfTen(16)) return ComposeBinary(large.Negative, large.Exponent + 1, sum / 1000);
        return ComposeBinary(large.Negative, large.Exponent, sum / 100);
    }
    if (shift == 0 && a.Digits == b.Digits) return {};
    // The 16-digit difference of the 18: the smaller's last two aligned digits, when not zero,
    // borrow one from the 16th. Aligned and rounded up in one quotient, as
    // (smaller + 99 x 10^shift) / 10^(shift + 2); from a shift of 16 the smaller's digits lie
    // within the last two aligned ones (or are dropped beyond 17).
    std::uint64_t subtrahend = shift <= LargestTenDivisor ? 1 : 0;
    if (shift <= 15) subtrahend = DivideByPowerOfTen(smaller + 99 * PowerOfTenTable.Of[shift], shift + 2);
    const std::uint64_t difference = large.Digits * 100 - subtrahend;
    const NormalisedDigits n = NormaliseSixteenDigits(difference);
    return ComposeBinary(large.Negative, large.Exponent - n.Zeros, n.Digits);
}

// x + x as AddStoredBinary gives it: twice the digits, the last dropped when they gain one.
constexpr StoredBinaryResult DoubleStoredBinary(const StoredBinary& x) {
    const std::uint64_t twice = 2 * x.Digits;
    if (twice >= PowerOfTen(14)) return ComposeBinary(x.Negative, x.Exponent + 1, twice / 10);
    return {{x.Negative, x.Exponent, twice}};
}

// a - b, as a + (-b).
constexpr StoredBinaryResult SubtractStoredBinary(const StoredBinary& a, const StoredBinary& b) {
    return AddStoredBinary(a, NegateStoredBinary(b));
}

// x / D (D from 1 to 655, known where it is compiled) as DecDivideBySmallInt at full length gives
// it: factors ten lower the exponent, a zero first quotient pair drops its position, the quotient
// of the 16 digits is truncated, normalised and cut to 14, the sign kept; zero when the range
// loses it. With D = d x 10^t (d not a multiple of ten) the aligned digits a (x's 14 and two
// zeros, two more when below d x 10^14) have a quotient a / d of 15 or 16 digits, 16 from
// d x 10^15 on; cut to 14 it is a / (100 d) or a / (10 d). Both tests and the four quotients
// they choose among are read from x's digits p at once: a = 100 p or 10^4 p, so the cut
// quotient is p k / d for k = 1, 10, 100 or 1000, each by a constant.
template <int D>
constexpr StoredBinary DivideStoredBinaryByConstant(const StoredBinary& x) {
    static_assert(D >= 1 && D <= LargestSmallDivisor);
    constexpr int tens = D % 100 == 0 ? 2 : D % 10 == 0 ? 1 : 0;
    constexpr auto d = static_cast<std::uint64_t>(D) / PowerOfTen(tens);
    if (x.Digits == 0) return {};
    const std::uint64_t p = x.Digits;
    const bool shifted = p < d * PowerOfTen(12);  // 100 p below d x 10^14
    const bool full = shifted ? p >= d * PowerOfTen(11) : p >= d * PowerOfTen(13);
    const std::uint64_t unshiftedDigits = full ? p / d : 10 * p / d;
    const std::uint64_t shiftedDigits = full ? 100 * p / d : 1000 * p / d;
    const int exponent = x.Exponent - tens - (shifted ? 2 : 0) - (full ? 0 : 1);
    if (exponent < -64) return {};
    return {x.Negative, exponent, shifted ? shiftedDigits : unshiftedDigits};
}

// The product from its first 16 digits v rounded half up on the next two, given as v / 10 and
// v / 100, with the product's sign and the sum of the exponents: normalised, cut to 14.
// Underflow (zero) when the digits were lost below the range.
constexpr StoredBinaryResult StoredProductOfRounded(bool negative, int exponent, std::uint64_t tenth, std::uint64_t hundredth) {
    // Both first digits are nonzero, so v lies in 10^14 .. 10^16 - 1: at most one zero digit,
    // normalised away unless the exponent is at its floor.
    const bool zero = tenth < PowerOfTen(14);
    if (zero && exponent == -128) return {{}, Condition::Underflow};
    exponent -= zero ? 1 : 0;
    if (exponent < -64) return {{}, Condition::Underflow};
    return ComposeBinary(negative, exponent, zero ? tenth : hundredth);
}

// The product of two stored reals' digits in halves, with the product's sign and the sum of the
// exponents, as DecMultiply at length 8 forms it: 16 digits of the exact product rounded half up
// on the next two, normalised, cut to 14 (StoredProductOfRounded).
constexpr StoredBinaryResult MultiplyStoredHalves(bool negative, int exponent, const BinaryHalves& x, const BinaryHalves& y) {
    constexpr std::uint64_t E8 = 100'000'000;
    if ((x.High | x.Low) == 0 || (y.High | y.Low) == 0) return {};
    // The exact product is x.High y.High 10^16 + middle 10^8 + x.Low y.Low (28 digits); its first
    // 16 rounded half up on the next two are (product + 5 x 10^11) / 10^12, taken in two steps so
    // that no partial sum exceeds 64 bits.
    if constexpr (NarrowRegisters) {
        // The same in 32-bit steps: every half is below 10^8, so x.Low y.Low / 10^8 fits 32 bits.
        std::uint32_t rest = 0;
        const std::uint64_t middle = NarrowProduct(x.High, y.Low) + NarrowProduct(x.Low, y.High);
        const std::uint64_t v =
            NarrowProduct(x.High, y.High) * 10'000 +
            QuotientBy32(middle + NarrowQuotient(NarrowProduct(x.Low, y.Low), E8, rest) + 5'000, 10'000, rest);
        const std::uint64_t tenth = QuotientBy32(v, 10, rest);
        return StoredProductOfRounded(negative, exponent, tenth, QuotientBy32(tenth, 10, rest));
    }
    const std::uint64_t middle = x.High * y.Low + x.Low * y.High;
    const std::uint64_t v = x.High * y.High * 10'000 + (middle + x.Low * y.Low / E8 + 5'000) / 10'000;
    return StoredProductOfRounded(negative, exponent, v / 10, v / 100);
}

// a * b as DecMultiply at length 8 gives it: the same rounded 16 digits, (a b + 5 x 10^11) / 10^12,
// from n = a b + 5 x 10^11 (below 10^28); its tenth and hundredth are n's quotients by 10^13 and
// 10^14, both by reciprocal from n's top bits and low word. Kept beside MultiplyStoredHalves, the
// same rounding: splitting the 14 digits into halves for it made the sine 65 % slower (its
// internal row in bench/decreal_bench, 74 ns to 122), more than the wide product costs.
constexpr StoredBinaryResult MultiplyStoredBinary(const StoredBinary& a, const StoredBinary& b) {
    if (a.Digits == 0 || b.Digits == 0) return {};
    const auto n = ProductWithAddend<14, 500'000'000'000>(a.Digits, b.Digits);
    return StoredProductOfRounded(a.Negative != b.Negative, a.Exponent + b.Exponent, DivideProductByPowerOfTen<13>(n),
                                  DivideProductByPowerOfTen<14>(n));
}

}  // namespace decreal
