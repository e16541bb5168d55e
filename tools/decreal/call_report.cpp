/*
 * Formats an Outcome as the text or the JSON that the command prints. Both reports first pass it
 * through Delivered, which reduces the two modes to one Shown: stack mode takes the type and bytes
 * the host recorded, direct mode takes the bytes found written and infers their type from the row
 * and the result code. They then share the same helpers, so a value reads alike in both formats.
 * Nothing is printed here; each report is returned as a string.
 */
#include "tools/decreal/call_report.hpp"

#include <array>
#include <cstdio>
#include <optional>
#include <span>

#include <decreal/decreal.hpp>

#include "batch/batch.hpp"
#include "tools/decreal/json.hpp"
#include "tools/decreal/library_session.hpp"

namespace decreal::tool::call {

namespace {

// What a host knows a direct-mode request delivered: its row's result type, or on failure the
// type of the default result for that failure.
std::optional<platform::ValueType> DirectResultType(const Invocation& call, std::uint16_t code) {
    using host::AdapterKind;
    using platform::ValueType;
    const host::FunctionEntry* row = Row(call);
    // Without a row, or after an unknown request, nothing says how to read the bytes, so no type
    // is given.
    if (row == nullptr || code == 0xFFFF) return std::nullopt;
    // The same row can deliver different types depending on the result code. A row in the default
    // case delivers a Real with code 0, but an Integer with code 15.
    switch (row->Adapter) {
        case AdapterKind::RealCompare: return ValueType::Integer;
        case AdapterKind::RealToInteger: return code == 0 ? ValueType::Integer : ValueType::Empty;
        case AdapterKind::RealToText: return ValueType::Text;
        case AdapterKind::RealToCharacter: return code == 15 ? ValueType::Empty : ValueType::Text;
        default: return code == 0 ? ValueType::Real : ValueType::Integer;
    }
}

// The result as the report shows it: its type and bytes.
struct Shown {
    // Tells "nothing was delivered" apart from a delivered Empty, which has a type and two value
    // bytes of its own.
    bool Present = false;
    platform::ValueType Type = platform::ValueType::Empty;
    std::vector<std::uint8_t> Bytes;
};

Shown Delivered(const Invocation& call, const Outcome& out) {
    using platform::ValueType;
    Shown r;
    if (IsDirect(call)) {
        const auto type = DirectResultType(call, out.Returned.Code);
        // A direct request that changed no byte of the result slot counts as having delivered
        // nothing.
        if (!type || out.Written.empty()) return r;
        r = {true, *type, out.Written};
        return r;
    }
    const auto& d = out.Delivered;
    if (!d.Present) return r;
    r.Present = true;
    r.Type = static_cast<ValueType>(d.Type);
    // Reals and texts lie in the copied bytes; every other type is carried by the value field,
    // shown low byte first, so 0x0102 becomes 02 01.
    if (r.Type == ValueType::Real || r.Type == ValueType::Text) {
        r.Bytes.assign(d.Bytes.begin(), d.Bytes.begin() + d.Copied);
    } else {
        r.Bytes = {static_cast<std::uint8_t>(d.Value & 0xFF), static_cast<std::uint8_t>(d.Value >> 8)};
    }
    return r;
}

// The type may be a cast from a raw byte the library supplied, so a value outside the enumeration
// can arrive and falls through to "Unknown".
const char* TypeName(platform::ValueType type) {
    switch (type) {
        case platform::ValueType::Real: return "Real";
        case platform::ValueType::Integer: return "Integer";
        case platform::ValueType::Text: return "Text";
        case platform::ValueType::Empty: return "Empty";
        case platform::ValueType::Word: return "Word";
        case platform::ValueType::Reference: return "Reference";
    }
    return "Unknown";
}

// The exact value of a stored real as the calculator writes it, or nothing for bytes with a
// nibble above 9.
std::optional<std::string> ValueText(std::span<const std::uint8_t> bytes) {
    // first<RealSize>() needs at least that many bytes, and a real of any other length has no
    // value to show.
    if (bytes.size() != RealSize) return std::nullopt;
    const decreal::ExactText text = Real::FromBytes(bytes.first<RealSize>()).ToText();
    if (text.view() == "?") return std::nullopt;
    return std::string(text.view());
}

// Reads the low byte first: FE FF is 0xFFFE, which is -2. Fewer than two bytes give 0.
std::int16_t Signed(std::span<const std::uint8_t> bytes) {
    return static_cast<std::int16_t>(bytes.size() >= 2 ? bytes[0] | (bytes[1] << 8) : 0);
}

// In direct mode the written bytes include the terminating zero, which is dropped from the
// readable text but stays in the hex. At most one zero is removed. The span points into r.Bytes,
// so r must outlive it.
std::span<const std::uint8_t> TextPart(const Shown& r, bool direct) {
    std::span<const std::uint8_t> bytes = r.Bytes;
    if (direct && !bytes.empty() && bytes.back() == 0) bytes = bytes.first(bytes.size() - 1);
    return bytes;
}

const char* ServiceName(std::uint16_t si) {
    switch (si) {
        case 2: return "ReturnResult";
        case 3: return "ReleaseArguments";
        case 4: return "LocateArgument";
        case 6: return "ArgumentWord";
        default: return "unknown";
    }
}

}  // namespace

// Puts the object together by hand in a fixed field order. Services are listed whether or not
// --trace was given. The raw hex accompanies every result, so the bytes remain visible even when
// "value" is null.
std::string JsonReport(const Invocation& call, const Outcome& out) {
    const bool direct = IsDirect(call);
    const Shown r = Delivered(call, out);
    const std::string_view codeName = ResultCodeName(out.Returned.Code);
    std::string s = "{\"code\": " + std::to_string(out.Returned.Code) + ", \"code_name\": ";
    if (codeName.empty()) {
        s += "null";
    } else {
        AppendJsonString(s, codeName);
    }
    s += ", \"carry\": ";
    s += out.Returned.Carry ? "true" : "false";
    s += ", \"result\": ";
    if (!r.Present) {
        s += "null";
    } else {
        s += "{\"type\": \"";
        s += TypeName(r.Type);
        s += "\", \"hex\": \"";
        batch::AppendHex(s, r.Bytes);
        s += '"';
        if (r.Type == platform::ValueType::Real) {
            s += ", \"value\": ";
            if (const auto value = ValueText(r.Bytes)) {
                AppendJsonString(s, *value);
            } else {
                s += "null";
            }
        } else if (r.Type == platform::ValueType::Integer) {
            s += ", \"value\": " + std::to_string(Signed(r.Bytes));
        } else if (r.Type == platform::ValueType::Text) {
            s += ", \"text\": ";
            AppendJsonString(s, TextPart(r, direct));
        }
        s += '}';
    }
    s += ", \"services\": [";
    for (std::size_t k = 0; k < out.Services.size(); ++k) {
        const auto& c = out.Services[k];
        if (k > 0) s += ", ";
        s += "{\"si\": " + std::to_string(c.In.SI) + ", \"in\": {\"ax\": " + std::to_string(c.In.AX) +
             ", \"bx\": " + std::to_string(c.In.BX) + ", \"cx\": " + std::to_string(c.In.CX) +
             ", \"dx\": " + std::to_string(c.In.DX) + "}, \"out\": {\"bx\": " + std::to_string(c.Out.BX) + "}}";
    }
    s += ']';
    // Can hold bytes while "result" is null: for an odd code beyond the table the type is unknown,
    // but what was written is still shown.
    if (direct) {
        s += ", \"written\": \"";
        batch::AppendHex(s, out.Written);
        s += '"';
    }
    // Present only when the runner counted, which the emulated machine does for --program.
    if (out.Instructions) s += ", \"instructions\": " + std::to_string(*out.Instructions);
    s += "}\n";
    return s;
}

std::string TextReport(const Invocation& call, const Outcome& out) {
    const bool direct = IsDirect(call);
    std::string text;
    if (call.Trace) {
        for (const auto& c : out.Services) {
            // With 16-bit registers the longest line takes 81 characters, so the buffer does not
            // cut it.
            std::array<char, 128> line{};
            std::snprintf(line.data(), line.size(), "service %u %-16s in: ax=%04X bx=%04X cx=%04X dx=%04X  out: bx=%04X\n",
                          c.In.SI, ServiceName(c.In.SI), c.In.AX, c.In.BX, c.In.CX, c.In.DX, c.Out.BX);
            text += line.data();
        }
    }
    const Shown r = Delivered(call, out);
    text += "result: ";
    if (!r.Present) {
        text += "none";
    } else {
        text += TypeName(r.Type);
        text += ' ';
        batch::AppendHex(text, r.Bytes);
        if (r.Type == platform::ValueType::Real) {
            // The value is missing when the bytes hold a nibble above 9 or are not exactly the
            // length of a real.
            text += " = " + ValueText(r.Bytes).value_or("(not a canonical number)");
        } else if (r.Type == platform::ValueType::Integer) {
            text += " = " + std::to_string(Signed(r.Bytes));
        } else if (r.Type == platform::ValueType::Text) {
            text += " = ";
            batch::AppendQuoted(text, TextPart(r, direct));
        }
    }
    text += '\n';
    if (direct) {
        std::string written;
        batch::AppendHex(written, out.Written);
        text += "written: " + (written.empty() ? std::string("nothing") : written) + "\n";
    }
    const std::string_view codeName = ResultCodeName(out.Returned.Code);
    // The space is added only when the code has a name, so an unnamed code leaves no trailing
    // blank.
    text += "code: " + std::to_string(out.Returned.Code) + (codeName.empty() ? "" : " ") + std::string(codeName) + "\n";
    text += std::string("carry: ") + (out.Returned.Carry ? "set" : "clear") + "\n";
    return text;
}

}  // namespace decreal::tool::call
