/*
 * Converts between decimal text and stored reals. Reading skips leading zeros, gathers significant
 * digits while counting a decimal exponent, and keeps the first 14 without rounding; it stops at
 * the first character that does not fit, and text without digits reads as zero. Writing lays out a
 * fixed-point field for zero first, then overwrites it with the digits that RoundedDigits returns.
 */
#include <algorithm>

#include "tests/reference/reference.hpp"

namespace decreal::reference {

namespace {

bool IsWhiteSpace(std::uint8_t c) { return c == 0x20 || c == 0x09 || c == 0x0A || c == 0x0D || c == 0x0C; }

bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// The digit string of DecToText: the magnitude rounded to d decimals; e may rise by one.
std::string RoundedDigits(const Work& m, int d, int& e) {
    // e must be at least -d, so that there is at least one digit to take off as the rounding
    // digit. Places past the 14 stored digits read as zero.
    const int n = std::min(e + d + 1, 80);
    std::string digits;
    for (int k = 0; k < n; ++k) {
        const int digit = k < 14 ? (k % 2 == 0 ? m[k / 2 + 1] >> 4 : m[k / 2 + 1] & 0x0F) : 0;
        digits += static_cast<char>('0' + digit);
    }
    const char last = digits.back();
    digits.pop_back();
    if (last < '5') return digits;
    for (int k = static_cast<int>(digits.size()) - 1; k >= 0; --k) {
        auto& c = digits[static_cast<std::size_t>(k)];
        if (c != '9') {
            ++c;
            return digits;
        }
        c = '0';
    }
    // The carry ran past the first digit. 9.96 to one decimal goes from 99 to 100 with e = 2; 0.06
    // has no digit left before the rounding one, so it becomes 1 with e = 0.
    const bool wasEmpty = digits.empty();
    if (wasEmpty) {
        digits.assign(1, '1');
    } else {
        digits[0] = '1';
        digits += '0';
    }
    ++e;
    return digits;
}

}  // namespace

int DecFromText(State& s, const std::uint8_t* text, Dec& r) {
    std::array<int, 20> digits{};
    int write = 0;
    std::size_t position = 0;
    std::uint8_t c = 0;
    const auto advance = [&] { c = text[position++]; };

    advance();
    while (IsWhiteSpace(c)) advance();
    s.WorkSign = 0x80;
    if (c == '-') s.WorkSign = 0;
    if (c == '-' || c == '+' || c == '0') {
        advance();
        while (c == '0') advance();
    }
    // counter becomes the exponent of 0.d1d2...: 12.5 gives 2 and 0.05 gives -1.
    int counter = 0;
    bool integerPart = true;
    if (c == '.') {
        integerPart = false;
        advance();
        while (c == '0') {
            --counter;
            advance();
        }
    }
    for (;;) {
        if (IsDigit(c)) {
            if (integerPart) ++counter;
            // Integer digits past the twentieth are not stored but still count toward the
            // exponent.
            if (write < 20) digits[static_cast<std::size_t>(write++)] = c - '0';
            advance();
        } else if (c == '.' && integerPart) {
            integerPart = false;
            advance();
        } else {
            break;
        }
    }

    // Leading zeros were skipped above, so a zero first digit means that no significant digit was
    // read.
    if (digits[0] == 0 || counter < -64) {
        MakeDecZero(r);
        return 0;
    }
    if (counter > 63) {
        s.Overflow = true;
        r = s.WorkSign != 0 ? DecLargest : DecMostNegative;
        return 1;
    }
    r[0] = static_cast<std::uint8_t>((counter + 0xC0) & 0xFF);
    for (int k = 0; k < 7; ++k)
        r[static_cast<std::size_t>(k + 1)] = static_cast<std::uint8_t>((digits[static_cast<std::size_t>(2 * k)] << 4) |
                                                                       digits[static_cast<std::size_t>(2 * k + 1)]);
    if (s.WorkSign == 0) ComplementInPlace(r.data(), DecLength);
    return 0;
}

int DecToText(State& s, const Dec& x, int d, int w, bool leadingZero, std::string& text, bool& written) {
    written = false;
    const int lead = leadingZero ? 1 : 0;
    const int p = w - d;
    if (d < 0 || p - lead < 0) return 1;

    // Index p is the units place, p + 1 the point and p + 2 the first decimal. 12.5 with d = 1 and
    // w = 4 has p = 3, which leaves two blanks before the number.
    text.assign(static_cast<std::size_t>(p), ' ');
    text += leadingZero ? '0' : ' ';
    if (d > 0) {
        text += '.';
        text.append(static_cast<std::size_t>(d), '0');
    }
    written = true;

    bool negative = false;
    int e = 0;
    std::string digits;
    if (DecIsZero(x.data(), DecLength)) {
        digits.assign(static_cast<std::size_t>(d), '0');
    } else {
        negative = DecSignBit(x) == 0;
        s.WorkLength = DecLength;
        Work m{};
        Unpack(s, x, m);
        e = Exponent(m);
        if (e >= -d) digits = RoundedDigits(m, d, e);
    }

    const auto put = [&](int at, char c) { text[static_cast<std::size_t>(at)] = c; };
    const int count = static_cast<int>(digits.size());
    if (e >= 1) {
        // Too many integer digits: the status is 1, yet written is already true and text keeps the
        // layout for zero.
        if (p < e) return 1;
        if (negative) put(p - e, '-');
        for (int k = 0; k < e && k < count; ++k) put(p - e + 1 + k, digits[static_cast<std::size_t>(k)]);
        for (int k = e; k < count && k < e + d; ++k) put(p + 2 + (k - e), digits[static_cast<std::size_t>(k)]);
        return 0;
    }
    // A value that rounds to zero keeps that layout and gets no minus sign: -0.004 with two
    // decimals and a leading zero reads 0.00.
    if (e + d <= 0) return 0;
    if (negative) put(p - lead, '-');
    for (int k = 0; k < count && k < e + d; ++k) put(p + 2 - e + k, digits[static_cast<std::size_t>(k)]);
    return 0;
}

}  // namespace decreal::reference
