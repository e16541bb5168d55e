#pragma once
// The stored real and its working form.
//
// Names tell the level an operation works at: Dec... take and give stored reals (what a host
// calls, and what the functions are built of); Work... are the algorithms on working forms
// (WorkMultiply, WorkDivide); the single steps on a working form keep the names
// the algorithms give them (Unpack, Pack, Normalise, RoundWork, AddMagnitudes, DivideBySmallInt,
// ShiftRightDigits); below them the primitives on bytes and words of digits are named for what
// they hold (Bcd..., ...Words, ...Mantissa).

#include <array>
#include <cstdint>

namespace decreal {

// Length in bytes of a stored real.
inline constexpr int DecLength = 8;

// An 8-byte packed-decimal real exactly as the host stores it, byte 0 first.
// Byte 0: bit 7 set for non-negative, bits 0-6 the exponent + 64; bytes 1-7: 14 BCD digits.
// A negative value is the positive one with byte 0 inverted and the digits ten's-complemented.
struct DecReal {
    std::array<std::uint8_t, DecLength> Bytes{};
    friend constexpr bool operator==(const DecReal&, const DecReal&) = default;
};

// Sign values of the working form.
inline constexpr std::uint8_t SignNonNegative = 0x80;
inline constexpr std::uint8_t SignNegative = 0;

// The unpacked real: value = 0.d1d2... x 10^Exponent with its sign.
// Mantissa[k] is mantissa byte k (k from 1, two BCD digits, most significant first);
// Mantissa[0] is never used, so byte numbers read as in the working form's layout.
// The exponent is kept wider than a byte so that no step can wrap it; the stored range is
// enforced by Pack. The magnitude primitives work on the exponent and mantissa alone and leave
// the sign as they find it; the operations set it before they pack.
struct WorkReal {
    int Exponent = 0;
    std::array<std::uint8_t, 16> Mantissa{};
    std::uint8_t Sign = SignNonNegative;
    friend constexpr bool operator==(const WorkReal&, const WorkReal&) = default;
};

}  // namespace decreal
