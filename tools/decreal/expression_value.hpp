#pragma once
// The values an expression computes, typed as the host types them, and how the tool shows them.

#include <cstdint>
#include <string>

#include <decreal/decreal.hpp>

namespace decreal::tool {

enum class ValueType : std::uint8_t { Real, Integer, Text };

struct Value {
    ValueType Type = ValueType::Real;
    decreal::Real Real{};
    std::uint16_t Integer = 0;  // the host's 16 bits
    bool Unsigned = false;      // shown as 0..65535 (a word's conversion) rather than signed
    std::string Text;
};

// Appends the value exactly: a real's every significant digit ("1.4142135623731", "1E-64"), an
// integer in decimal, a text in double quotes with \", \\ and \xHH escapes. With `hex`, two
// blanks and the stored bytes follow: a real's 8 bytes, an integer's 2 (low byte first), a
// text's bytes.
void AppendValue(std::string& out, const Value& value, bool hex);

}  // namespace decreal::tool
