#pragma once
// UTF-8, read strictly (no overlong forms, no surrogates, nothing above U+10FFFF) and written.

#include <cstddef>
#include <string>
#include <string_view>

namespace decreal::records {

// The character at text[pos], pos moved past it; false (pos unmoved) where text holds no
// well-formed character there.
bool NextCharacter(std::string_view text, std::size_t& pos, char32_t& c);

// Appends c, a scalar value (not a surrogate, at most U+10FFFF).
void AppendUtf8(std::string& out, char32_t c);

}  // namespace decreal::records
