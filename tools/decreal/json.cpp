#include "tools/decreal/json.hpp"

namespace decreal::tool {

void AppendJsonString(std::string& out, std::string_view text) {
    constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (const char ch : text) {
        // Unsigned, so that bytes from 0x80 up compare and index as 128 to 255, not as negative
        // numbers.
        const auto c = static_cast<std::uint8_t>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c >= 0x7F) {
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        } else {
            out += ch;
        }
    }
    out += '"';
}

}  // namespace decreal::tool
