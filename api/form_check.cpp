/*
 * Judges stored bytes against the canonical form and names the first rule they break.
 * Real::CheckForm accepts a canonical word at once; anything else is expanded into digits for
 * DecCheckForm, whose verdict Describe can turn into words.
 */
#include "api/form_check.hpp"

#include <algorithm>

#include "api/bridge.hpp"
#include "api/magnitude.hpp"
#include "decimal/bcd_words.hpp"
#include "decimal/fast_switch.hpp"
#include "decimal/stored_word.hpp"

namespace decreal::api {

FormCheck DecCheckForm(const DecReal& x) {
    const Magnitude m = ReadMagnitude(x);
    // The second member is the nibble's place, 1 to 14; the other problems leave it 0.
    if (m.BadDigit != 0) return {FormProblem::BadDigit, m.BadDigit};
    const bool zero = std::all_of(m.Digits.begin(), m.Digits.end(), [](std::uint8_t d) { return d == 0; });
    // Zero has to be settled before the leading digit is looked at: its first digit is 0 too and
    // would pass for unnormalised.
    if (zero) return {x.Bytes[0] == 0x80 ? FormProblem::None : FormProblem::NonCanonicalZero, 0};
    if (m.Digits[0] == 0) return {FormProblem::Unnormalised, 0};
    return {};
}

}  // namespace decreal::api

namespace decreal {

// A canonical word is recognised on the word itself, without reading its digits one by one: the
// loops over columns check every operand.
FormCheck Real::CheckForm() const noexcept {
    if (FastPaths && IsCanonicalWord(LoadWord(bytes_.data()))) return {};
    return api::DecCheckForm(api::ToDec(*this));
}

std::string_view Describe(FormProblem problem) noexcept {
    switch (problem) {
        case FormProblem::None: return "canonical";
        case FormProblem::BadDigit: return "a digit is not decimal: a nibble of bytes 1 to 7 is above 9";
        case FormProblem::Unnormalised: return "not normalised: the first digit of the mantissa is 0";
        case FormProblem::NonCanonicalZero: return "a zero other than the canonical one: a zero mantissa needs byte 0 = 80";
    }
    return "unknown problem";
}

}  // namespace decreal
