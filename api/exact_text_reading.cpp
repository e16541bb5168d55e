/*
 * Reads numbers in E notation by rewriting them in plain notation for Real::Parse.
 * ParseWithExponent splits the text at the E, checks that both sides hold only digits apart from
 * sign and point, and adds the exponent to the point's position. PlainText then writes the digits
 * with the point in its new place. Text without an E goes straight to Real::Parse.
 */
#include "api/exact_text_reading.hpp"

#include <algorithm>
#include <charconv>

namespace decreal::api {

namespace {

// Beyond these the value is far below the smallest magnitude or above the largest.
constexpr long FarPoint = 80;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string PlainText(bool negative, std::string_view digits, long point) {
    const std::size_t first = digits.find_first_not_of('0');
    // Digits that are all zero, or none at all, give "0" without a sign.
    if (first == std::string_view::npos) return "0";
    digits.remove_prefix(first);
    // Dropping leading zeros moves the point with them: "0015" with point 4 becomes "15" with
    // point 2.
    point -= static_cast<long>(first);
    // Keeps the zeros appended below to at most 80, however large the exponent was.
    point = std::clamp(point, -FarPoint, FarPoint);
    std::string text = negative ? "-" : "";
    if (point <= 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-point), '0');
        text += digits;
    } else if (static_cast<std::size_t>(point) >= digits.size()) {
        text += digits;
        text.append(static_cast<std::size_t>(point) - digits.size(), '0');
    } else {
        text += digits.substr(0, static_cast<std::size_t>(point));
        text += '.';
        text += digits.substr(static_cast<std::size_t>(point));
    }
    return text;
}

Result<Real> ParseWithExponent(std::string_view text) {
    const std::size_t e = text.find_first_of("Ee");
    if (e == std::string_view::npos) return Real::Parse(text);
    std::string_view mantissa = text.substr(0, e);
    std::string_view exponent = text.substr(e + 1);
    constexpr std::string_view blanks = " \t\r\n";
    const std::size_t first = mantissa.find_first_not_of(blanks);
    const std::size_t last = exponent.find_last_not_of(blanks);
    // A missing mantissa, as in "E5", or a missing exponent ends here, so mantissa.front() below
    // has a character to read.
    if (first == std::string_view::npos || last == std::string_view::npos) return Result<Real>::Refused();
    mantissa.remove_prefix(first);
    exponent = exponent.substr(0, last + 1);

    const bool negative = mantissa.front() == '-';
    if (mantissa.front() == '+' || negative) mantissa.remove_prefix(1);
    const std::size_t dot = mantissa.find('.');
    std::string digits(mantissa.substr(0, dot));
    // Only the first point is taken out; a second one stays among the digits and fails the digit
    // check, as does a blank before the E.
    if (dot != std::string_view::npos) digits += mantissa.substr(dot + 1);
    const bool plain = !digits.empty() && std::all_of(digits.begin(), digits.end(), IsDigit);

    const bool exponentNegative = !exponent.empty() && exponent.front() == '-';
    if (!exponent.empty() && (exponent.front() == '+' || exponentNegative)) exponent.remove_prefix(1);
    if (!plain || exponent.empty() || !std::all_of(exponent.begin(), exponent.end(), IsDigit)) return Result<Real>::Refused();
    long power = FarPoint * 4;  // when the digits are more than a long holds
    // from_chars leaves power alone when the number is out of range, so the preset value stands.
    // The cap on the next line keeps the later sum with point small.
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), power);
    power = std::min(power, FarPoint * 4);
    if (exponentNegative) power = -power;
    const long point = static_cast<long>(dot == std::string_view::npos ? mantissa.size() : dot);
    // "1.5E-05" has digits 15, point 1 and power -5, so the point lands at -4 and the text is
    // 0.000015.
    return Real::Parse(PlainText(negative, digits, power + point));
}

}  // namespace decreal::api
