#pragma once
// The product of two stored reals at full length, on their words or on their binary values.

#include <cstdint>

#include "decimal/binary_lanes.hpp"
#include "decimal/stored_word.hpp"

namespace decreal {

// A canonical stored real in binary: its sign, exponent and the magnitude's 14 digits as
// Digits.High * 10^8 + Digits.Low (High below 10^6). Zero is the non-negative one of exponent -64.
struct StoredBinary {
    bool Negative = false;
    int Exponent = -64;
    BinaryHalves Digits;
};

// 10^14 less the 14 digits h (h not zero), in halves.
constexpr BinaryHalves ComplementHalves(const BinaryHalves& h) {
    const std::uint64_t borrow = h.Low != 0 ? 1 : 0;
    return {1'000'000 - h.High - borrow, borrow * 100'000'000 - h.Low};
}

constexpr StoredBinary BinaryOfWord(std::uint64_t w) {
    const bool negative = IsNegativeWord(w);
    // A negative word's digits are the complement's.
    const BinaryHalves c = SixteenDigitsToBinary(w & StoredDigits);
    const BinaryHalves complement = ComplementHalves(c);
    return {negative, WordExponent(negative ? ~w : w),
            {negative ? complement.High : c.High, negative ? complement.Low : c.Low}};
}

constexpr std::uint64_t WordOfBinary(const StoredBinary& b) {
    if ((b.Digits.High | b.Digits.Low) == 0) return StoredZero;
    const auto byte0 = static_cast<std::uint64_t>(b.Exponent + 0xC0);
    const BinaryHalves d = b.Negative ? ComplementHalves(b.Digits) : b.Digits;
    return (b.Negative ? ~byte0 & 0xFF : byte0) << 56 | EightDigitsToBcd(d.High) << 32 | EightDigitsToBcd(d.Low);
}

// a * b as DecMultiply at length 8 gives it: 16 digits of the exact product rounded half up on
// the next two, normalised, cut to 14. Overflow when the product lies above the range (Value is
// then the largest magnitude with the sign), Underflow when its digits were lost below it
// (Value is zero).
struct BinaryProduct {
    StoredBinary Value;
    bool Overflow = false;
    bool Underflow = false;
};
constexpr BinaryProduct MultiplyStoredBinary(const StoredBinary& a, const StoredBinary& b) {
    constexpr std::uint64_t E8 = 100'000'000;
    const BinaryHalves& x = a.Digits;
    const BinaryHalves& y = b.Digits;
    if ((x.High | x.Low) == 0 || (y.High | y.Low) == 0) return {};
    const bool negative = a.Negative != b.Negative;
    int exponent = a.Exponent + b.Exponent;
    // The exact product is x.High y.High 10^16 + middle 10^8 + x.Low y.Low (28 digits); its first
    // 16 rounded half up on the next two are (product + 5 x 10^11) / 10^12, taken in two steps so
    // that no partial sum exceeds 64 bits.
    const std::uint64_t middle = x.High * y.Low + x.Low * y.High;
    const std::uint64_t v = x.High * y.High * 10'000 + (middle + x.Low * y.Low / E8 + 5'000) / 10'000;
    // Both first digits are nonzero, so v lies in 10^14 .. 10^16 - 1: at most one zero digit,
    // normalised away unless the exponent is at its floor.
    const bool zero = v < PowerOfTen(15);
    if (zero && exponent == -128) return {{}, false, true};
    exponent -= zero ? 1 : 0;
    const std::uint64_t digits = zero ? v / 10 : v / 100;
    BinaryProduct p{{negative, exponent, {digits / E8, digits % E8}}, exponent > 63, exponent < -64};
    if (p.Overflow) p.Value = {negative, 63, {999'999, 99'999'999}};
    if (p.Underflow) p.Value = {};
    return p;
}

// The same on canonical words.
StoredResult MultiplyStoredWords(std::uint64_t a, std::uint64_t b);

}  // namespace decreal
