/*
 * Orders, negates and selects stored reals by loading their eight bytes as one word with byte 0 on
 * top, so one unsigned comparison ranks sign, exponent and digits together and nothing is
 * unpacked.
 */
#include "decimal/compare.hpp"

#include "decimal/bcd_words.hpp"
#include "decimal/fast_paths.hpp"
#include "decimal/work_form.hpp"

namespace decreal {

int DecCompare(const DecReal& a, const DecReal& b) { return CompareWords(LoadWord(a.Bytes.data()), LoadWord(b.Bytes.data())); }

void DecNegate(const DecReal& x, DecReal& r) { StoreWord(r.Bytes.data(), NegatedWord(LoadWord(x.Bytes.data()))); }

void DecAbs(const DecReal& x, DecReal& r) { StoreWord(r.Bytes.data(), AbsWord(LoadWord(x.Bytes.data()))); }

void DecCopy(const DecReal& x, DecReal& r) { r = x; }

// On the words, so that the choice needs no branch.
void DecMax(const DecReal& a, const DecReal& b, DecReal& r) {
    // Both operands are read before the store, so r may be the same object as a or b.
    const std::uint64_t x = LoadWord(a.Bytes.data());
    const std::uint64_t y = LoadWord(b.Bytes.data());
    StoreWord(r.Bytes.data(), MaxWord(x, y));
}

void DecMin(const DecReal& a, const DecReal& b, DecReal& r) {
    const std::uint64_t x = LoadWord(a.Bytes.data());
    const std::uint64_t y = LoadWord(b.Bytes.data());
    StoreWord(r.Bytes.data(), MinWord(x, y));
}

}  // namespace decreal
