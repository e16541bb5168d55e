#pragma once
// Record layouts: what each field of a file of fixed-size records holds, read from JSON.
//
//   {"stride": 20, "header": 0, "fields": [
//     {"name": "account", "offset": 0, "type": "int32"},
//     {"name": "balance", "offset": 4, "type": "real"},
//     {"name": "rate", "offset": 12, "type": "real"}]}
//
// stride: the bytes from the start of one record to the next (1 to MaxStride); header: the bytes
// before the first record (default 0). Types: real (8 stored bytes), int8 uint8 int16 uint16
// int32 uint32 (little-endian, as DOS stores them), bytes:N (N bytes, shown in hex), text:N
// (N bytes of code page 437, padded with blanks), with :zero (padded with zero bytes) and
// :ascii (bytes 0 to 127 only) after N, in either order. The bytes no field covers are gaps:
// the layout keeps each as a field of its own, so that a record is rebuilt byte for byte.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace decreal::records {

enum class FieldKind : std::uint8_t { Real, Int8, UInt8, Int16, UInt16, Int32, UInt32, Bytes, Text };

// What a text field's unused end holds.
enum class Padding : std::uint8_t { Blank, Zero };

struct FieldType {
    FieldKind Kind = FieldKind::Real;
    std::uint32_t Size = 8;        // in bytes: fixed by the kind but for bytes:N and text:N
    Padding Pad = Padding::Blank;  // text
    bool Ascii = false;            // text: code page 437 unless set
};

struct Field {
    std::string Name;          // for a gap, "gap@OFFSET" (a name no field can have)
    std::uint32_t Offset = 0;  // from the start of the record
    FieldType Type;
    bool Gap = false;
};

inline constexpr std::uint32_t MaxStride = 1u << 20;
inline constexpr std::uint64_t MaxHeader = std::uint64_t{1} << 48;
// A field's name: a letter or _, then letters, digits and _, at most MaxNameLength in all, so
// that a CSV header, a database column, a JSON key and a Python identifier can all carry it.
inline constexpr std::size_t MaxNameLength = 64;

struct Layout {
    std::uint32_t Stride = 0;
    std::uint64_t Header = 0;
    // Every byte of the record in exactly one field, in the order of their offsets: the named
    // fields and the gaps between them.
    std::vector<Field> Fields;
};

// Whether `name` may name a field.
bool IsFieldName(std::string_view name);

// "real", "int16", "bytes:4", "text:12:zero", ... False, with why in `error`, for anything else.
bool ParseFieldType(std::string_view text, FieldType& type, std::string& error);
// The type as ParseFieldType reads it: "text:12:ascii:zero".
std::string TypeName(const FieldType& type);

// Reads a layout from its JSON. False, with why in `error` (the field named), for JSON that is
// not a layout: a missing or unknown key, a name that is not a field name or appears twice, a
// type that is not one of the above, a field that overlaps another or ends past the record, a
// stride above MaxStride. `layout` is then left as it was.
bool ParseLayout(std::string_view json, Layout& layout, std::string& error);

// The layout of the named fields (gaps are added): the same checks as ParseLayout.
bool MakeLayout(std::uint32_t stride, std::uint64_t header, std::vector<Field> fields, Layout& layout, std::string& error);

// The named fields of `layout`, the gaps left out.
std::vector<const Field*> NamedFields(const Layout& layout);

}  // namespace decreal::records
