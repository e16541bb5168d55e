#include "records/number_text.hpp"

#include <algorithm>
#include <charconv>

#include "records/quoted_text.hpp"

namespace decreal::records {

namespace {

constexpr std::size_t kDigits = 14;
// The decimal exponent of 0.d1d2... x 10^E: E from -64 to 63 is in range.
constexpr long kLeastExponent = -64;
constexpr long kGreatestExponent = 63;
// An exponent beyond this is far outside the range either way.
constexpr long kFarExponent = 1000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The parts of a number: its significant digits and where the point stands among them.
struct Parts {
    bool Negative = false;
    std::string_view Digits;  // all of the digits, the point left out: at most two runs
    std::string_view Whole;   // the digits before the point
    std::string_view Fraction;
    long Exponent = 0;  // the written exponent, clamped to +-kFarExponent
};

bool Split(std::string_view text, bool exponentAllowed, Parts& p) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        p.Negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::size_t k = 0;
    while (k < text.size() && IsDigit(text[k])) ++k;
    p.Whole = text.substr(0, k);
    if (k < text.size() && text[k] == '.') {
        const std::size_t from = ++k;
        while (k < text.size() && IsDigit(text[k])) ++k;
        p.Fraction = text.substr(from, k - from);
    }
    if (p.Whole.empty() && p.Fraction.empty()) return false;
    if (k == text.size()) return true;
    if (!exponentAllowed || (text[k] != 'E' && text[k] != 'e')) return false;
    std::string_view exponent = text.substr(k + 1);
    const bool negative = !exponent.empty() && exponent.front() == '-';
    if (!exponent.empty() && (exponent.front() == '+' || negative)) exponent.remove_prefix(1);
    if (exponent.empty() || !std::all_of(exponent.begin(), exponent.end(), IsDigit)) return false;
    long value = kFarExponent;
    const auto [end, ec] = std::from_chars(exponent.data(), exponent.data() + exponent.size(), value);
    if (ec != std::errc() || end != exponent.data() + exponent.size()) value = kFarExponent;
    value = std::min(value, kFarExponent);
    p.Exponent = negative ? -value : value;
    return true;
}

}  // namespace

NumberRead ReadNumber(std::string_view text, NumberRules rules) {
    Parts p;
    NumberRead read;
    if (!Split(text, rules.Exponent, p)) return read;
    // The significant digits, from the first nonzero one to the last nonzero one.
    std::string digits;
    digits.reserve(kDigits + 1);
    long point = 0;  // where the point stands, counted from the first significant digit
    bool started = false;
    long position = static_cast<long>(p.Whole.size());  // the point's place among all the digits
    std::size_t significant = 0;                        // up to the last nonzero digit
    std::size_t seen = 0;                               // digits seen since the first significant one
    long index = 0;
    for (const std::string_view run : {p.Whole, p.Fraction}) {
        for (const char c : run) {
            if (!started && c != '0') {
                started = true;
                point = position - index;
            }
            if (started) {
                ++seen;
                if (c != '0') significant = seen;
                if (digits.size() < kDigits) digits += c;
            }
            ++index;
        }
    }
    read.Reading = NumberReading::Ok;
    if (!started) return read;  // zero
    const long exponent = std::clamp(point, -kFarExponent, kFarExponent) + p.Exponent;
    if (exponent > kGreatestExponent) {
        read.Reading = NumberReading::BeyondRange;
        return read;
    }
    const bool below = exponent < kLeastExponent;
    const bool tooLong = significant > kDigits;
    if ((below || tooLong) && !rules.Cut) {
        read.Reading = below ? NumberReading::BelowSmallest : NumberReading::TooManyDigits;
        return read;
    }
    read.Cut = below || tooLong;
    if (below) return read;  // zero, as TONUM reads it
    // The kept digits written plainly, 0.DIGITS x 10^exponent, for the library's own reading.
    std::string plain = p.Negative ? "-" : "";
    if (exponent <= 0) {
        plain += "0.";
        plain.append(static_cast<std::size_t>(-exponent), '0');
        plain += digits;
    } else if (static_cast<std::size_t>(exponent) >= digits.size()) {
        plain += digits;
        plain.append(static_cast<std::size_t>(exponent) - digits.size(), '0');
    } else {
        plain += std::string_view(digits).substr(0, static_cast<std::size_t>(exponent));
        plain += '.';
        plain += std::string_view(digits).substr(static_cast<std::size_t>(exponent));
    }
    const Result<Real> value = Real::Parse(plain);
    if (!value.ok()) {  // not reached: the digits and the exponent are in range
        read.Reading = NumberReading::BeyondRange;
        return read;
    }
    read.Value = value.value();
    return read;
}

std::string NumberProblem(std::string_view text, NumberReading reading, NumberRules rules) {
    switch (reading) {
        case NumberReading::Ok: return {};
        case NumberReading::BeyondRange: return QuotedText(text) + " is beyond the largest real, 9.9999999999999E+62";
        case NumberReading::TooManyDigits: return QuotedText(text) + " has more than the 14 significant digits a real holds";
        case NumberReading::BelowSmallest: return QuotedText(text) + " is below the smallest real, 1E-65";
        case NumberReading::NotANumber: break;
    }
    return QuotedText(text) + " is not a number (an optional sign, digits and at most one point" +
           (rules.Exponent ? std::string(", and an exponent such as E-05") : std::string("; no exponent")) + ")";
}

}  // namespace decreal::records
