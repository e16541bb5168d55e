#pragma once
// Writing a real as fixed-point text (TOSTR and its no-leading-zero sibling).

#include <cstdint>
#include <span>

#include "decimal/dec_real.hpp"
#include "decimal/status.hpp"

namespace decreal {

class StepSink;

enum class TextVariant : std::uint8_t {
    NoLeadingZero = 0,  // a number below 1 shows a blank units position: "  .50"
    LeadingZero = 1,    // a number below 1 shows "0" before the point: "  0.50"
};

// Bytes that DecToText writes for a field, its zero byte included: width + 3 with decimals,
// width + 2 without.
constexpr std::int64_t DecTextBytes(int decimals, int width) { return static_cast<std::int64_t>(width) + (decimals > 0 ? 3 : 2); }

// Writes x with `decimals` digits after the point, right-aligned in `width` digit positions
// (width - decimals of them before the point, one more for a minus sign), rounded half away
// from zero on the magnitude, followed by a zero byte. A value that rounds to zero has no minus
// sign; places beyond the 14 stored digits show "0".
// Refused with nothing written: decimals < 0; width < decimals + 1 in the leading-zero variant
// (no units position for its "0"), width < decimals in the other; or
// DecTextBytes(decimals, width) > out.size(). Overflow with the empty layout written (blanks,
// units character, point, zeros): the rounded value has more integer digits than the field.
// Nothing outside out[0, DecTextBytes) is ever written.
void DecToText(const DecReal& x, int decimals, int width, std::span<std::uint8_t> out, TextVariant variant, Status& status);

// The same with every value's digits from its working form: the reference the word-level digits
// of canonical values are held to.
void DecToTextLiteral(const DecReal& x, int decimals, int width, std::span<std::uint8_t> out, TextVariant variant,
                      Status& status);
// DecToTextLiteral, then every character it wrote told to `sink` (decreal explain).
void DecToTextSteps(const DecReal& x, int decimals, int width, std::span<std::uint8_t> out, TextVariant variant, Status& status,
                    const StepSink& sink);

}  // namespace decreal
