// Text to and from reals in the public interface: TONUM and TOSTR.

#include <algorithm>

#include "api/bridge.hpp"
#include "api/fixed_text.hpp"
#include "api/parse.hpp"
#include "convert/number_to_text.hpp"
#include "convert/text_to_number.hpp"

namespace decreal {

// Text brings no earlier error, hence Error::None; what the Result says depends on the status of
// DecFromText alone.
Result<Real> Real::FromText(std::string_view text) noexcept {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    DecReal r;
    Status status;
    DecFromText(std::span<const std::uint8_t>(bytes, text.size()), r, status);
    return api::Finish(status, r, Error::None);
}

namespace {

constexpr bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Real::Parse in one pass: the number is read where the blanks before it end, and must be all
// there is up to the blanks after it (and, when endsAtZeroByte, a zero byte and anything after).
Result<Real> ParseWhole(std::string_view text, bool endsAtZeroByte) {
    std::size_t first = 0;
    while (first < text.size() && IsSpace(text[first])) ++first;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    DecReal r;
    Status status;
    const NumberReading reading = DecReadNumber(std::span<const std::uint8_t>(bytes + first, text.size() - first), r, status);
    std::size_t end = first + reading.End;
    while (end < text.size() && IsSpace(text[end])) ++end;
    // Start is not 0 after a form feed, which TONUM passes over but a complete number has not.
    const bool whole = reading.Start == 0 && reading.Digit && (end == text.size() || (endsAtZeroByte && text[end] == '\0'));
    if (!whole) return api::RefusedResult();
    return api::Finish(status, r, Error::None);
}

// api::WriteFixedText, in line in both of its callers.
[[gnu::always_inline]] inline bool WriteFixed(const Real& x, int decimals, int width, FixedTextStyle style,
                                              std::span<char> out) noexcept {
    const TextVariant variant = style == FixedTextStyle::LeadingZero ? TextVariant::LeadingZero : TextVariant::NoLeadingZero;
    Status status;
    const std::size_t room = std::min(out.size(), FixedTextCapacity);
    DecToText(api::ToDec(x), decimals, width, std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(out.data()), room), variant,
              status);
    if (!status.Failed()) return true;
    if (!out.empty()) out[0] = '\0';
    return false;
}

}  // namespace

Result<Real> Real::Parse(std::string_view text) noexcept { return ParseWhole(text, false); }

Result<Real> api::ParseToZeroByte(std::string_view text) noexcept { return ParseWhole(text, true); }

Result<FixedText> Real::ToFixedText(int decimals, int width, FixedTextStyle style) const noexcept {
    // Written where the caller's Result lies: no copy of the text and no clearing of its room.
    Result<FixedText> result(Error::None);
    FixedText& t = result.value_;
    if (!WriteFixed(*this, decimals, width, style, t.Chars)) {
        result.error_ = Error::Refused;
        return result;
    }
    // The text and its zero byte are DecTextBytes(decimals, width) bytes.
    t.Size = static_cast<std::size_t>(DecTextBytes(decimals, width) - 1);
    return result;
}

bool api::WriteFixedText(const Real& x, int decimals, int width, FixedTextStyle style, std::span<char> out) noexcept {
    return WriteFixed(x, decimals, width, style, out);
}

}  // namespace decreal
