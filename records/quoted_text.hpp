#pragma once
// A text quoted for a message.

#include <cstddef>
#include <string>
#include <string_view>

namespace decreal::records {

// `text` in single quotes: cut after `shown` bytes ("...'"), control bytes and bytes that are
// not UTF-8 as \xHH, so that a message shows the user's text and never garbles a terminal.
std::string QuotedText(std::string_view text, std::size_t shown = 40);

}  // namespace decreal::records
