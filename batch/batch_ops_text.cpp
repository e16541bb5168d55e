// The text operations that `decreal batch` runs.

#include <algorithm>
#include <array>

#include "batch/batch.hpp"
#include "batch/batch_outcome.hpp"
#include "convert/number_to_text.hpp"
#include "convert/text_to_number.hpp"

namespace decreal::batch {

namespace {

// The formatting buffer of the host link: room for 255 characters and the zero byte.
constexpr std::size_t TextBufferBytes = 256;
constexpr std::uint8_t NotWritten = 0xFF;

Outcome ToNumber(Session&, std::span<const Arg> a) {
    DecReal r;
    Status status;
    DecFromText(a[0].Text, r, status);
    return RealOutcome(status, r);
}

// RESULT is the text up to its zero byte, or - when nothing was written.
Outcome ToText(Session& s, std::span<const Arg> a) {
    Outcome o;
    o.Status = Condition::Refused;
    const std::int32_t variant = a[3].Integer;
    if (variant != 0 && variant != 1) return o;
    const std::span<std::uint8_t> buffer(s.TextResult.data(), TextBufferBytes);
    std::fill(buffer.begin(), buffer.end(), NotWritten);
    o.Status = Status{};
    DecToText(a[0].Real, a[1].Integer, a[2].Integer, buffer, variant == 1 ? TextVariant::LeadingZero : TextVariant::NoLeadingZero,
              o.Status);
    const auto end = std::find(buffer.begin(), buffer.end(), std::uint8_t{0});
    if (end == buffer.end()) return o;
    o.Kind = ResultKind::Text;
    o.Text = std::span<const std::uint8_t>(buffer.begin(), end);
    return o;
}

constexpr ArgKind R = ArgKind::Real;
constexpr ArgKind I = ArgKind::Integer;
constexpr ArgKind T = ArgKind::Text;

constexpr std::array Operations{
    Operation{"tonum", {T}, 1, ToNumber},
    Operation{"totext", {R, I, I, I}, 4, ToText},
};

}  // namespace

std::span<const Operation> TextOperations() { return Operations; }

}  // namespace decreal::batch
