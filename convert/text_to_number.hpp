#pragma once
// Reading decimal text (TONUM).

#include <cstddef>
#include <cstdint>
#include <span>

#include "decimal/dec_real.hpp"
#include "decimal/status.hpp"

namespace decreal {

class StepSink;

// Reads the number at the start of `text`; the text ends at its first zero byte or at the end
// of the span, whichever comes first. Form: white space (blank, tab, line feed, carriage return,
// form feed), one optional sign, digits with at most one point; the first character that does
// not fit ends the number. The first 14 significant digits are kept, the rest cut (never
// rounded) while still counting toward the exponent.
// r is always written: a text without a significant digit gives the canonical zero, and so does
// one below 1E-65; one of 1E63 or more gives the largest magnitude with its sign and raises
// Overflow.
void DecFromText(std::span<const std::uint8_t> text, DecReal& r, Status& status);

// Where DecFromText's reading went: the number begins at Start (after the white space) and ends
// before End, the first character it did not take (text.size() or beyond when it took them all;
// a zero byte never is taken). Digit: a digit was taken, a zero included ("0", "-.0", "00.").
struct NumberReading {
    std::size_t Start = 0;
    std::size_t End = 0;
    bool Digit = false;
};
// DecFromText, telling where the number lay: for the strict readings, which refuse anything but
// a whole number.
NumberReading DecReadNumber(std::span<const std::uint8_t> text, DecReal& r, Status& status);
// The same with every character read told to `sink` (decreal explain), the stored real formed
// byte by byte: the reference the word formed at once is held to.
void DecFromTextSteps(std::span<const std::uint8_t> text, DecReal& r, Status& status, const StepSink& sink);

}  // namespace decreal
