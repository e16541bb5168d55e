#pragma once
// Comparison, sign change and selection on the stored bytes, without unpacking.

#include <cstdint>

#include "decimal/dec_real.hpp"
#include "decimal/fast_switch.hpp"
#include "decimal/stored_word.hpp"

namespace decreal {

// The order and the selections on words: byte 0 first is the order of the words read most
// significant byte first.
constexpr int CompareWords(std::uint64_t x, std::uint64_t y) { return x < y ? -1 : (x > y ? 1 : 0); }
constexpr std::uint64_t MaxWord(std::uint64_t x, std::uint64_t y) { return x < y ? y : x; }
constexpr std::uint64_t MinWord(std::uint64_t x, std::uint64_t y) { return x < y ? x : y; }

// The words of the sign change and the magnitude, for any bytes (as LoadWord reads them).
constexpr std::uint64_t NegatedWord(std::uint64_t w) {
    if (w == StoredZero) return w;
    // In 16-bit registers the complement of decimal digits is the one the other word paths call,
    // kept out of line once, not a copy of the general form in every caller.
    if (NarrowRegisters && FastWordPaths && DigitsAreDecimal(w)) return NegateDecimalWord(w);
    return NegateStoredWord(w);
}
constexpr std::uint64_t AbsWord(std::uint64_t w) {
    if (FastWordPaths && DigitsAreDecimal(w)) return MagnitudeWord(w);
    return IsNegativeWord(w) ? NegatedWord(w) : w;
}

// -1, 0 or +1 by the unsigned byte order, byte 0 first (the numeric order of canonical reals).
int DecCompare(const DecReal& a, const DecReal& b);

// r = -x; the canonical zero stays itself. r may be x.
void DecNegate(const DecReal& x, DecReal& r);

// r = |x|.
void DecAbs(const DecReal& x, DecReal& r);

// r = x.
void DecCopy(const DecReal& x, DecReal& r);

// r = a if a >= b, else b.
void DecMax(const DecReal& a, const DecReal& b, DecReal& r);

// r = a if a < b, else b.
void DecMin(const DecReal& a, const DecReal& b, DecReal& r);

}  // namespace decreal
