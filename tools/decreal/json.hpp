#pragma once
// JSON strings as the tool's JSON output writes them.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace decreal::tool {

// Appends `text` as a JSON string: in quotes, with " and \ escaped and every byte outside
// printable ASCII as \u00XX, so that any bytes give valid JSON.
void AppendJsonString(std::string& out, std::string_view text);

inline void AppendJsonString(std::string& out, std::span<const std::uint8_t> text) {
    AppendJsonString(out, std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
}

}  // namespace decreal::tool
