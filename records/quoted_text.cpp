#include "records/quoted_text.hpp"

#include "records/utf8.hpp"

namespace decreal::records {

std::string QuotedText(std::string_view text, std::size_t shown) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    const std::string_view part = text.substr(0, shown);
    std::string out = "'";
    for (std::size_t pos = 0; pos < part.size();) {
        const std::size_t at = pos;
        char32_t c = 0;
        // A character of UTF-8 is shown as it stands; a control byte, or a byte that starts
        // no character (another encoding, or one cut at the end), as \xHH.
        if (NextCharacter(part, pos, c) && c >= 0x20 && c != 0x7F) {
            out.append(part.substr(at, pos - at));
            continue;
        }
        const auto b = static_cast<unsigned char>(part[at]);
        out += "\\x";
        out += digits[b >> 4];
        out += digits[b & 0xF];
        pos = at + 1;
    }
    out += text.size() > shown ? "...'" : "'";
    return out;
}

}  // namespace decreal::records
