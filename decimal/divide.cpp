/*
 * Divides stored reals by a small integer or by each other, and forms the starting approximation
 * of a reciprocal. Both stored divisions first try a route on whole words; when it declines, the
 * result is still unwritten and the literal route starts from the same operands. For a small
 * integer that route unpacks, divides in binary, normalises and packs.
 */
#include "decimal/divide.hpp"

#include <algorithm>

#include "decimal/add.hpp"
#include "decimal/bcd_bytes.hpp"
#include "decimal/bcd_words.hpp"
#include "decimal/binary_lanes.hpp"
#include "decimal/constants.hpp"
#include "decimal/fast_paths.hpp"
#include "decimal/mantissa_words.hpp"
#include "decimal/multiply.hpp"
#include "decimal/precision_loop.hpp"
#include "decimal/short_lengths.hpp"
#include "decimal/small_divisor.hpp"
#include "decimal/step_observer.hpp"
#include "decimal/stored_word.hpp"
#include "decimal/work_form.hpp"

namespace decreal {

void DivideBySmallInt(int L, WorkReal& w, int d) {
    std::uint8_t* m = w.Mantissa.data();
    if (WorkMantissaIsZero(w, L)) {
        MakeWorkZero(L, w);
        return;
    }
    // A divisor of 600 becomes 6 with the exponent lowered by 2 and the digits untouched; a power
    // of ten ends as 1.
    while (d % 10 == 0) {
        d /= 10;
        if (w.Exponent <= -128) {
            MakeWorkZero(L, w);
            return;
        }
        w.Exponent -= 1;
    }
    if (d == 1) {
        Normalise(w, L);
        return;
    }
    // In binary, on bytes 1..8 (zeros after byte L - 1): a leading quotient pair is zero while
    // the digits before it stay below d; each such position is dropped at a cost of 2 from the
    // exponent. The first L - 1 pairs of the quotient of what remains are the ones kept.
    const BinaryHalves halves = BcdBytesToBinary(m, L);
    std::uint64_t shifted = halves.High * 100'000'000 + halves.Low;
    const std::uint64_t firstPair = static_cast<std::uint64_t>(d) * 100'000'000'000'000;
    // With d up to 655 the value stays below 6.55 x 10^18, so it fits 64 bits, and the quotient
    // stays below 10^16, as the BCD conversion needs. For 1 / 655, 10^15 becomes 10^17 and the
    // exponent goes from 1 to -1.
    while (shifted < firstPair) {
        shifted *= 100;
        w.Exponent -= 2;
        if (w.Exponent < -128) {
            MakeWorkZero(L, w);
            return;
        }
    }
    const std::uint64_t quotient = shifted / static_cast<std::uint64_t>(d);
    const std::uint64_t written = MantissaMask(L - 1).High;
    // Bytes from L to 8 keep their old contents.
    StoreWord(m + 1, (SixteenDigitsToBcd(quotient) & written) | (LoadWord(m + 1) & ~written));
    Normalise(w, L);
}

void DecDivideBySmallInt(int n, int k, DecReal& x, Status& status) {
    const std::uint64_t w = LoadWord(x.Bytes.data());
    std::uint64_t quotient = 0;
    if (k < 1 || k > LargestSmallDivisor || !TakeFastPath(w) || !DivideStoredWordBySmallIntAtLength(n, w, k, quotient)) {
        DecDivideBySmallIntLiteral(n, k, x, status);
        return;
    }
    StoreWord(x.Bytes.data(), quotient);
}

void DecDivideBySmallIntLiteral(int n, int k, DecReal& x, Status& status) {
    if (k < 1 || k > LargestSmallDivisor) {
        status.Raise(Condition::Refused);
        return;
    }
    const int L = n + 1;
    WorkReal area;
    Unpack(L, x, area);
    DivideBySmallInt(L, area, k);
    Pack(L, area, x, status);
}

void ReciprocalSeed(const WorkReal& y, WorkReal& z) {
    z.Exponent = 1 - y.Exponent;
    // y must be normalised and nonzero, so that d is 1000 to 9999. From 1001 up, 10^7 / d has
    // exactly four digits, and a 5 follows them as the middle of the truncated range: d = 2500
    // gives 40 00 50. At 1000 the quotient would need a fifth digit, hence the separate seed and
    // higher exponent.
    const int d = BcdPairToBinary(y.Mantissa[1], y.Mantissa[2]);
    std::uint64_t seed = 0x100005;
    if (d == 1000) {
        z.Exponent = 2 - y.Exponent;
    } else {
        std::uint8_t high = 0;
        std::uint8_t low = 0;
        BinaryToBcdPair(10'000'000 / d, high, low);
        seed = std::uint64_t{high} << 16 | std::uint64_t{low} << 8 | 0x50;
    }
    // Bytes 1..3 as one word, so that the first product reads them without a stall.
    StoreWord(z.Mantissa.data() + 1, seed << 40 | (LoadWord(z.Mantissa.data() + 1) & 0x000000FFFFFFFFFF));
}

void DecDivide(int n, const DecReal& a, const DecReal& b, DecReal& r, Status& status) {
    const std::uint64_t x = LoadWord(a.Bytes.data());
    const std::uint64_t y = LoadWord(b.Bytes.data());
    StoredResult quotient;
    // A zero divisor goes to the literal route before the word division is tried.
    if (!TakeFastPath(x, y) || y == StoredZero || !DivideStoredWordsAtLength(n, x, y, quotient)) {
        DecDivideLiteral(n, a, b, r, status);
        return;
    }
    StoreResult(quotient, r, status);
}

}  // namespace decreal
