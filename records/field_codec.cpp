/*
 * Turns the bytes of one field into text and text back into bytes, with the field's kind choosing
 * the way. DecodeField and EncodeField cut the field's bytes out of the record and hand them to a
 * helper for reals, integers, hex bytes or text, which returns false and fills error when it
 * refuses. The helpers finish their checks before they append or write, so a refusal leaves the
 * caller's text or record as it was. No state is kept between calls.
 */
#include "records/field_codec.hpp"

#include <decreal/decreal.hpp>

#include <algorithm>
#include <charconv>

#include "records/code_page_437.hpp"
#include "records/quoted_text.hpp"
#include "records/utf8.hpp"

namespace decreal::records {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
// The character kZeroByteSign spells.
constexpr char32_t kZeroByteSignCharacter = 0x2400;

int HexDigit(char c) {
    return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

struct IntegerRange {
    std::int64_t Least;
    std::int64_t Most;
    bool Signed;
};

IntegerRange RangeOf(FieldKind kind) {
    switch (kind) {
        case FieldKind::Int8: return {-128, 127, true};
        case FieldKind::UInt8: return {0, 255, false};
        case FieldKind::Int16: return {-32768, 32767, true};
        case FieldKind::UInt16: return {0, 65535, false};
        case FieldKind::Int32: return {-2147483648LL, 2147483647LL, true};
        // UInt32 lands here, as would a kind that is not an integer, so DecodeField and
        // EncodeField send reals, bytes and text elsewhere before a range is asked for.
        default: return {0, 4294967295LL, false};
    }
}

// The little-endian integer of `size` bytes, sign-extended for a signed kind.
std::int64_t ReadInteger(std::span<const std::uint8_t> bytes, bool isSigned) {
    std::uint64_t u = 0;
    // From the last byte, the most significant, down to byte 0: 34 12 gives 0x12, then 0x1234,
    // which is 4660.
    for (std::size_t k = bytes.size(); k-- > 0;) u = u << 8 | bytes[k];
    const unsigned bits = static_cast<unsigned>(bytes.size() * 8);
    // A set top bit means a negative number, so 2^bits is taken away: FE FF reads as 65534, and
    // 65534 - 65536 is -2.
    if (isSigned && (u >> (bits - 1)) != 0) return static_cast<std::int64_t>(u) - (std::int64_t{1} << bits);
    return static_cast<std::int64_t>(u);
}

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool DecodeReal(std::span<const std::uint8_t> bytes, std::string& out, std::string& error) {
    const Real x = Real::FromBytes(bytes.first<RealSize>());
    const FormCheck form = x.CheckForm();
    if (form.ok()) {
        out += x.ToText().view();
        return true;
    }
    error.clear();
    AppendHex(error, bytes);
    error += " is not canonical: ";
    error += Describe(form.Problem);
    if (form.Problem == FormProblem::BadDigit) error += " (digit " + std::to_string(form.Digit) + ")";
    return false;
}

// Strips the padding from the end, then maps each remaining byte to one character. Padding bytes
// inside the text stay, a field of nothing but padding gives an empty text, and blanks that ended
// the original text cannot be told from blank padding.
bool DecodeText(const FieldType& type, std::span<const std::uint8_t> bytes, std::string& out, std::string& error) {
    const std::uint8_t pad = type.Pad == Padding::Zero ? 0 : ' ';
    std::size_t size = bytes.size();
    while (size > 0 && bytes[size - 1] == pad) --size;
    if (type.Ascii) {
        const auto high = std::find_if(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size),
                                       [](std::uint8_t b) { return b >= 0x80; });
        if (high != bytes.begin() + static_cast<std::ptrdiff_t>(size)) {
            error.clear();
            AppendHex(error, bytes);
            error += " holds byte " + std::string{kHexDigits[*high >> 4], kHexDigits[*high & 15]} + " (at " +
                     std::to_string(high - bytes.begin()) + "), which is not ASCII";
            return false;
        }
    }
    for (std::size_t k = 0; k < size; ++k) AppendUtf8(out, FromCodePage437(bytes[k]));
    return true;
}

bool EncodeInteger(const FieldType& type, std::string_view text, std::span<std::uint8_t> bytes, std::string& error) {
    const IntegerRange range = RangeOf(type.Kind);
    std::string_view digits = Trimmed(text);
    // from_chars takes a '-' but no '+', so one plus is dropped here. '+-5' keeps its plus and is
    // refused, and so is a lone '+'.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    const bool whole = !digits.empty() && end == digits.data() + digits.size();
    if (!whole || ec != std::errc() || value < range.Least || value > range.Most) {
        error = QuotedText(text) + " is not a whole number from " + std::to_string(range.Least) + " to " +
                std::to_string(range.Most) + " (" + TypeName(type) + ")";
        return false;
    }
    // Low byte first, as ReadInteger expects. For -2 in an int16 the two lowest bytes are FE FF;
    // the higher ones can be dropped because the range check has shown that they carry nothing
    // more.
    auto u = static_cast<std::uint64_t>(value);
    for (std::uint8_t& b : bytes) {
        b = static_cast<std::uint8_t>(u & 0xFF);
        u >>= 8;
    }
    return true;
}

bool EncodeReal(std::string_view text, std::span<std::uint8_t> bytes, const EncodeRules& rules, std::string& error, bool& cut) {
    const std::string_view value = Trimmed(text);
    // The r: form goes around ReadNumber and its rules: the 16 digits become the field's bytes
    // with no check of their form.
    if (value.starts_with("r:") || value.starts_with("R:")) {
        if (ReadHex(value.substr(2), bytes)) return true;
        error = QuotedText(text) + " is not r: and 16 hex digits (the stored bytes, byte 0 first)";
        return false;
    }
    const NumberRead read = ReadNumber(text, rules.Numbers);
    if (read.Reading != NumberReading::Ok) {
        error = NumberProblem(text, read.Reading, rules.Numbers);
        return false;
    }
    cut = read.Cut;
    std::copy(read.Value.ToBytes().begin(), read.Value.ToBytes().end(), bytes.begin());
    return true;
}

// Upper-case hex, filled with zeros to four digits: 0xE9 gives 'E9' and then 'U+00E9'.
std::string CharacterName(char32_t c) {
    char hex[8];
    const auto r = std::to_chars(hex, hex + sizeof hex, static_cast<std::uint32_t>(c), 16);
    std::string digits(hex, r.ptr);
    for (char& h : digits) h = static_cast<char>(h >= 'a' ? h - 'a' + 'A' : h);
    return "U+" + std::string(digits.size() < 4 ? 4 - digits.size() : 0, '0') + digits;
}

// Checked to the end before the first byte is written, so that a refused text leaves the record
// as it was.
bool EncodeText(const FieldType& type, std::string_view text, std::span<std::uint8_t> bytes, std::string& error) {
    // Counts characters, not UTF-8 bytes, because each character takes one byte of the field: an é
    // is two bytes in text and one here.
    std::size_t used = 0;
    for (std::size_t pos = 0; pos < text.size(); ++used) {
        char32_t c = 0;
        std::uint8_t b = 0;
        if (!NextCharacter(text, pos, c)) {
            error = "the text is not UTF-8 (at byte " + std::to_string(pos) + ")";
            return false;
        }
        // Tested before the code page, which lacks this character and would refuse it; a zero byte
        // is also allowed in an ASCII field.
        if (c == kZeroByteSignCharacter) {
            b = 0;
        } else if (!ToCodePage437(c, b) || (type.Ascii && b >= 0x80)) {
            error = QuotedText(text) + " holds " + CharacterName(c) + ", which " +
                    (type.Ascii ? "is not ASCII" : "code page 437 does not have");
            return false;
        }
        // This character would need a byte beyond the last one. In a field of 5 bytes the sixth
        // character stops here, while five pass.
        if (used == bytes.size()) {
            error = QuotedText(text) + " is longer than the field's " + std::to_string(bytes.size()) + " bytes";
            return false;
        }
    }
    // The second pass repeats the decoding and stores the bytes; the first has shown that each
    // character converts and that k stays inside the field.
    std::size_t k = 0;
    for (std::size_t pos = 0; pos < text.size(); ++k) {
        char32_t c = 0;
        NextCharacter(text, pos, c);
        if (c == kZeroByteSignCharacter) {
            bytes[k] = 0;
        } else {
            ToCodePage437(c, bytes[k]);
        }
    }
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(k), bytes.end(),
              type.Pad == Padding::Zero ? std::uint8_t{0} : std::uint8_t{' '});
    return true;
}

}  // namespace

void ShowZeroBytes(std::string& text) {
    // The search goes on behind the inserted sign: a zero at index 2 becomes three bytes, and the
    // next search starts at 5.
    for (std::size_t at = text.find('\0'); at != std::string::npos; at = text.find('\0', at + kZeroByteSign.size()))
        text.replace(at, 1, kZeroByteSign);
}

void AppendHex(std::string& out, std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t b : bytes) {
        out += kHexDigits[b >> 4];
        out += kHexDigits[b & 15];
    }
}

bool ReadHex(std::string_view text, std::span<std::uint8_t> out) {
    // Length and digits are both checked before the loop writes, which keeps out untouched on
    // failure. Blanks count as wrong characters, so EncodeField trims first.
    if (text.size() != 2 * out.size() || !std::all_of(text.begin(), text.end(), [](char c) { return HexDigit(c) >= 0; }))
        return false;
    for (std::size_t k = 0; k < out.size(); ++k)
        out[k] = static_cast<std::uint8_t>(HexDigit(text[2 * k]) << 4 | HexDigit(text[2 * k + 1]));
    return true;
}

bool DecodeField(const Field& field, std::span<const std::uint8_t> record, std::string& out, std::string& error) {
    const std::span<const std::uint8_t> bytes = record.subspan(field.Offset, field.Type.Size);
    switch (field.Type.Kind) {
        case FieldKind::Real: return DecodeReal(bytes, out, error);
        case FieldKind::Bytes: AppendHex(out, bytes); return true;
        case FieldKind::Text: return DecodeText(field.Type, bytes, out, error);
        default: {
            char digits[24];
            const auto r = std::to_chars(digits, digits + sizeof digits, ReadInteger(bytes, RangeOf(field.Type.Kind).Signed));
            out.append(digits, r.ptr);
            return true;
        }
    }
}

bool EncodeField(const Field& field, std::string_view text, std::span<std::uint8_t> record, const EncodeRules& rules,
                 std::string& error, bool& cut) {
    // Cleared for every kind, so the caller does not see a value left by an earlier field;
    // EncodeReal is the one helper that sets it.
    cut = false;
    const std::span<std::uint8_t> bytes = record.subspan(field.Offset, field.Type.Size);
    switch (field.Type.Kind) {
        case FieldKind::Real: return EncodeReal(text, bytes, rules, error, cut);
        case FieldKind::Bytes:
            if (ReadHex(Trimmed(text), bytes)) return true;
            error =
                QuotedText(text) + " is not " + std::to_string(2 * bytes.size()) + " hex digits (" + TypeName(field.Type) + ")";
            return false;
        case FieldKind::Text: return EncodeText(field.Type, text, bytes, error);
        default: return EncodeInteger(field.Type, text, bytes, error);
    }
}

}  // namespace decreal::records
