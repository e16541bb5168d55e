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

void ReciprocalStep(int L, const WorkReal& y, WorkReal& z) {
    WorkReal t;
    WorkMultiply(L, y, z, t);
    WorkReal two = WorkTwo;
    SubtractMagnitudes(L, two, t, t);
    WorkMultiply(L, t, z, z);
}

void DecDivide(int n, const DecReal& a, const DecReal& b, DecReal& r, Status& status) {
    const std::uint64_t x = LoadWord(a.Bytes.data());
    const std::uint64_t y = LoadWord(b.Bytes.data());
    StoredResult quotient;
    if (!TakeFastPath(x, y) || y == StoredZero || !DivideStoredWordsAtLength(n, x, y, quotient)) {
        DecDivideLiteral(n, a, b, r, status);
        return;
    }
    StoreResult(quotient, r, status);
}

namespace {

// WorkDivide, each step told to `sink`.
template <typename Sink>
int DivideOf(int L, const WorkReal& x, const WorkReal& y, WorkReal& r, const Sink& sink) {
    // The digit-level paths need a normalised divisor; a canonical one already is.
    WorkReal divisor = y;
    Normalise(divisor, L);
    if (WorkMantissaIsZero(divisor, L)) {
        MakeWorkZero(L, r);
        return L;
    }
    if (BytesAreZero(divisor.Mantissa.data(), 2, L - 1)) {
        const int diff = x.Exponent - divisor.Exponent;
        if (diff < -64) {
            MakeWorkZero(L, r);
            return L;
        }
        r = x;
        r.Exponent = diff + 2;
        DivideBySmallInt(L, r, BcdToBinary(divisor.Mantissa[1]));
        if constexpr (Observes<Sink>) sink(WorkStep("by one digit", -1, L, r));
        return L;
    }
    WorkReal z;
    ReciprocalSeed(divisor, z);
    const int last = std::max(L, 4);
    if constexpr (Observes<Sink>) sink(WorkStep("reciprocal seed", -1, last, z));
    PrecisionLoop(
        [&](int i, int length) {
            ReciprocalStep(length, divisor, z);
            if constexpr (Observes<Sink>) sink(WorkStep("reciprocal step", i, length, z));
        },
        z.Mantissa, 3, 4, last);
    WorkMultiply(last, x, z, r);
    if constexpr (Observes<Sink>) sink(WorkStep("dividend times reciprocal", -1, last, r));
    return last;
}

// DecDivide through the working form, each step told to `sink`.
template <typename Sink>
void DivideLiteral(int n, const DecReal& a, const DecReal& b, DecReal& r, Status& status, const Sink& sink) {
    if (DecIsZero(b.Bytes.data(), n)) {
        status.Raise(Condition::Refused);
        return;
    }
    const int L = n + 1;
    WorkReal wb;
    Unpack(L, b, wb);
    // A divisor whose digits are all zero is a zero, whatever its exponent byte says; a canonical
    // one is not, although its digits kept at a shorter length may read as zero: a zero dividend
    // over it gives zero.
    const bool divisorIsZero = WorkMantissaIsZero(wb, L) && !IsCanonicalWord(LoadWord(b.Bytes.data()));
    if (DecIsZero(a) && !divisorIsZero) {
        MakeDecZero(r);
        return;
    }
    if (WorkMantissaIsZero(wb, L)) {
        status.Raise(Condition::Refused);
        return;
    }
    WorkReal wa;
    Unpack(L, a, wa);
    const std::uint8_t sign = wa.Sign == wb.Sign ? SignNonNegative : SignNegative;
    // The library's own runs call WorkDivide, whose body is the one the unobserved steps make.
    int length = 0;
    if constexpr (Observes<Sink>) {
        length = DivideOf(L, wa, wb, wa, sink);
    } else {
        length = WorkDivide(L, wa, wb, wa);
    }
    RoundWork(wa, length);
    if constexpr (Observes<Sink>) sink(WorkStep("rounded", -1, length, wa));
    wa.Sign = sign;
    Pack(length, wa, r, status);
}

}  // namespace

int WorkDivide(int L, const WorkReal& x, const WorkReal& y, WorkReal& r) { return DivideOf(L, x, y, r, NoSteps{}); }

void DecDivideLiteral(int n, const DecReal& a, const DecReal& b, DecReal& r, Status& status) {
    DivideLiteral(n, a, b, r, status, NoSteps{});
}

void DecDivideSteps(int n, const DecReal& a, const DecReal& b, DecReal& r, Status& status, const StepSink& sink) {
    DivideLiteral(n, a, b, r, status, sink);
}

}  // namespace decreal
