#pragma once
// A text quoted for a message.

#include <cstddef>
#include <string>
#include <string_view>

namespace decreal::records {

// `text` in single quotes: cut after `shown` bytes ("...'"), control bytes as \xHH.
std::string QuotedText(std::string_view text, std::size_t shown = 40);

}  // namespace decreal::records
