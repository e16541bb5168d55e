#pragma once
// A text quoted for a message, cut to a length a message can carry.

#include <string>
#include <string_view>

namespace decreal::records {

inline std::string ShownText(std::string_view text) {
    constexpr std::size_t kShown = 60;
    std::string out;
    out.reserve(kShown + 5);
    out += '\'';
    out.append(text.substr(0, kShown));
    out.append(text.size() > kShown ? "...'" : "'");
    return out;
}

}  // namespace decreal::records
