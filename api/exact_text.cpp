#include "api/exact_text.hpp"

#include <array>
#include <bit>
#include <cstring>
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
constexpr int PlainHighest = MantissaDigits - 1;

class TextBuilder {
public:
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
    if (first == MantissaDigits) {
        text.Put('0');
        return;
    }
    int end = MantissaDigits;
    while (m.Digits[static_cast<std::size_t>(end - 1)] == 0) --end;
    const auto digit = [&](int k) { return m.Digits[static_cast<std::size_t>(first + k)]; };
    const int count = end - first;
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
        for (int k = -1; k > exponent; --k) text.Put('0');
        for (int k = 0; k < count; ++k) text.PutDigit(digit(k));
    } else {
        for (int k = 0; k <= exponent; ++k) text.PutDigit(k < count ? digit(k) : 0);
        if (count > exponent + 1) text.Put('.');
        for (int k = exponent + 1; k < count; ++k) text.PutDigit(digit(k));
    }
}

// What WordText may write.
constexpr std::size_t WordTextRoom = ExactTextCapacity;

// The leading n (0..8) characters of a word of eight.
constexpr std::uint64_t Leading(int n) { return n == 0 ? 0 : ~std::uint64_t{0} << (8 * (8 - n)); }

// The sixteen characters hi, lo with c put in at position k (1..15), those from k on moved one
// further: the last one drops out.
void PutIn(std::uint64_t& hi, std::uint64_t& lo, int k, char c) {
    const std::uint64_t mark = std::uint64_t{static_cast<unsigned char>(c)};
    const std::uint64_t hiMoved = hi >> 8;
    const std::uint64_t loMoved = hi << 56 | lo >> 8;
    if (k < 8) {
        const std::uint64_t keep = Leading(k);
        lo = loMoved;
        hi = (hi & keep) | (hiMoved & ~keep & ~Leading(k + 1)) | mark << (8 * (7 - k));
    } else {
        const std::uint64_t keep = Leading(k - 8);
        lo = (lo & keep) | (loMoved & ~keep & ~Leading(k - 7)) | mark << (8 * (15 - k));
    }
}

// The text of a canonical word and its zero byte into out, which has WordTextRoom bytes (those
// after the zero byte are left anything): eight characters at a time, from the digit characters
// in two words. Returns the length.
std::size_t WordText(std::uint64_t word, std::uint8_t* out) {
    if (word == StoredZero) {
        out[0] = '0';
        out[1] = 0;
        return 1;
    }
    const std::uint64_t magnitude = MagnitudeWord(word);
    const std::uint64_t digits = magnitude & StoredDigits;
    const int count = MantissaDigits - std::countr_zero(digits) / 4;
    const int exponent = WordExponent(magnitude) - 1;  // |x| = d1.d2... x 10^exponent
    std::uint64_t hi = DigitCharacters(digits >> 24);
    std::uint64_t lo = DigitCharacters(digits << 8 & 0xFFFFFFFF);
    const std::size_t sign = IsNegativeWord(word) ? 1 : 0;
    out[0] = '-';
    std::uint8_t* text = out + sign;
    std::size_t size = 0;
    if (exponent < PlainLowest || exponent > PlainHighest) {
        if (count > 1) PutIn(hi, lo, 1, '.');
        size = static_cast<std::size_t>(count > 1 ? count + 1 : 1);
        StoreWord(text, hi);
        StoreWord(text + 8, lo);
        const int e = exponent < 0 ? -exponent : exponent;  // below 100 for every canonical word
        const std::uint8_t tail[4] = {'E', static_cast<std::uint8_t>(exponent < 0 ? '-' : '+'),
                                      static_cast<std::uint8_t>('0' + e / 10), static_cast<std::uint8_t>('0' + e % 10)};
        std::memcpy(text + size, tail, sizeof tail);
        size += sizeof tail;
    } else if (exponent < 0) {
        // "0." and the zeros before the first digit.
        const auto zeros = static_cast<std::size_t>(-exponent - 1);
        StoreWord(text, 0x302E303030303030);
        StoreWord(text + 2 + zeros, hi);
        StoreWord(text + 10 + zeros, lo);
        size = 2 + zeros + static_cast<std::size_t>(count);
    } else {
        const int whole = exponent + 1;
        if (count > whole) PutIn(hi, lo, whole, '.');
        size = static_cast<std::size_t>(count > whole ? count + 1 : whole);
        StoreWord(text, hi);
        StoreWord(text + 8, lo);
    }
    text[size] = 0;
    return sign + size;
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
    std::array<std::uint8_t, WordTextRoom> room;
    const std::size_t size = WordText(word, room.data());
    if (out.size() < size + 1) return 0;
    CopyShort(reinterpret_cast<std::uint8_t*>(out.data()), room.data(), size + 1);
    return size;
}

std::size_t DecToExactText(const DecReal& x, std::array<char, ExactTextCapacity>& out) {
    const std::uint64_t word = LoadWord(x.Bytes.data());
    if (!TakeFastPath(word)) return DecToExactTextLiteral(x, out);
    return WordText(word, reinterpret_cast<std::uint8_t*>(out.data()));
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
