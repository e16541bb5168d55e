// The record layouts and their fields on arbitrary bytes: a layout read from any text either is
// refused with a message or covers every byte of its record once, in order; every field of any
// record either decodes, and its text encodes back to the very same bytes, or says why not; and
// any text read as a number either is refused or reads back from its exact text unchanged.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/harness.hpp"
#include "records/field_codec.hpp"
#include "records/json.hpp"
#include "records/layout.hpp"
#include "records/number_text.hpp"

namespace {

using decreal::fuzz::Require;
namespace records = decreal::records;

// Tries the text with and without the rule Cut, the exponent allowed both times. A refusal needs
// only a message; a number read must be canonical and survive the trip through its exact text.
void CheckNumber(std::string_view text) {
    for (const bool cut : {false, true}) {
        const records::NumberRead read = records::ReadNumber(text, records::NumberRules{.Exponent = true, .Cut = cut});
        if (read.Reading != records::NumberReading::Ok) {
            Require(!records::NumberProblem(text, read.Reading).empty(), "a number refused without a message");
            continue;
        }
        Require(read.Value.CheckForm().ok(), "a number read to bytes that are not canonical", std::string(text));
        const records::NumberRead back = records::ReadNumber(read.Value.ToText().view());
        Require(back.Reading == records::NumberReading::Ok && back.Value == read.Value, "the exact text reads back otherwise",
                std::string(text));
    }
}

// Keeps a running offset that each field must start at, so a gap, an overlap or an empty field
// stops the run. Fields of 2 and 8 bytes must start at 0 and 2, with a stride of 10.
void CheckLayout(const records::Layout& layout) {
    std::uint32_t at = 0;
    for (const records::Field& f : layout.Fields) {
        Require(f.Offset == at && f.Type.Size > 0, "the fields do not cover the record once, in order", f.Name);
        at += f.Type.Size;
    }
    Require(at == layout.Stride, "the fields do not end at the stride");
}

void CheckRecord(const records::Layout& layout, std::span<const std::uint8_t> record) {
    std::vector<std::uint8_t> again(record.begin(), record.end());
    for (const records::Field& f : layout.Fields) {
        std::string text;
        std::string error;
        if (!records::DecodeField(f, record, text, error)) {
            Require(!error.empty() && text.empty(), "a field that does not decode without a message, or with a value", f.Name);
            continue;
        }
        // Starts true so that the check below passes only if EncodeField itself clears it.
        bool cut = true;
        Require(records::EncodeField(f, text, again, records::EncodeRules{}, error, cut), "a decoded field does not encode",
                f.Name + ": " + error);
        Require(!cut, "a decoded real cut when encoded", f.Name);
    }
    // A field that did not decode has no text to encode, so its bytes are taken from the record
    // and the comparison below rests on the fields that did.
    for (const records::Field& f : layout.Fields) {
        std::string ignored;
        std::string error;
        if (!records::DecodeField(f, record, ignored, error)) {
            std::copy(record.begin() + f.Offset, record.begin() + f.Offset + f.Type.Size, again.begin() + f.Offset);
        }
    }
    Require(std::equal(again.begin(), again.end(), record.begin()), "decoding and encoding every field changes the record",
            decreal::fuzz::Hex(record));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The first zero byte ends the text, which serves as both number and layout; what follows is
    // record data. Without a zero byte the whole input is text and no record bytes remain.
    const std::size_t split = input.find('\0');
    const std::string_view json = input.substr(0, split);
    const std::string_view rest = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
    CheckNumber(json);
    records::Layout layout;
    std::string error;
    if (!records::ParseLayout(json, layout, error)) {
        Require(!error.empty(), "a layout refused without a message");
        // The refused text still goes through the JSON reader alone, whose result is ignored: only
        // a crash or a sanitizer report counts here.
        records::JsonValue value;
        records::ReadJson(json, value, error);
        return 0;
    }
    // Must come before the records, since CheckRecord uses each offset and size as a range inside
    // one stride.
    CheckLayout(layout);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(rest.data());
    // Takes whole records only, at most 64: with a stride of 10, 25 bytes give records at 0 and 10
    // and the last 5 are left. A stride of zero makes the second bound zero, so the loop does not
    // run.
    for (std::size_t at = 0; at + layout.Stride <= rest.size() && at < 64 * layout.Stride; at += layout.Stride) {
        CheckRecord(layout, std::span(bytes + at, layout.Stride));
    }
    return 0;
}
