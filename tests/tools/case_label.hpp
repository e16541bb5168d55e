#pragma once
// ctest names for table cases, made from the case's own text: "7_2pow3pow2" for 2^3^2.

#include <cstddef>
#include <string>
#include <string_view>

namespace decreal::tool::test {

// The case's index (names stay unique), then its text with letters and digits kept, operators
// as short words and anything else as one '_', cut after 40 characters.
inline std::string CaseLabel(std::size_t index, std::string_view text) {
    std::string label = std::to_string(index) + "_";
    for (const char c : text) {
        if (label.size() >= 40) break;
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            label += c;
            continue;
        }
        const char* word = c == '+'   ? "plus"
                           : c == '-' ? "minus"
                           : c == '*' ? "times"
                           : c == '/' ? "over"
                           : c == '^' ? "pow"
                           : c == '%' ? "mod"
                           : c == '=' ? "is"
                           : c == '.' ? "p"
                           : c == '"' ? "q"
                           : c == '#' ? "hash"
                                      : "_";
        if (word[0] == '_' && label.back() == '_') continue;
        label += word;
    }
    return label;
}

}  // namespace decreal::tool::test
