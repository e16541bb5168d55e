#pragma once
// The stored form read independently of the library: what a canonical real is, its value, and
// the order of values. Shared by the property tests and the fuzz harnesses.

#include <cstdint>
#include <optional>

#include "decimal/dec_real.hpp"

namespace decreal::properties {

inline constexpr std::uint64_t TenTo14 = 100'000'000'000'000;
inline constexpr std::uint64_t TenTo13 = 10'000'000'000'000;
inline constexpr int SmallestExponent = -64;
inline constexpr int LargestExponent = 63;

// A canonical value: 0.Digits x 10^Exponent with Digits of exactly 14 places (the first nonzero),
// or the zero (Digits 0).
struct Value {
    bool Negative = false;
    int Exponent = 0;
    std::uint64_t Digits = 0;
    [[nodiscard]] constexpr bool IsZero() const { return Digits == 0; }
};

// True when every nibble of bytes 1..7 is a decimal digit.
constexpr bool IsBcd(const DecReal& x) {
    for (int k = 1; k < DecLength; ++k) {
        if ((x.Bytes[k] >> 4) > 9 || (x.Bytes[k] & 0x0F) > 9) return false;
    }
    return true;
}

// Bytes 1..7 read as a 14-digit decimal number (x must be BCD).
constexpr std::uint64_t DigitsOf(const DecReal& x) {
    std::uint64_t d = 0;
    for (int k = 1; k < DecLength; ++k) d = d * 100 + (x.Bytes[k] >> 4) * 10 + (x.Bytes[k] & 0x0F);
    return d;
}

// The value of x when x is canonical: the zero 80 00 00 00 00 00 00 00, a non-negative real
// (bit 7 of byte 0 set) with a nonzero first digit, or the ten's complement of such a one.
// Anything else (a nibble above 9, a leading zero digit, another zero) gives nothing.
constexpr std::optional<Value> DecodeCanonical(const DecReal& x) {
    if (!IsBcd(x)) return std::nullopt;
    const std::uint64_t stored = DigitsOf(x);
    const std::uint8_t b0 = x.Bytes[0];
    Value v;
    v.Negative = (b0 & 0x80) == 0;
    v.Exponent = ((v.Negative ? ~b0 : b0) & 0x7F) - 64;
    v.Digits = v.Negative ? TenTo14 - stored : stored;
    if (v.Digits == 0) return b0 == 0x80 ? std::optional<Value>(Value{}) : std::nullopt;
    if (v.Digits < TenTo13 || v.Digits >= TenTo14) return std::nullopt;
    return v;
}

constexpr bool IsCanonical(const DecReal& x) { return DecodeCanonical(x).has_value(); }

// The stored form of a canonical value (digits 10^13..10^14-1, or 0 for the zero).
constexpr DecReal Encode(const Value& v) {
    DecReal x{{0x80, 0, 0, 0, 0, 0, 0, 0}};
    if (v.IsZero()) return x;
    std::uint64_t d = v.Negative ? TenTo14 - v.Digits : v.Digits;
    for (int k = DecLength - 1; k >= 1; --k) {
        const auto pair = static_cast<unsigned>(d % 100);
        x.Bytes[k] = static_cast<std::uint8_t>(((pair / 10) << 4) | (pair % 10));
        d /= 100;
    }
    const auto e = static_cast<std::uint8_t>(0x80 | (v.Exponent + 64));
    x.Bytes[0] = v.Negative ? static_cast<std::uint8_t>(~e) : e;
    return x;
}

// Any 8 bytes made canonical: bit 7 of byte 0 the sign, its bits 0-6 the exponent, the nibbles
// taken modulo 10, a leading zero digit made 1; all-zero digits give the zero.
constexpr DecReal Canonicalise(const DecReal& raw) {
    Value v;
    v.Negative = (raw.Bytes[0] & 0x80) == 0;
    v.Exponent = (raw.Bytes[0] & 0x7F) - 64;
    for (int k = 1; k < DecLength; ++k) v.Digits = v.Digits * 100 + ((raw.Bytes[k] >> 4) % 10) * 10 + (raw.Bytes[k] & 0x0F) % 10;
    if (v.Digits == 0) return Encode(Value{});
    if (v.Digits < TenTo13) v.Digits += TenTo13;
    return Encode(v);
}

// -1, 0 or +1 as a is below, equal to or above b.
constexpr int CompareValues(const Value& a, const Value& b) {
    const auto magnitude = [](const Value& x, const Value& y) {
        if (x.IsZero() || y.IsZero()) return x.IsZero() == y.IsZero() ? 0 : (x.IsZero() ? -1 : 1);
        if (x.Exponent != y.Exponent) return x.Exponent < y.Exponent ? -1 : 1;
        return x.Digits == y.Digits ? 0 : (x.Digits < y.Digits ? -1 : 1);
    };
    const int sa = a.IsZero() ? 0 : (a.Negative ? -1 : 1);
    const int sb = b.IsZero() ? 0 : (b.Negative ? -1 : 1);
    if (sa != sb) return sa < sb ? -1 : 1;
    return sa >= 0 ? magnitude(a, b) : -magnitude(a, b);
}

// The largest magnitude with either sign: what a result beyond the range is stored as.
constexpr bool IsSaturated(const DecReal& x) {
    constexpr DecReal largest{{0xFF, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99}};
    constexpr DecReal mostNegative{{0x00, 0, 0, 0, 0, 0, 0, 0x01}};
    return x == largest || x == mostNegative;
}

}  // namespace decreal::properties
