#include "records/quoted_text.hpp"

namespace decreal::records {

std::string QuotedText(std::string_view text, std::size_t shown) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string out = "'";
    for (const char c : text.substr(0, shown)) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) {
            out += "\\x";
            out += digits[b >> 4];
            out += digits[b & 0xF];
        } else {
            out += c;
        }
    }
    out += text.size() > shown ? "...'" : "'";
    return out;
}

}  // namespace decreal::records
