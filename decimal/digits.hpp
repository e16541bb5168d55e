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

// Mantissa bytes m[1..8] as one number, bytes m[n] on read as zero, every byte as 10 x its
// high nibble + its low nibble (valid BCD gives its decimal value): High * 10^8 + Low, each
// half below 1.7 x 10^8.
struct BinaryHalves {
    std::uint64_t High = 0;
    std::uint64_t Low = 0;
};
constexpr BinaryHalves BcdBytesToBinary(const std::uint8_t* m, int n) {
    std::uint64_t w = 0;
    for (int k = 1; k <= 8; ++k) w = w << 8 | m[k];
    if (n <= 1) return {};
    if (n < 9) w &= ~std::uint64_t{0} << (8 * (9 - n));
    // Lane by lane (bytes, then 16 and 32 bits): the higher half times its base plus the lower.
    w -= 6 * ((w >> 4) & 0x0F0F0F0F0F0F0F0F);
    w = ((w >> 8) & 0x00FF00FF00FF00FF) * 100 + (w & 0x00FF00FF00FF00FF);
    w = ((w >> 16) & 0x0000FFFF0000FFFF) * 10000 + (w & 0x0000FFFF0000FFFF);
    return {w >> 32, w & 0xFFFFFFFF};
}

// The product a x b in base 100: pairs[k] (k = 1..16) is the coefficient of 100^(16-k);
// pairs[1] holds everything above 100^15.
constexpr void ProductPairs(const BinaryHalves& a, const BinaryHalves& b, int (&pairs)[17]) {
    constexpr std::uint64_t E8 = 100'000'000;
    const std::uint64_t low = a.Low * b.Low;
    const std::uint64_t middle = a.High * b.Low + a.Low * b.High + low / E8;
    const std::uint64_t high = a.High * b.High + middle / E8;
    const std::uint64_t limbs[4] = {high / E8, high % E8, middle % E8, low % E8};
    for (int l = 0; l < 4; ++l) {
        const std::uint64_t v = limbs[l];
        pairs[4 * l + 1] = static_cast<int>(l == 0 ? v / 1'000'000 : v / 1'000'000 % 100);
        pairs[4 * l + 2] = static_cast<int>(v / 10'000 % 100);
        pairs[4 * l + 3] = static_cast<int>(v / 100 % 100);
        pairs[4 * l + 4] = static_cast<int>(v % 100);
    }
}

}  // namespace decreal
