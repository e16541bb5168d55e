#pragma once
// Code page 437, the character set of DOS text: bytes 0 to 127 are ASCII, and 128 to 255 the
// accented letters, box drawing and symbols of the IBM PC.

#include <cstdint>

namespace decreal::records {

// The character of byte b.
char32_t FromCodePage437(std::uint8_t b);
// The byte of character c; false where the code page lacks it.
bool ToCodePage437(char32_t c, std::uint8_t& b);

}  // namespace decreal::records
