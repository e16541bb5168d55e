/*
 * Writes a real with all its significant digits and no padding beyond them, in plain notation or
 * with an exponent. Build gets sign, exponent and digits from ReadMagnitude, strips the zeros at
 * both ends, picks the notation and fills a TextBuilder. DecToExactText then copies the finished
 * text out, but only if it fits with its zero byte. Both forms of Real::ToText end there.
 */
#include "api/exact_text.hpp"

#include <array>
#include <string_view>

#include "api/bridge.hpp"
#include "api/magnitude.hpp"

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

}  // namespace

std::size_t DecToExactText(const DecReal& x, std::span<char> out) {
    TextBuilder text;
    Build(x, text);
    const std::string_view s = text.View();
    if (out.size() < s.size() + 1) return 0;
    s.copy(out.data(), s.size());
    out[s.size()] = '\0';
    return s.size();
}

}  // namespace decreal::api

namespace decreal {

ExactText Real::ToText() const noexcept {
    ExactText t;
    t.Size = api::DecToExactText(api::ToDec(*this), t.Chars);
    return t;
}

std::size_t Real::ToText(std::span<char> out) const noexcept { return api::DecToExactText(api::ToDec(*this), out); }

}  // namespace decreal
