#include "api/exact_text.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <string_view>

#include "api/bridge.hpp"
#include "api/magnitude.hpp"
#include "convert/character_words.hpp"
#include "decimal/fast_switch.hpp"
#include "decimal/stored_word.hpp"

namespace decreal::api {

namespace {

// Plain notation for decimal exponents (of d1.d2...) in this range, as "%G" does at 14 digits.
constexpr int PlainLowest = -4;
// At 13 the digits just fill the integer part: 1.5 x 10^13 is written 15000000000000, while 10^14
// becomes 1E+14.
constexpr int PlainHighest = MantissaDigits - 1;

class TextBuilder {
public:
    // No bounds check: ExactTextCapacity must cover the longest text, 20 characters, as in a sign,
    // 14 digits, a point and E-05.
    void Put(char c) { chars_[size_++] = c; }
    void PutDigit(int d) { Put(static_cast<char>('0' + d)); }
    std::string_view View() const { return {chars_.data(), size_}; }

private:
    std::array<char, ExactTextCapacity> chars_{};
    std::size_t size_ = 0;
};

void PutExponent(TextBuilder& text, int exponent) {
    text.Put('E');
    text.Put(exponent < 0 ? '-' : '+');
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude >= 100) text.PutDigit(magnitude / 100);
    // Two exponent digits are written even when one would do: -5 gives E-05.
    text.PutDigit(magnitude / 10 % 10);
    text.PutDigit(magnitude % 10);
}

void Build(const DecReal& x, TextBuilder& text) {
    const Magnitude m = ReadMagnitude(x);
    if (m.BadDigit != 0) {
        text.Put('?');
        return;
    }
    int first = 0;
    while (first < MantissaDigits && m.Digits[static_cast<std::size_t>(first)] == 0) ++first;
    // A zero mantissa gives "0" whatever its sign and exponent. Returning here also protects the
    // next loop, which stops only at a nonzero digit.
    if (first == MantissaDigits) {
        text.Put('0');
        return;
    }
    int end = MantissaDigits;
    while (m.Digits[static_cast<std::size_t>(end - 1)] == 0) --end;
    const auto digit = [&](int k) { return m.Digits[static_cast<std::size_t>(first + k)]; };
    const int count = end - first;
    // Each leading zero lowers the exponent by one: digits 0 1 5 with Exponent 2 stand for 0.015 x
    // 10^2, so first is 1 and the exponent 0, which is 1.5.
    const int exponent = m.Exponent - first - 1;  // |x| = d1.d2... x 10^exponent

    if (m.Negative) text.Put('-');
    if (exponent < PlainLowest || exponent > PlainHighest) {
        text.PutDigit(digit(0));
        if (count > 1) text.Put('.');
        for (int k = 1; k < count; ++k) text.PutDigit(digit(k));
        PutExponent(text, exponent);
    } else if (exponent < 0) {
        text.Put('0');
        text.Put('.');
        // Writes one zero fewer than the exponent's size: digits 15 at exponent -4 give 0.00015.
        for (int k = -1; k > exponent; --k) text.Put('0');
        for (int k = 0; k < count; ++k) text.PutDigit(digit(k));
    } else {
        // Places beyond the last significant digit are filled with 0: digits 15 at exponent 3 give
        // 1500.
        for (int k = 0; k <= exponent; ++k) text.PutDigit(k < count ? digit(k) : 0);
        if (count > exponent + 1) text.Put('.');
        for (int k = exponent + 1; k < count; ++k) text.PutDigit(digit(k));
    }
}

// A text of at most 24 characters in three words, the first character in the top byte of A,
// zero bytes after its Size characters.
struct WordChars {
    std::uint64_t A = 0;
    std::uint64_t B = 0;
    std::uint64_t C = 0;
    std::size_t Size = 0;

    // Eight characters put in at position p (at most 16), over zero bytes.
    void Put(std::uint64_t chars, std::size_t p) {
        const std::size_t r = 8 * (p % 8);
        const std::uint64_t spill = r == 0 ? 0 : chars << (64 - r);
        if (p < 8) {
            A |= chars >> r;
            B |= spill;
        } else if (p < 16) {
            B |= chars >> r;
            C |= spill;
        } else {
            C |= chars;
        }
    }
    // The eight characters from position p (at most 16) on.
    [[nodiscard]] std::uint64_t At(std::size_t p) const {
        const std::size_t r = 8 * (p % 8);
        const std::uint64_t first = p < 8 ? A : p < 16 ? B : C;
        const std::uint64_t next = p < 8 ? B : C;
        return r == 0 ? first : first << r | next >> (64 - r);
    }
};

// The leading n characters (none below 0, all eight above 8) of a word of eight: shifts of at
// most 32, so no branch is needed.
constexpr std::uint64_t Leading(int n) {
    const int bits = 4 * std::clamp(n, 0, 8);
    return ~(~std::uint64_t{0} >> bits >> bits);
}

// Sixteen characters in two words, the first in the top byte of Hi.
struct Sixteen {
    std::uint64_t Hi = 0;
    std::uint64_t Lo = 0;

    // c put in at position k (1..15), the characters from k on moved one further (the last one
    // drops out).
    void PutIn(int k, char c) {
        const std::uint64_t mark = static_cast<unsigned char>(c);
        const std::uint64_t hiMoved = Hi >> 8;
        const std::uint64_t loMoved = Hi << 56 | Lo >> 8;
        if (k < 8) {
            Lo = loMoved;
            Hi = (Hi & Leading(k)) | (hiMoved & ~Leading(k + 1)) | mark << (8 * (7 - k));
        } else {
            Lo = (Lo & Leading(k - 8)) | (loMoved & ~Leading(k - 7)) | mark << (8 * (15 - k));
        }
    }
    // The first n characters kept, the others zero bytes.
    void Keep(int n) {
        Hi &= Leading(n);
        Lo &= Leading(n - 8);
    }
};

// The text of a canonical word, built in registers.
[[gnu::always_inline]] inline WordChars WordText(std::uint64_t word) {
    WordChars text;
    if (word == StoredZero) {
        text.A = std::uint64_t{'0'} << 56;
        text.Size = 1;
        return text;
    }
    const std::uint64_t magnitude = MagnitudeWord(word);
    const std::uint64_t digits = magnitude & StoredDigits;
    const int count = MantissaDigits - std::countr_zero(digits) / 4;
    const int exponent = WordExponent(magnitude) - 1;  // |x| = d1.d2... x 10^exponent
    Sixteen d{DigitCharacters(digits >> 24), DigitCharacters(digits << 8 & 0xFFFFFFFF)};
    const std::size_t sign = IsNegativeWord(word) ? 1 : 0;
    if (sign != 0) text.A = std::uint64_t{'-'} << 56;
    std::size_t size = 0;
    std::size_t first = sign;  // where the digits go
    if (exponent < PlainLowest || exponent > PlainHighest) {
        if (count > 1) d.PutIn(1, '.');
        const int shown = count > 1 ? count + 1 : 1;
        d.Keep(shown);
        const int e = exponent < 0 ? -exponent : exponent;  // below 100 for every canonical word
        const std::uint64_t tail = std::uint64_t{'E'} << 56 | static_cast<std::uint64_t>(exponent < 0 ? '-' : '+') << 48 |
                                   static_cast<std::uint64_t>('0' + e / 10) << 40 |
                                   static_cast<std::uint64_t>('0' + e % 10) << 32;
        text.Put(tail, sign + static_cast<std::size_t>(shown));
        size = static_cast<std::size_t>(shown) + 4;
    } else if (exponent < 0) {
        // "0." and the zeros before the first digit.
        const int zeros = -exponent - 1;
        text.Put(0x302E303030303030 & Leading(2 + zeros), sign);
        d.Keep(count);
        first = sign + 2 + static_cast<std::size_t>(zeros);
        size = 2 + static_cast<std::size_t>(zeros + count);
    } else {
        const int whole = exponent + 1;
        if (count > whole) d.PutIn(whole, '.');
        const int shown = count > whole ? count + 1 : whole;
        d.Keep(shown);
        size = static_cast<std::size_t>(shown);
    }
    // The digits at `first` (at most 6), over the sign and "0.": three words at once.
    const std::size_t r = 8 * first;
    text.A |= d.Hi >> r;
    text.B |= r == 0 ? d.Lo : d.Hi << (64 - r) | d.Lo >> r;
    text.C |= r == 0 ? 0 : d.Lo << (64 - r);
    text.Size = sign + size;
    return text;
}

// The text and its zero byte into out[0, text.Size + 1): words, the last overlapping the one
// before it, so that no byte after the zero byte is written.
void StoreExactly(const WordChars& text, std::uint8_t* out) {
    const std::size_t n = text.Size + 1;
    if (n >= 8) {
        StoreWord(out, text.A);
        if (n > 16) StoreWord(out + 8, text.B);
        StoreWord(out + n - 8, text.At(n - 8));
        return;
    }
    StoreBytes(out, 0, static_cast<int>(n) - 1, text.A >> (64 - 8 * n));
}

}  // namespace

std::size_t DecToExactTextLiteral(const DecReal& x, std::span<char> out) {
    TextBuilder text;
    Build(x, text);
    const std::string_view s = text.View();
    if (out.size() < s.size() + 1) return 0;
    s.copy(out.data(), s.size());
    out[s.size()] = '\0';
    return s.size();
}

std::size_t DecToExactText(const DecReal& x, std::span<char> out) {
    const std::uint64_t word = LoadWord(x.Bytes.data());
    if (!TakeFastPath(word)) return DecToExactTextLiteral(x, out);
    const WordChars text = WordText(word);
    if (out.size() < text.Size + 1) return 0;
    StoreExactly(text, reinterpret_cast<std::uint8_t*>(out.data()));
    return text.Size;
}

std::size_t DecToExactText(const DecReal& x, std::array<char, ExactTextCapacity>& out) {
    const std::uint64_t word = LoadWord(x.Bytes.data());
    if (!TakeFastPath(word)) return DecToExactTextLiteral(x, out);
    const WordChars text = WordText(word);
    auto* bytes = reinterpret_cast<std::uint8_t*>(out.data());
    StoreWord(bytes, text.A);
    StoreWord(bytes + 8, text.B);
    StoreWord(bytes + 16, text.C);
    return text.Size;
}

}  // namespace decreal::api

namespace decreal {

ExactText Real::ToText() const noexcept {
    ExactText t;
    t.Size = api::DecToExactText(api::ToDec(*this), t.Chars);  // written in place
    return t;
}

std::size_t Real::ToText(std::span<char> out) const noexcept { return api::DecToExactText(api::ToDec(*this), out); }

}  // namespace decreal
