/*
 * Turns a JSON description of a record into a Layout whose fields, in order of offset, cover the
 * record without overlap. ParseLayout reads the JSON, checks its keys and numbers and has
 * ReadField build each Field. MakeLayout then checks names, bounds and overlap and adds gap fields
 * for the bytes that no field covers; it can also be called with fields made in code. A check that
 * fails writes its reason to error and returns false, and the caller's layout is replaced only at
 * the end.
 */
#include "records/layout.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "records/json.hpp"
#include "records/quoted_text.hpp"

namespace decreal::records {

namespace {

// A type name whose size is fixed; ParseFieldType searches the table by Name and TypeName by Kind,
// so both depend on the same row.
struct FixedKind {
    std::string_view Name;
    FieldKind Kind;
    std::uint32_t Size;
};
constexpr std::array<FixedKind, 7> kFixed{{{"real", FieldKind::Real, 8},
                                           {"int8", FieldKind::Int8, 1},
                                           {"uint8", FieldKind::UInt8, 1},
                                           {"int16", FieldKind::Int16, 2},
                                           {"uint16", FieldKind::UInt16, 2},
                                           {"int32", FieldKind::Int32, 4},
                                           {"uint32", FieldKind::UInt32, 4}}};

std::optional<std::uint64_t> Decimal(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars takes no sign here, and a value over 64 bits sets ec. The whole text must be used
    // up, so '1.0' and '1e3' are refused although JSON allows them as numbers.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (text.size() > 1 && text[0] == '0') return std::nullopt;
    return value;
}

// A JSON number that is a whole number from 0 to `most`.
bool Count(const JsonValue* value, std::string_view what, std::uint64_t least, std::uint64_t most, std::uint64_t& out,
           std::string& error) {
    std::optional<std::uint64_t> n;
    // n stays empty for a missing member, a value of another kind and a number that Decimal
    // refuses, so one test covers them together with the range.
    if (value != nullptr && value->Type == JsonValue::Kind::Number) n = Decimal(value->Text);
    if (!n || *n < least || *n > most) {
        error = std::string(what) + " is a whole number from " + std::to_string(least) + " to " + std::to_string(most) +
                (value != nullptr && value->Type == JsonValue::Kind::Number ? ", not " + value->Text : "");
        return false;
    }
    out = *n;
    return true;
}

// Refuses the first key that is not in keys, so a misspelt 'ofset' is reported instead of ignored.
bool OnlyKeys(const JsonValue& object, std::initializer_list<std::string_view> keys, std::string_view what, std::string& error) {
    for (const auto& member : object.Members) {
        if (std::find(keys.begin(), keys.end(), member.Key) != keys.end()) continue;
        std::string known;
        for (const std::string_view k : keys) known += (known.empty() ? "" : ", ") + std::string(k);
        error = std::string(what) + " has a key " + QuotedText(member.Key) + ": the keys are " + known;
        return false;
    }
    return true;
}

bool ReadField(const JsonValue& item, std::size_t index, std::uint32_t stride, Field& field, std::string& error) {
    const std::string where = "field " + std::to_string(index + 1);
    if (item.Type != JsonValue::Kind::Object) {
        error = where + " is not an object {\"name\": ..., \"offset\": ..., \"type\": ...}";
        return false;
    }
    if (!OnlyKeys(item, {"name", "offset", "type"}, where, error)) return false;
    const JsonValue* name = item.Find("name");
    if (name == nullptr || name->Type != JsonValue::Kind::String || !IsFieldName(name->Text)) {
        error = where + ": \"name\" is a letter or _, then letters, digits and _, at most " + std::to_string(MaxNameLength) +
                (name != nullptr && name->Type == JsonValue::Kind::String ? ", not " + QuotedText(name->Text) : std::string());
        return false;
    }
    field.Name = name->Text;
    const std::string named = where + " ('" + field.Name + "')";
    std::uint64_t offset = 0;
    // An offset equal to stride passes here; MakeLayout refuses it, since no byte is left for the
    // field.
    if (!Count(item.Find("offset"), named + ": \"offset\"", 0, stride, offset, error)) return false;
    field.Offset = static_cast<std::uint32_t>(offset);
    const JsonValue* type = item.Find("type");
    if (type == nullptr || type->Type != JsonValue::Kind::String) {
        error = named + ": \"type\" is a text such as \"real\", \"int16\" or \"text:10\"";
        return false;
    }
    if (!ParseFieldType(type->Text, field.Type, error)) {
        error = named + ": " + error;
        return false;
    }
    return true;
}

}  // namespace

bool IsFieldName(std::string_view name) {
    if (name.empty() || name.size() > MaxNameLength) return false;
    for (std::size_t k = 0; k < name.size(); ++k) {
        const char c = name[k];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        // A digit is allowed from the second character on, so 'a1' passes and '1a' does not. An
        // '@' is refused, which keeps names read from JSON apart from gap names such as 'gap@8'.
        if (!letter && !(k > 0 && c >= '0' && c <= '9')) return false;
    }
    return true;
}

bool ParseFieldType(std::string_view text, FieldType& type, std::string& error) {
    for (const FixedKind& k : kFixed) {
        if (text == k.Name) {
            type = FieldType{k.Kind, k.Size, Padding::Blank, false};
            return true;
        }
    }
    const auto bad = [&] {
        error = "the type is real, int8, uint8, int16, uint16, int32, uint32, bytes:N or text:N (with :zero, :ascii), not " +
                QuotedText(text);
        return false;
    };
    const std::size_t colon = text.find(':');
    const std::string_view kind = text.substr(0, colon);
    // kind is the text before the first colon. 'real:8' stops here, because a fixed type takes no
    // size.
    if (colon == std::string_view::npos || (kind != "bytes" && kind != "text")) return bad();
    std::string_view rest = text.substr(colon + 1);
    const std::size_t next = rest.find(':');
    const std::optional<std::uint64_t> size = Decimal(rest.substr(0, next));
    if (!size || *size == 0 || *size > MaxStride) {
        error = "the size in " + QuotedText(text) + " is a whole number from 1 to " + std::to_string(MaxStride);
        return false;
    }
    FieldType t{kind == "bytes" ? FieldKind::Bytes : FieldKind::Text, static_cast<std::uint32_t>(*size), Padding::Blank, false};
    bool padded = false;
    // Before each round rest is empty or starts with a colon. 'text:10:ascii:zero' gives the words
    // ascii and zero; 'text:10:' leaves an empty word, which matches nothing and is refused.
    for (rest = next == std::string_view::npos ? std::string_view() : rest.substr(next); !rest.empty();) {
        rest.remove_prefix(1);  // the colon
        const std::size_t end = rest.find(':');
        const std::string_view word = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
        // Each option counts once: a second ascii, or a second padding word even if it repeats the
        // first, falls through to bad().
        if (t.Kind == FieldKind::Text && word == "ascii" && !t.Ascii) {
            t.Ascii = true;
        } else if (t.Kind == FieldKind::Text && (word == "zero" || word == "blank") && !padded) {
            padded = true;
            t.Pad = word == "zero" ? Padding::Zero : Padding::Blank;
        } else {
            return bad();
        }
    }
    type = t;
    return true;
}

// Writes a form that ParseFieldType reads. Blank padding is the default and is not written, so
// 'text:10:blank' comes back as 'text:10'.
std::string TypeName(const FieldType& type) {
    for (const FixedKind& k : kFixed) {
        if (k.Kind == type.Kind) return std::string(k.Name);
    }
    std::string name = (type.Kind == FieldKind::Bytes ? "bytes:" : "text:") + std::to_string(type.Size);
    if (type.Ascii) name += ":ascii";
    if (type.Kind == FieldKind::Text && type.Pad == Padding::Zero) name += ":zero";
    return name;
}

bool MakeLayout(std::uint32_t stride, std::uint64_t header, std::vector<Field> fields, Layout& layout, std::string& error) {
    if (stride == 0 || stride > MaxStride) {
        error = "the stride is a whole number from 1 to " + std::to_string(MaxStride);
        return false;
    }
    if (header > MaxHeader) {
        error = "the header is at most " + std::to_string(MaxHeader) + " bytes";
        return false;
    }
    // Sorting puts equal names side by side. The views point into the strings of fields, so this
    // check must be finished before fields is sorted and its strings move.
    std::vector<std::string_view> names;
    names.reserve(fields.size());
    for (const Field& f : fields) names.push_back(f.Name);
    std::sort(names.begin(), names.end());
    if (const auto twice = std::adjacent_find(names.begin(), names.end()); twice != names.end()) {
        error = "two fields are named '" + std::string(*twice) + "'";
        return false;
    }
    std::stable_sort(fields.begin(), fields.end(), [](const Field& a, const Field& b) { return a.Offset < b.Offset; });
    Layout made{stride, header, {}};
    std::uint32_t at = 0;  // the end of the fields so far
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const Field& f = fields[k];
        // The first test keeps the subtraction from wrapping below zero, and subtracting instead
        // of adding avoids overflow. With stride 10, a 4-byte field at offset 8 has 2 bytes left
        // and is refused.
        if (f.Offset > stride || stride - f.Offset < f.Type.Size) {
            error = "field '" + f.Name + "' (" + TypeName(f.Type) + " at offset " + std::to_string(f.Offset) +
                    ") ends past the record of " + std::to_string(stride) + " bytes";
            return false;
        }
        if (f.Offset < at) {
            // k is at least 1 here, since at is still 0 for the first field and no offset is below
            // that.
            const Field& before = fields[k - 1];
            error = "fields '" + before.Name + "' (" + TypeName(before.Type) + " at offset " + std::to_string(before.Offset) +
                    ") and '" + f.Name + "' (" + TypeName(f.Type) + " at offset " + std::to_string(f.Offset) + ") overlap";
            return false;
        }
        // With stride 16, a real at 0 and an int16 at 12, at is 8 when the int16 comes up, so
        // gap@8 gets 4 bytes; after the loop at is 14 and gap@14 gets the last 2.
        if (f.Offset > at) {
            made.Fields.push_back(
                Field{"gap@" + std::to_string(at), at, FieldType{FieldKind::Bytes, f.Offset - at, Padding::Blank, false}, true});
        }
        made.Fields.push_back(f);
        // Overrides a flag set by the caller: Gap marks the fields made here and no others.
        made.Fields.back().Gap = false;
        at = f.Offset + f.Type.Size;
    }
    // An empty list of fields gives one gap over the whole record.
    if (at < stride)
        made.Fields.push_back(
            Field{"gap@" + std::to_string(at), at, FieldType{FieldKind::Bytes, stride - at, Padding::Blank, false}, true});
    layout = std::move(made);
    return true;
}

bool ParseLayout(std::string_view json, Layout& layout, std::string& error) {
    JsonValue root;
    if (!ReadJson(json, root, error)) {
        error = "the layout is not JSON: " + error;
        return false;
    }
    if (root.Type != JsonValue::Kind::Object) {
        error = "a layout is an object {\"stride\": ..., \"header\": ..., \"fields\": [...]}";
        return false;
    }
    if (!OnlyKeys(root, {"stride", "header", "fields"}, "the layout", error)) return false;
    std::uint64_t stride = 0;
    std::uint64_t header = 0;
    if (!Count(root.Find("stride"), "\"stride\"", 1, MaxStride, stride, error)) return false;
    // The header may be left out and then stays 0, but one that is present must be valid.
    if (root.Find("header") != nullptr && !Count(root.Find("header"), "\"header\"", 0, MaxHeader, header, error)) return false;
    const JsonValue* list = root.Find("fields");
    if (list == nullptr || list->Type != JsonValue::Kind::Array || list->Items.empty()) {
        error = "\"fields\" is a list of at least one field";
        return false;
    }
    std::vector<Field> fields(list->Items.size());
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (!ReadField(list->Items[k], k, static_cast<std::uint32_t>(stride), fields[k], error)) return false;
    }
    return MakeLayout(static_cast<std::uint32_t>(stride), header, std::move(fields), layout, error);
}

// The pointers lead into layout.Fields, so they hold only while the layout lives and its Fields
// are not changed. Their order is that of Fields.
std::vector<const Field*> NamedFields(const Layout& layout) {
    std::vector<const Field*> named;
    for (const Field& f : layout.Fields) {
        if (!f.Gap) named.push_back(&f);
    }
    return named;
}

}  // namespace decreal::records
