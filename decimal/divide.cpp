#include "decimal/divide.hpp"

#include "decimal/add.hpp"
#include "decimal/constants.hpp"
#include "decimal/digits.hpp"
#include "decimal/fast_paths.hpp"
#include "decimal/multiply.hpp"
#include "decimal/precision_loop.hpp"
#include "decimal/short_lengths.hpp"
#include "decimal/work_form.hpp"

namespace decreal {

void DivideBySmallInt(const WorkContext& ctx, WorkReal& w, int d) {
    const int L = ctx.WorkLength;
    std::uint8_t* m = w.Mantissa.data();
    if (WorkMantissaIsZero(w, L)) {
        MakeWorkZero(ctx, w);
        return;
    }
    while (d % 10 == 0) {
        d /= 10;
        if (w.Exponent <= -128) {
            MakeWorkZero(ctx, w);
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
            MakeWorkZero(ctx, w);
            return;
        }
    }
    const std::uint64_t quotient = shifted / static_cast<std::uint64_t>(d);
    const std::uint64_t written = MantissaMask(L - 1).High;
    StoreWord(m + 1, (SixteenDigitsToBcd(quotient) & written) | (LoadWord(m + 1) & ~written));
    Normalise(w, L);
}

Status DecDivideBySmallInt(WorkContext& ctx, int n, int k, DecReal& x) {
    const std::uint64_t w = LoadWord(x.Bytes.data());
    std::uint64_t quotient = 0;
    if (k < 1 || k > 655 || !TakeFastPath(w) || !DivideStoredWordBySmallIntAtLength(n, w, k, quotient)) {
        return DecDivideBySmallIntThroughWorkForm(ctx, n, k, x);
    }
    ctx.WorkLength = n + 1;
    StoreWord(x.Bytes.data(), quotient);
    return Status::Ok;
}

Status DecDivideBySmallIntThroughWorkForm(WorkContext& ctx, int n, int k, DecReal& x) {
    if (k < 1 || k > 655) return Status::Failed;
    OverflowScope scope(ctx);
    ctx.WorkLength = n + 1;
    WorkReal area;
    Unpack(ctx, x, area);
    DivideBySmallInt(ctx, area, k);
    Pack(ctx, area, x);
    return scope.status();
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

void ReciprocalStep(const WorkContext& ctx, int /*i*/, const WorkReal& y, WorkReal& z) {
    WorkReal t;
    WorkMultiply(ctx, y, z, t);
    WorkReal two = WorkTwo;
    SubtractMagnitudes(ctx, two, t, t);
    WorkMultiply(ctx, t, z, z);
}

void WorkDivide(WorkContext& ctx, const WorkReal& x, const WorkReal& y, WorkReal& r) {
    const int L = ctx.WorkLength;
    // The digit-level paths need a normalised divisor; a canonical one already is.
    WorkReal divisor = y;
    Normalise(divisor, L);
    if (WorkMantissaIsZero(divisor, L)) {
        MakeWorkZero(ctx, r);
        return;
    }
    if (BytesAreZero(divisor.Mantissa.data(), 2, L - 1)) {
        const int diff = x.Exponent - divisor.Exponent;
        if (diff < -64) {
            MakeWorkZero(ctx, r);
            return;
        }
        r = x;
        r.Exponent = diff + 2;
        DivideBySmallInt(ctx, r, BcdToBinary(divisor.Mantissa[1]));
        return;
    }
    WorkReal z;
    ReciprocalSeed(divisor, z);
    PrecisionLoop(
        ctx, [&](int i) { ReciprocalStep(ctx, i, divisor, z); }, z.Mantissa, 3, 4, L);
    WorkMultiply(ctx, x, z, r);
}

Status DecDivide(WorkContext& ctx, int n, const DecReal& a, const DecReal& b, DecReal& r) {
    const std::uint64_t x = LoadWord(a.Bytes.data());
    const std::uint64_t y = LoadWord(b.Bytes.data());
    StoredResult quotient;
    if (!TakeFastPath(x, y) || y == StoredZero || !DivideStoredWordsAtLength(n, x, y, quotient)) {
        return DecDivideThroughWorkForm(ctx, n, a, b, r);
    }
    ctx.WorkLength = n + 1;
    return StoreResult(ctx, quotient, r);
}

Status DecDivideThroughWorkForm(WorkContext& ctx, int n, const DecReal& a, const DecReal& b, DecReal& r) {
    if (DecIsZero(b.Bytes.data(), n)) return Status::Failed;
    ctx.WorkLength = n + 1;
    WorkReal wb;
    Unpack(ctx, b, wb);
    const std::uint8_t signB = ctx.WorkSign;
    // A divisor whose digits are all zero is a zero, whatever its exponent byte says.
    if (WorkMantissaIsZero(wb, ctx.WorkLength)) return Status::Failed;
    if (DecIsZero(a)) {
        MakeDecZero(r);
        return Status::Ok;
    }
    OverflowScope scope(ctx);
    WorkReal wa;
    Unpack(ctx, a, wa);
    const std::uint8_t signA = ctx.WorkSign;
    ctx.WorkSign = signA == signB ? 1 : SignNegative;
    WorkDivide(ctx, wa, wb, wa);
    RoundWork(wa, ctx.WorkLength);
    Pack(ctx, wa, r);
    return scope.status();
}

}  // namespace decreal
