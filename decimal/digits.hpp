#pragma once
// Digit-level routines on packed BCD bytes. Inputs are expected to be valid BCD; other nibbles
// give some byte value but never undefined behaviour.

#include <bit>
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

// The bytes of w in reverse order.
constexpr std::uint64_t ByteSwap(std::uint64_t w) {
    w = w << 32 | w >> 32;
    w = (w & 0x0000FFFF0000FFFF) << 16 | (w >> 16 & 0x0000FFFF0000FFFF);
    return (w & 0x00FF00FF00FF00FF) << 8 | (w >> 8 & 0x00FF00FF00FF00FF);
}

// bytes[0..7] as a word, bytes[0] most significant.
inline std::uint64_t LoadWord(const std::uint8_t* bytes) {
    std::uint64_t w = 0;
    std::memcpy(&w, bytes, sizeof w);
    return std::endian::native == std::endian::little ? ByteSwap(w) : w;
}

inline void StoreWord(std::uint8_t* bytes, std::uint64_t w) {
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

// Mantissa bytes m[1..8] as one number, bytes m[n] on read as zero, every byte as 10 x its
// high nibble + its low nibble (valid BCD gives its decimal value): High * 10^8 + Low, each
// half below 1.7 x 10^8.
struct BinaryHalves {
    std::uint64_t High = 0;
    std::uint64_t Low = 0;
};
// The 16 digits of a word (the same reading of each byte) as High * 10^8 + Low.
constexpr BinaryHalves SixteenDigitsToBinary(std::uint64_t w) {
    // Lane by lane (bytes, then 16 and 32 bits): the higher half times its base plus the lower.
    w -= 6 * ((w >> 4) & 0x0F0F0F0F0F0F0F0F);
    w = ((w >> 8) & 0x00FF00FF00FF00FF) * 100 + (w & 0x00FF00FF00FF00FF);
    w = ((w >> 16) & 0x0000FFFF0000FFFF) * 10000 + (w & 0x0000FFFF0000FFFF);
    return {w >> 32, w & 0xFFFFFFFF};
}
inline BinaryHalves BcdBytesToBinary(const std::uint8_t* m, int n) {
    std::uint64_t w = LoadWord(m + 1);
    if (n <= 1) return {};
    if (n < 9) w &= ~std::uint64_t{0} << (8 * (9 - n));
    return SixteenDigitsToBinary(w);
}

constexpr std::uint64_t PowerOfTen(int n) {
    std::uint64_t p = 1;
    for (int k = 0; k < n; ++k) p *= 10;
    return p;
}

// x (below 10^8) as eight BCD digits in the low half of a word.
constexpr std::uint64_t EightDigitsToBcd(std::uint64_t x) {
    // Lane by lane (32, then 16 bits): quotient and remainder by 10^4, then by 100; then every
    // 16-bit lane below 100 becomes its BCD byte, 16 q + r = v + 6 q, and the lanes are packed.
    std::uint64_t w = (x / 10'000) << 32 | (x % 10'000);
    const std::uint64_t hundreds = (w * 5243 >> 19) & 0x0000007F0000007F;
    w = hundreds << 16 | (w - hundreds * 100);
    w += 6 * ((w * 103 >> 10) & 0x000F000F000F000F);
    w = (w | w >> 8) & 0x0000FFFF0000FFFF;
    return (w | w >> 16) & 0xFFFFFFFF;
}

// The exact product a x b (32 digits) cut to its first 2L digits (L = 2 to 9) and rounded half
// up on the pair after them, as a binary number (at least 10^(2L) only for operands that are not
// BCD, whose first pair can exceed 99).
template <int L>
constexpr std::uint64_t RoundedProduct(const BinaryHalves& a, const BinaryHalves& b) {
    static_assert(L >= 2 && L <= 9);
    constexpr std::uint64_t E8 = 100'000'000;
    const std::uint64_t low = a.Low * b.Low;
    const std::uint64_t middle = a.High * b.Low + a.Low * b.High + low / E8;
    const std::uint64_t high = a.High * b.High + middle / E8;  // the first 16 digits
    const std::uint64_t next = middle % E8 * E8 + low % E8;     // the last 16
    std::uint64_t kept = 0;
    std::uint64_t round = 0;
    if constexpr (L == 9) {
        kept = high * 100 + next / PowerOfTen(14);
        round = next / PowerOfTen(12) % 100;
    } else if constexpr (L == 8) {
        kept = high;
        round = next / PowerOfTen(14);
    } else {
        kept = high / PowerOfTen(16 - 2 * L);
        round = high / PowerOfTen(14 - 2 * L) % 100;
    }
    return round >= 50 ? kept + 1 : kept;
}

// v (below 10^16) as sixteen BCD digits.
constexpr std::uint64_t SixteenDigitsToBcd(std::uint64_t v) {
    return EightDigitsToBcd(v / 100'000'000) << 32 | EightDigitsToBcd(v % 100'000'000);
}

// Mantissa bytes 1..15 as one 120-bit number: High holds bytes 1..8, Low bytes 9..15 in its
// upper seven bytes (its lowest byte is 0).
struct MantissaWords {
    std::uint64_t High = 0;
    std::uint64_t Low = 0;
};

inline MantissaWords LoadMantissa(const std::uint8_t* m) { return {LoadWord(m + 1), LoadWord(m + 8) << 8}; }

// Writes bytes 1..15 of m.
inline void StoreMantissa(std::uint8_t* m, const MantissaWords& w) {
    StoreWord(m + 1, w.High);
    StoreWord(m + 8, w.High << 56 | w.Low >> 8);
}

// A stored real as a word (byte 0 most significant) with byte 0 inverted and the 14 digits
// ten's-complemented.
constexpr std::uint64_t NegateStoredWord(std::uint64_t w) {
    int carry = 1;
    return (~w & 0xFF00000000000000) | BcdSubtractChunk(0, w & 0x00FFFFFFFFFFFFFF, 7, carry);
}

// Bytes 1..k (0 to 15) set.
constexpr MantissaWords MantissaMask(int k) {
    constexpr std::uint64_t ones = ~std::uint64_t{0};
    if (k <= 0) return {};
    if (k <= 8) return {k == 8 ? ones : ~(ones >> (8 * k)), 0};
    return {ones, ~(ones >> (8 * (k - 8)))};
}

constexpr MantissaWords operator&(const MantissaWords& a, const MantissaWords& b) {
    return {a.High & b.High, a.Low & b.Low};
}
constexpr MantissaWords operator|(const MantissaWords& a, const MantissaWords& b) {
    return {a.High | b.High, a.Low | b.Low};
}
constexpr MantissaWords operator~(const MantissaWords& a) { return {~a.High, ~a.Low}; }
constexpr bool IsZero(const MantissaWords& a) { return (a.High | a.Low) == 0; }

// Shifts toward byte 1 by n digits (0 to 31), zeros entering at the end.
constexpr MantissaWords ShiftDigitsLeft(const MantissaWords& w, int n) {
    const int s = 4 * n;
    if (s == 0) return w;
    if (s < 64) return {w.High << s | w.Low >> (64 - s), w.Low << s};
    return {w.Low << (s - 64), 0};
}

// Shifts away from byte 1 by n digits (0 to 31), zeros entering at byte 1.
constexpr MantissaWords ShiftDigitsRight(const MantissaWords& w, int n) {
    const int s = 4 * n;
    if (s == 0) return w;
    if (s < 64) return {w.High >> s, w.Low >> s | w.High << (64 - s)};
    return {0, w.High >> (s - 64)};
}

// a + b as 30-digit BCD numbers (the lowest byte of both Low words zero); carry is set to the
// carry out of byte 1.
constexpr MantissaWords BcdAddMantissas(const MantissaWords& a, const MantissaWords& b, int& carry) {
    carry = 0;
    const std::uint64_t low = BcdAddChunk(a.Low, b.Low, 8, carry);
    return {BcdAddChunk(a.High, b.High, 8, carry), low};
}

// a - b modulo 10^30 as 30-digit BCD numbers (the lowest byte of both Low words zero).
constexpr MantissaWords BcdSubtractMantissas(const MantissaWords& a, const MantissaWords& b) {
    int carry = 1;
    const std::uint64_t low = BcdSubtractChunk(a.Low, b.Low, 8, carry);
    return {BcdSubtractChunk(a.High, b.High, 8, carry), low};
}

// Normalisation on words: `digits` (nothing outside the bytes being normalised) shifted until
// the first digit is nonzero, the exponent lowered to match; an all-zero mantissa, or one that
// would go below exponent -128, gives exponent -128 and no digits. Normalise's rules exactly.
struct NormalisedWords {
    MantissaWords Digits;
    int Exponent = 0;
};

// The exponent after Normalise moves `zeros` leading zero digits away: two a byte, one for an odd
// digit. False when the range loses the value: a byte moved from -127 or below, a digit from -128.
constexpr bool LowerExponentByDigits(int zeros, int& exponent) {
    const int zeroBytes = zeros / 2;
    if (zeroBytes > 0 && exponent - 2 * (zeroBytes - 1) < -126) return false;
    exponent -= 2 * zeroBytes;
    if (zeros % 2 != 0) {
        if (exponent == -128) return false;
        exponent -= 1;
    }
    return true;
}

constexpr NormalisedWords NormaliseWords(const MantissaWords& digits, int exponent) {
    constexpr NormalisedWords zero{{}, -128};
    if (IsZero(digits)) return zero;
    const int zeroDigits =
        (digits.High != 0 ? std::countl_zero(digits.High) : 64 + std::countl_zero(digits.Low)) / 4;
    if (!LowerExponentByDigits(zeroDigits, exponent)) return zero;
    return {ShiftDigitsLeft(digits, zeroDigits), exponent};
}

}  // namespace decreal
