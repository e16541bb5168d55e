/*
 * Cuts a stored real to its integer part or rounds it half away from zero. Both entry points go
 * through ByWord, which works on the 64-bit word when TakeFastWordPath accepts it and otherwise on
 * the unpacked form. Literal rounding adds one half to the magnitude, then reuses the literal
 * truncation.
 */
#include "convert/truncate.hpp"

#include "convert/stored_truncate.hpp"
#include "decimal/add.hpp"
#include "decimal/bcd_bytes.hpp"
#include "decimal/bcd_words.hpp"
#include "decimal/fast_paths.hpp"
#include "decimal/work_form.hpp"

namespace decreal {

namespace {

// r = OnWord(x) for a canonical x where the word paths are built, else Literal(x, r, status).
template <std::uint64_t (*OnWord)(std::uint64_t), void (*Literal)(const DecReal&, DecReal&, Status&)>
void ByWord(const DecReal& x, DecReal& r, Status& status) {
    const std::uint64_t w = LoadWord(x.Bytes.data());
    if (!TakeFastWordPath(w)) {
        Literal(x, r, status);
        return;
    }
    StoreWord(r.Bytes.data(), OnWord(w));
}

}  // namespace

void DecTrunc(const DecReal& x, DecReal& r, Status& status) { ByWord<TruncStoredWord, DecTruncLiteral>(x, r, status); }

void DecRoundToInteger(const DecReal& x, DecReal& r, Status& status) { ByWord<RoundStoredWord, DecRoundLiteral>(x, r, status); }

void DecTruncLiteral(const DecReal& x, DecReal& r, Status& status) {
    WorkReal w;
    Unpack(DecLength, x, w);
    const int e = w.Exponent;
    if (e <= 0) {
        MakeDecZero(r);
        return;
    }
    if (e >= 14) {
        r = x;
        return;
    }
    // Digits lie two to a byte from byte 1, and e of them stand before the point. With e = 3, byte
    // 2 keeps only its high nibble; with e = 4, byte 3 is cleared whole.
    const int kept = e / 2 + 1;  // the byte holding digit e + 1
    if ((e & 1) != 0) {
        w.Mantissa[kept] &= 0xF0;
    } else {
        w.Mantissa[kept] = 0;
    }
    FillBytes(w.Mantissa.data() + kept + 1, DecLength - 1 - kept, 0);
    Pack(DecLength, w, r, status);
}

void DecRoundLiteral(const DecReal& x, DecReal& r, Status& status) {
    constexpr int L = GuardedLength;
    WorkReal half;
    half.Exponent = 0;
    half.Mantissa[1] = 0x50;
    WorkReal w;
    Unpack(L, x, w);
    // The sum ignores signs and w keeps its own, so -2.5 becomes -3.0 here and truncates to -3.
    AddMagnitudes(L, w, half, w);
    DecReal sum;
    Pack(L, w, sum, status);
    DecTruncLiteral(sum, r, status);
}

}  // namespace decreal
