#pragma once
// Text written eight characters at a time: BCD digits spread to their characters in a word, and
// short copies done as overlapping word moves.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "decimal/bcd_words.hpp"

namespace decreal {

// Eight BCD digits (the low half of w) as their characters in a word, the first digit in its top
// byte: the nibbles are spread to 32-bit, 16-bit and byte lanes, and '0' added to each.
constexpr std::uint64_t DigitCharacters(std::uint64_t w) {
    w = (w << 16 | w) & 0x0000FFFF0000FFFF;
    w = (w << 8 | w) & 0x00FF00FF00FF00FF;
    w = (w << 4 | w) & 0x0F0F0F0F0F0F0F0F;
    return w | 0x3030303030303030;
}

// The 14 digits of a stored word (bytes 1..7) as characters into out[0, 16): the first eight,
// the last six, then two "0".
inline void StoreDigitCharacters(std::uint8_t* out, std::uint64_t word) {
    StoreWord(out, DigitCharacters(word >> 24 & 0xFFFFFFFF));
    StoreWord(out + 8, DigitCharacters(word << 8 & 0xFFFFFFFF));
}

// src[0, n) to dst for n of at most 16 (src readable over all of them): two words, the second
// overlapping the first, in place of a library call.
inline void CopyShort(std::uint8_t* dst, const std::uint8_t* src, std::size_t n) {
    if (n >= 8) {
        std::memcpy(dst, src, 8);
        std::memcpy(dst + n - 8, src + n - 8, 8);
        return;
    }
    if (n >= 4) {
        std::memcpy(dst, src, 4);
        std::memcpy(dst + n - 4, src + n - 4, 4);
        return;
    }
    for (std::size_t k = 0; k < n; ++k) dst[k] = src[k];
}

}  // namespace decreal
