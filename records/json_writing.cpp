/*
 * Appends text to out as a quoted JSON string, in two ways that share AppendEscaped and differ in
 * how they treat bytes from 0x80 up.
 */
#include "records/json.hpp"

namespace decreal::records {

namespace {

constexpr char kHex[] = "0123456789abcdef";

// Appends c escaped when JSON needs it; false when c is to be written as it stands.
bool AppendEscaped(std::string& out, std::uint8_t c) {
    if (c == '"' || c == '\\') {
        out += '\\';
        out += static_cast<char>(c);
        return true;
    }
    if (c < 0x20 || c == 0x7F) {
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 0x0F];
        return true;
    }
    return false;
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char ch : text) {
        const auto c = static_cast<std::uint8_t>(ch);
        if (AppendEscaped(out, c)) continue;
        if (c >= 0x80) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        } else {
            out += ch;
        }
    }
    out += '"';
}

void AppendJsonText(std::string& out, std::string_view text) {
    out += '"';
    for (const char ch : text) {
        if (!AppendEscaped(out, static_cast<std::uint8_t>(ch))) out += ch;
    }
    out += '"';
}

}  // namespace decreal::records
