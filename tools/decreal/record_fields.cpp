/*
 * Reads counts and NAME:OFFSET arguments, accepting a text only when the whole of it fits the
 * form.
 */
#include "tools/decreal/record_fields.hpp"

#include <charconv>

#include "records/layout.hpp"
#include "tools/decreal/command_line.hpp"

namespace decreal::tool {

std::optional<std::uint64_t> ParseCount(std::string_view text) {
    int base = 10;
    // 0x10 gives 16; a bare 0x is too short for this branch and is refused below, where decimal
    // reading stops at the x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // A sign, a space, trailing characters or a value past 64 bits gives nullopt.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool ParseField(std::string_view text, RecordField& field, std::string& error) {
    // The last colon divides the text: price:0x10 gives price and 16. On failure field stays
    // untouched.
    const std::size_t colon = text.rfind(':');
    const std::string_view name = text.substr(0, colon == std::string_view::npos ? 0 : colon);
    const bool named = records::IsFieldName(name);
    const std::optional<std::uint64_t> offset =
        colon == std::string_view::npos ? std::nullopt : ParseCount(text.substr(colon + 1));
    if (!named || !offset) {
        error =
            "--field takes NAME:OFFSET (a name of letters, digits and _, not starting with a digit, at most 64; "
            "the offset in the record, decimal or 0x hex), not " +
            Quoted(text);
        return false;
    }
    field.Name = std::string(name);
    field.Offset = *offset;
    return true;
}

}  // namespace decreal::tool
