/*
 * Compares, negates and selects stored reals as single words, byte 0 most significant. Negatives
 * are stored complemented, so one unsigned comparison orders both signs: -1 is 3E 90 ..., below
 * zero's 80 00 ... and 1's C1 10 .... Operands are loaded before the result is stored, so r may be
 * an operand.
 */
#include "decimal/compare.hpp"

#include "decimal/bcd_words.hpp"
#include "decimal/fast_paths.hpp"
#include "decimal/work_form.hpp"

namespace decreal {

int DecCompare(const DecReal& a, const DecReal& b) {
    // Byte 0 first is the order of the words read most significant byte first.
    const std::uint64_t x = LoadWord(a.Bytes.data());
    const std::uint64_t y = LoadWord(b.Bytes.data());
    return x < y ? -1 : (x > y ? 1 : 0);
}

void DecNegate(const DecReal& x, DecReal& r) {
    constexpr std::uint64_t zero = 0x8000000000000000;
    const std::uint64_t w = LoadWord(x.Bytes.data());
    // Complementing zero would give 7F 00 ..., a second zero that compares below the canonical
    // one.
    if (w == zero) {
        r = x;
    } else {
        StoreWord(r.Bytes.data(), FastPaths && DigitsAreDecimal(w) ? NegateDecimalWord(w) : NegateStoredWord(w));
    }
}

void DecAbs(const DecReal& x, DecReal& r) {
    const std::uint64_t w = LoadWord(x.Bytes.data());
    if (FastPaths && DigitsAreDecimal(w)) {
        StoreWord(r.Bytes.data(), MagnitudeWord(w));
        return;
    }
    // A set sign bit means non-negative, so only negatives reach DecNegate.
    if (DecSignBit(x) != 0) {
        r = x;
        return;
    }
    DecNegate(x, r);
}

void DecCopy(const DecReal& x, DecReal& r) {
    r = x;
}

// On the words, so that the choice needs no branch.
void DecMax(const DecReal& a, const DecReal& b, DecReal& r) {
    const std::uint64_t x = LoadWord(a.Bytes.data());
    const std::uint64_t y = LoadWord(b.Bytes.data());
    // On a tie both words are identical, so either serves.
    StoreWord(r.Bytes.data(), x < y ? y : x);
}

void DecMin(const DecReal& a, const DecReal& b, DecReal& r) {
    const std::uint64_t x = LoadWord(a.Bytes.data());
    const std::uint64_t y = LoadWord(b.Bytes.data());
    StoreWord(r.Bytes.data(), x < y ? x : y);
}

}  // namespace decreal
