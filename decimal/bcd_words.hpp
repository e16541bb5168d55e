#pragma once
// Packed BCD eight bytes at a time: bytes loaded and stored as 64-bit words (byte 0 most
// significant), sums and differences of whole words of digits, the ten's complement.

#include <bit>
#include <cstdint>
#include <cstring>

namespace decreal {

// The bytes of w in reverse order.
[[gnu::always_inline]] constexpr std::uint64_t ByteSwap(std::uint64_t w) {
    w = w << 32 | w >> 32;
    w = (w & 0x0000FFFF0000FFFF) << 16 | (w >> 16 & 0x0000FFFF0000FFFF);
    return (w & 0x00FF00FF00FF00FF) << 8 | (w >> 8 & 0x00FF00FF00FF00FF);
}

// bytes[0..7] as a word, bytes[0] most significant.
[[gnu::always_inline]] inline std::uint64_t LoadWord(const std::uint8_t* bytes) {
    std::uint64_t w = 0;
    std::memcpy(&w, bytes, sizeof w);
    return std::endian::native == std::endian::little ? ByteSwap(w) : w;
}

[[gnu::always_inline]] inline void StoreWord(std::uint8_t* bytes, std::uint64_t w) {
    if (std::endian::native == std::endian::little) w = ByteSwap(w);
    std::memcpy(bytes, &w, sizeof w);
}

// bytes[first..last] (at most 8, the first most significant) as the low bytes of a word.
inline std::uint64_t LoadBytes(const std::uint8_t* bytes, int first, int last) {
    if (last - first == 7) return LoadWord(bytes + first);
    std::uint64_t w = 0;
    for (int k = first; k <= last; ++k) w = w << 8 | bytes[k];
    return w;
}

// The low bytes of w into bytes[first..last] (at most 8).
inline void StoreBytes(std::uint8_t* bytes, int first, int last, std::uint64_t w) {
    if (last - first == 7) {
        StoreWord(bytes + first, w);
        return;
    }
    for (int k = last; k >= first; --k, w >>= 8) bytes[k] = static_cast<std::uint8_t>(w);
}

// a + b + carry as 16-digit BCD words; carry (0 or 1) becomes the carry out of the top digit.
constexpr std::uint64_t BcdAddWords(std::uint64_t a, std::uint64_t b, int& carry) {
    // Every digit of a is raised by 6, so that a decimal carry is a binary carry out of its nibble;
    // the nibbles that gave none get their 6 back.
    const std::uint64_t raised = a + 0x6666666666666666;
    const std::uint64_t partial = raised + b;
    const std::uint64_t sum = partial + static_cast<std::uint64_t>(carry);
    const bool out = partial < raised || sum < partial;
    const std::uint64_t none = ~(sum ^ raised ^ b) & 0x1111111111111110;
    const std::uint64_t back = (none >> 2 | none >> 3) | (out ? 0 : 0x6000000000000000);
    carry = out ? 1 : 0;
    return sum - back;
}

// a + b + carry over the low n bytes (1 to 8) of two BCD words; carry in and out.
constexpr std::uint64_t BcdAddChunk(std::uint64_t a, std::uint64_t b, int n, int& carry) {
    const std::uint64_t sum = BcdAddWords(a, b, carry);
    if (n == 8) return sum;
    carry = static_cast<int>(sum >> (8 * n)) & 1;
    return sum & ((std::uint64_t{1} << (8 * n)) - 1);
}

// a - b - (1 - carry) over the low n bytes (1 to 8) of two BCD words, modulo 100^n; carry in and
// out is 1 - borrow.
constexpr std::uint64_t BcdSubtractChunk(std::uint64_t a, std::uint64_t b, int n, int& carry) {
    const std::uint64_t nines = n == 8 ? 0x9999999999999999 : 0x9999999999999999 >> (64 - 8 * n);
    // a - b = a + (99...9 - b) + 1 - 100^n; the nines' complement has no borrows.
    return BcdAddChunk(a, nines - b, n, carry);
}

// Ten's complement of the BCD number in bytes[first..last] (last byte least significant).
inline void TensComplementBytes(std::uint8_t* bytes, int first, int last) {
    int carry = 1;
    for (int high = last; high >= first; high -= 8) {
        const int low = high - 7 > first ? high - 7 : first;
        StoreBytes(bytes, low, high, BcdSubtractChunk(0, LoadBytes(bytes, low, high), high - low + 1, carry));
    }
}

// A stored real as a word (byte 0 most significant) with byte 0 inverted and the 14 digits
// ten's-complemented, for any nibbles: BcdSubtractChunk(0, digits, 7, carry 1) without the carry
// out, which the 14 digits drop.
constexpr std::uint64_t NegateStoredWord(std::uint64_t w) {
    constexpr std::uint64_t digitBits = 0x00FFFFFFFFFFFFFF;
    constexpr std::uint64_t sixes = 0x6666666666666666;
    // The nines' complement (a nibble above 9 borrows, as the chunk's subtraction does), then 1
    // added with every digit raised by 6; the nibbles that carried out nothing get their 6 back.
    const std::uint64_t nines = 0x0099999999999999 - (w & digitBits);
    const std::uint64_t sum = nines + sixes + 1;
    const std::uint64_t none = ~(sum ^ sixes ^ nines) & 0x0111111111111110;
    return (~w & ~digitBits) | ((sum - (none >> 2 | none >> 3)) & digitBits);
}

}  // namespace decreal
