#pragma once
// What the text conversions must satisfy on any input. Shared by the property tests and the fuzz
// harnesses of text to number and number to text.

#include <algorithm>
#include <cstdint>
#include <span>

#include "convert/number_to_text.hpp"
#include "convert/text_to_number.hpp"
#include "tests/properties/checked_operations.hpp"
#include "tests/support/status.hpp"

namespace decreal::properties {

// Bytes a harness fills the text area with before the call, to see what was written.
inline constexpr std::uint8_t NotWritten = 0xA5;

// x rounded half away from zero to `decimals` places after the point, exactly, from its digits.
inline DecReal RoundToPlaces(const DecReal& x, int decimals) {
    const Value v = *DecodeCanonical(x);
    if (v.IsZero() || static_cast<std::int64_t>(v.Exponent) + decimals >= 14) return x;
    if (v.Exponent + decimals < 0) return Encode(Value{});
    const auto whole = DecodeCanonical(checks::ExactRound(Value{v.Negative, v.Exponent + decimals, v.Digits}));
    if (whole->IsZero()) return Encode(Value{});
    return Encode(Value{v.Negative, whole->Exponent - decimals, whole->Digits});
}

// What DecFromText reads from `text` must be canonical, saturated exactly when it reports status
// 1, the same whether or not a zero byte follows the span, and the same with the bytes after a
// zero byte inside the span ignored.
inline Violation CheckFromText(std::span<const std::uint8_t> text, std::span<std::uint8_t> scratch) {
    DecReal r = checks::Untouched;
    const Status s = test::Raised(DecFromText, text, r);
    if (!IsCanonical(r)) return "text read as a real that is not canonical";
    if (s.Failed() && !(IsSaturated(r) && s == Status{Condition::Overflow}))
        return "status 1 without the saturated result and overflow";
    if (!s.Failed() && s != Status{}) return "a condition raised with status 0";
    if (scratch.size() < text.size() + 1) return nullptr;
    std::copy(text.begin(), text.end(), scratch.begin());
    scratch[text.size()] = 0;
    DecReal terminated = checks::Untouched;
    if (test::Raised(DecFromText, scratch.first(text.size() + 1), terminated) != s || terminated != r)
        return "a zero byte after the text changes what is read";
    const auto zero = std::find(text.begin(), text.end(), std::uint8_t{0});
    if (zero != text.end()) {
        DecReal front = checks::Untouched;
        const auto length = static_cast<std::size_t>(zero - text.begin());
        if (test::Raised(DecFromText, text.first(length), front) != s || front != r) return "bytes after the zero byte are read";
    }
    return nullptr;
}

// One DecToText call into `out` (filled with NotWritten before it): nothing written outside the
// field's bytes, nothing at all when the field is refused, a well-formed field otherwise, and
// for a canonical x a text that reads back as x rounded to the decimals.
inline Violation CheckToText(const DecReal& x, int decimals, int width, TextVariant variant, Status s,
                             std::span<const std::uint8_t> out) {
    const int lead = variant == TextVariant::LeadingZero ? 1 : 0;
    const std::int64_t bytes = DecTextBytes(decimals, width);
    const bool refused =
        decimals < 0 || std::int64_t{width} - decimals - lead < 0 || bytes > static_cast<std::int64_t>(out.size());
    const std::size_t written = refused ? 0 : static_cast<std::size_t>(bytes);
    if (!std::all_of(out.begin() + static_cast<std::ptrdiff_t>(written), out.end(),
                     [](std::uint8_t b) { return b == NotWritten; }))
        return "bytes written outside the field";
    if (refused) return s == Status{Condition::Refused} ? nullptr : "refused field not reported as refused";
    const auto text = out.first(written);
    if (text.back() != 0) return "field does not end in a zero byte";
    const std::size_t point = written - 2 - static_cast<std::size_t>(decimals);
    if (decimals > 0 && text[point] != '.') return "point not where the decimals put it";
    if (!IsBcd(x)) return nullptr;
    int minus = 0;
    for (std::size_t k = 0; k + 1 < written; ++k) {
        const std::uint8_t c = text[k];
        if (c == '-') ++minus;
        if (!(c == ' ' || c == '-' || (c >= '0' && c <= '9') || (c == '.' && k == point && decimals > 0)))
            return "field holds a character other than blank, sign, digit or point";
    }
    if (minus > 1) return "field holds two minus signs";
    if (!IsCanonical(x)) return nullptr;
    DecReal back = checks::Untouched;
    test::Raised(DecFromText, text, back);
    if (s.Failed()) {
        if (s != Status{Condition::Overflow}) return "a field too small not reported as an overflow";
        return back == Encode(Value{}) ? nullptr : "overflowing field is not the empty layout";
    }
    return back == RoundToPlaces(x, decimals) ? nullptr : "field does not read back as the value rounded to its decimals";
}

// x written with every digit it has, in the smallest field that holds them, reads back as x.
inline Violation RoundTripsThroughText(const DecReal& x, TextVariant variant) {
    const Value v = *DecodeCanonical(x);
    int significant = 14;
    for (std::uint64_t d = v.Digits; significant > 0 && d % 10 == 0 && d != 0; d /= 10) --significant;
    const int decimals = v.IsZero() ? 0 : std::max(0, significant - v.Exponent);
    const int width = decimals + std::max(v.IsZero() ? 1 : v.Exponent, 1);
    std::array<std::uint8_t, 256> out{};
    out.fill(NotWritten);
    if (test::Raised(DecToText, x, decimals, width, out, variant).Failed()) return "a field wide enough for every digit refused";
    return CheckToText(x, decimals, width, variant, Status{}, out);
}

}  // namespace decreal::properties
