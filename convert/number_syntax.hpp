#pragma once
// The form of one complete decimal number, for the strict readings of data and user input
// (TONUM itself reads any text and stops at the first character that does not fit).

#include <string_view>

namespace decreal {

// True when `text` is exactly an optional sign, then digits with at most one point and at
// least one digit: "12", "-0.5", "+.5", "7.". Nothing else, not even a blank, may stand in it.
constexpr bool IsCompleteNumber(std::string_view text) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    bool point = false;
    bool digit = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

}  // namespace decreal
