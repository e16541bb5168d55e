#pragma once
// Byte-at-a-time BCD helpers that only the tests use: the straightforward forms the word-level
// primitives are held to.

#include <cstdint>
#include <cstring>

#include "decimal/bcd_bytes.hpp"

namespace decreal::reference {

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

// Overlap allowed.
inline void MoveBytes(std::uint8_t* dst, const std::uint8_t* src, int count) {
    if (count > 0) std::memmove(dst, src, static_cast<std::size_t>(count));
}

// Adds two BCD bytes and a carry (0 or 1); returns the BCD sum byte and sets carry.
constexpr std::uint8_t BcdAddByte(std::uint8_t a, std::uint8_t b, int& carry) {
    int s = decreal::BcdToBinary(a) + decreal::BcdToBinary(b) + carry;
    carry = s >= 100 ? 1 : 0;
    return decreal::BinaryToBcd(s - carry * 100);
}

// Subtracts b and a borrow (0 or 1) from a as BCD bytes; returns the difference, sets borrow.
constexpr std::uint8_t BcdSubtractByte(std::uint8_t a, std::uint8_t b, int& borrow) {
    int d = decreal::BcdToBinary(a) - decreal::BcdToBinary(b) - borrow;
    borrow = d < 0 ? 1 : 0;
    return decreal::BinaryToBcd(d + borrow * 100);
}

}  // namespace decreal::reference
