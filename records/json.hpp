#pragma once
// JSON as the record layouts and the data commands use it: a strict reader of one document
// into a small tree, and strings written so that any bytes give valid JSON.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace decreal::records {

struct JsonMember;

// One JSON value. Numbers are kept as the text they were written in (the reader checks their
// form), so that a caller decides what it accepts: an integer, a range.
struct JsonValue {
    enum class Kind : std::uint8_t { Null, Bool, Number, String, Array, Object };
    Kind Type = Kind::Null;
    bool Boolean = false;
    std::string Text;                 // a String's value (UTF-8), or a Number as written
    std::vector<JsonValue> Items;     // Array
    std::vector<JsonMember> Members;  // Object, in the order written

    // The member named `key`, or nullptr.
    const JsonValue* Find(std::string_view key) const;

    // Defined where the type is complete: clang with libstdc++ 12 refuses the implicit ones,
    // whose pair of a string and a JsonValue it checks while JsonValue is still incomplete.
    JsonValue() = default;
    JsonValue(const JsonValue&) = default;
    JsonValue(JsonValue&&) noexcept = default;
    JsonValue& operator=(const JsonValue&) = default;
    JsonValue& operator=(JsonValue&&) noexcept = default;
    ~JsonValue();
};

// One member of an object.
struct JsonMember {
    std::string Key;
    JsonValue Value;
};

// The deepest nesting of arrays and objects the reader accepts.
inline constexpr int MaxJsonDepth = 32;

// Reads exactly one JSON document (RFC 8259: blanks around it allowed, nothing else after it).
// False, with why and where (line and column) in `error`, for anything else: a trailing comma,
// a repeated key in one object, an unpaired surrogate, a control character in a string, text
// that is not UTF-8, nesting deeper than MaxJsonDepth.
bool ReadJson(std::string_view text, JsonValue& value, std::string& error);

// Appends `text` as a JSON string: in quotes, with " and \ escaped and every byte outside
// printable ASCII as \u00XX, so that any bytes give valid JSON.
void AppendJsonString(std::string& out, std::string_view text);

// Appends UTF-8 `text` as a JSON string that reads back as the same characters: " and \ and
// the control characters escaped, every other character as it stands. `text` must be valid
// UTF-8 (a decoded text field is); bytes of any other text go through AppendJsonString.
void AppendJsonText(std::string& out, std::string_view text);

inline void AppendJsonString(std::string& out, std::span<const std::uint8_t> text) {
    AppendJsonString(out, std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
}

}  // namespace decreal::records
