/*
 * Formats a computed value for display according to its type and, on request, adds its stored
 * bytes in hex.
 */
#include "tools/decreal/expression_value.hpp"

#include <decreal/decreal.hpp>

#include <array>
#include <span>

#include "batch/batch.hpp"

namespace decreal::tool {

void AppendValue(std::string& out, const Value& value, bool hex) {
    const auto text = std::span(reinterpret_cast<const std::uint8_t*>(value.Text.data()), value.Text.size());
    // Split by hand so that the order does not depend on the machine: 258 (0x0102) gives 02 01.
    const std::array<std::uint8_t, 2> integer{static_cast<std::uint8_t>(value.Integer & 0xFF),
                                              static_cast<std::uint8_t>(value.Integer >> 8)};
    switch (value.Type) {
        case ValueType::Real: out += value.Real.ToText().view(); break;
        case ValueType::Integer:
            // The same 16 bits read two ways: 65535 when unsigned, -1 when signed.
            out += value.Unsigned ? std::to_string(value.Integer) : std::to_string(static_cast<std::int16_t>(value.Integer));
            break;
        case ValueType::Text: batch::AppendQuoted(out, text); break;
    }
    if (!hex) return;
    out += "  ";
    switch (value.Type) {
        case ValueType::Real: batch::AppendHex(out, value.Real.ToBytes()); break;
        case ValueType::Integer: batch::AppendHex(out, integer); break;
        case ValueType::Text: batch::AppendHex(out, text); break;
    }
}

}  // namespace decreal::tool
