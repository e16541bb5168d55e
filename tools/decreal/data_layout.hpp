#pragma once
// The record layout a data command reads from the file --layout names.

#include <string>
#include <string_view>

#include "records/layout.hpp"

namespace decreal::tool {

// The layout in the JSON file at `path`; false with why (the file named) in `error`.
bool LoadLayout(std::string_view path, records::Layout& layout, std::string& error);

}  // namespace decreal::tool
