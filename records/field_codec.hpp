#pragma once
// One field of a record as text, and back: the values a dump writes and a pack reads.
//
//   real       the exact value (Real::ToText: 1.5E-05); read back by ReadNumber with an exponent,
//              or as r: and 16 hex digits, the stored bytes as they stand (r:0000000000000000)
//   intN/uintN decimal, an optional sign
//   bytes:N    2N hex digits, byte 0 first (upper case written, either case read)
//   text:N     UTF-8 of the bytes before the padding (code page 437, or ASCII)
//
// Decoding fails only for a real whose bytes are not canonical, and for a text byte that is not
// ASCII in an :ascii field; the error says what is wrong and shows the bytes in hex.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "records/layout.hpp"
#include "records/number_text.hpp"

namespace decreal::records {

// Appends the value of `field` in `record` (a whole record: at least field.Offset + its size
// bytes) to `out`. False, with why in `error` and `out` as it was, when it does not decode.
bool DecodeField(const Field& field, std::span<const std::uint8_t> record, std::string& out, std::string& error);

struct EncodeRules {
    NumberRules Numbers;  // for real fields
};

// Writes `text` as `field` into `record` (at least field.Offset + its size bytes). False, with
// why in `error` and the record untouched, when `text` is not a value of the field's type:
// an empty text, a number out of an integer's range, a real that ReadNumber refuses, a text
// longer than the field or with a character the code page lacks. `cut` is set when a real was
// read under the rule Cut and lost digits.
bool EncodeField(const Field& field, std::string_view text, std::span<std::uint8_t> record, const EncodeRules& rules,
                 std::string& error, bool& cut);

// A zero byte of a text, as CSV and TSV write it: raw NUL bytes break the tools that read such
// files, and ␀ (U+2400, which code page 437 lacks, so no text decodes to it otherwise) stands
// in for it. EncodeField reads it back as a zero byte, in any form.
inline constexpr std::string_view kZeroByteSign = "\xE2\x90\x80";
// Replaces each zero byte of `text` by kZeroByteSign.
void ShowZeroBytes(std::string& text);

// Appends `bytes` as hex, two upper-case digits a byte.
void AppendHex(std::string& out, std::span<const std::uint8_t> bytes);
// Reads exactly 2 * out.size() hex digits (either case) into `out`; false, `out` untouched, for
// anything else.
bool ReadHex(std::string_view text, std::span<std::uint8_t> out);

}  // namespace decreal::records
