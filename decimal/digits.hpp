#pragma once
// Digit-level routines on packed BCD bytes. Inputs are expected to be valid BCD; other nibbles
// give some byte value but never undefined behaviour.

#include <cstdint>
#include <cstring>

namespace decreal {

// BCD byte (two digits) to 0..99.
constexpr int BcdToBinary(std::uint8_t b) { return (b >> 4) * 10 + (b & 0x0F); }

// 0..99 to a BCD byte.
constexpr std::uint8_t BinaryToBcd(int v) {
    const auto u = static_cast<unsigned>(v);
    return static_cast<std::uint8_t>(((u / 10) << 4) | (u % 10));
}

// Two BCD bytes (first most significant) to 0..9999.
constexpr int BcdPairToBinary(std::uint8_t hi, std::uint8_t lo) { return BcdToBinary(hi) * 100 + BcdToBinary(lo); }

// 0..9999 to two BCD bytes: quotient by 100 in hi, remainder in lo.
constexpr void BinaryToBcdPair(int v, std::uint8_t& hi, std::uint8_t& lo) {
    hi = BinaryToBcd(v / 100);
    lo = BinaryToBcd(v % 100);
}

// Product of two BCD bytes as two BCD bytes (four digits).
constexpr void BcdProduct(std::uint8_t a, std::uint8_t b, std::uint8_t& hi, std::uint8_t& lo) {
    BinaryToBcdPair(BcdToBinary(a) * BcdToBinary(b), hi, lo);
}

// Shifts one byte left by one digit: `in` enters the low nibble, the digit leaving the high
// nibble is returned.
constexpr std::uint8_t NibbleShiftLeft(std::uint8_t& b, std::uint8_t in) {
    const std::uint8_t out = b >> 4;
    b = static_cast<std::uint8_t>((b << 4) | (in & 0x0F));
    return out;
}

// Index of the last nonzero byte among bytes[1..n-1], or 0 when all of them are zero.
constexpr int LastSignificantByte(const std::uint8_t* bytes, int n) {
    for (int k = n - 1; k >= 1; --k) {
        if (bytes[k] != 0) return k;
    }
    return 0;
}

// True when bytes[first..last] are all zero (an empty range is zero).
constexpr bool BytesAreZero(const std::uint8_t* bytes, int first, int last) {
    for (int k = first; k <= last; ++k) {
        if (bytes[k] != 0) return false;
    }
    return true;
}

inline void FillBytes(std::uint8_t* dst, int count, std::uint8_t value) {
    if (count > 0) std::memset(dst, value, static_cast<std::size_t>(count));
}

// Overlap allowed.
inline void MoveBytes(std::uint8_t* dst, const std::uint8_t* src, int count) {
    if (count > 0) std::memmove(dst, src, static_cast<std::size_t>(count));
}

// A working exponent byte read as a signed number.
constexpr int SignExtendExponent(std::uint8_t b) { return static_cast<std::int8_t>(b); }

// Adds two BCD bytes and a carry (0 or 1); returns the BCD sum byte and sets carry.
constexpr std::uint8_t BcdAddByte(std::uint8_t a, std::uint8_t b, int& carry) {
    int s = BcdToBinary(a) + BcdToBinary(b) + carry;
    carry = s >= 100 ? 1 : 0;
    return BinaryToBcd(s - carry * 100);
}

// Subtracts b and a borrow (0 or 1) from a as BCD bytes; returns the difference, sets borrow.
constexpr std::uint8_t BcdSubtractByte(std::uint8_t a, std::uint8_t b, int& borrow) {
    int d = BcdToBinary(a) - BcdToBinary(b) - borrow;
    borrow = d < 0 ? 1 : 0;
    return BinaryToBcd(d + borrow * 100);
}

// Ten's complement of the BCD number in bytes[first..last] (last byte least significant).
constexpr void TensComplementBytes(std::uint8_t* bytes, int first, int last) {
    int borrow = 0;
    for (int k = last; k >= first; --k) bytes[k] = BcdSubtractByte(0, bytes[k], borrow);
}

}  // namespace decreal
