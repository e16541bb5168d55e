#include "functions/arcsine.hpp"

#include "convert/integer.hpp"
#include "decimal/add.hpp"
#include "decimal/compare.hpp"
#include "decimal/constants.hpp"
#include "decimal/divide.hpp"
#include "decimal/multiply.hpp"
#include "decimal/precision_loop.hpp"
#include "decimal/work_form.hpp"
#include "functions/square_root.hpp"

namespace decreal {

namespace {

constexpr DecReal DecMinusOne{{0x3E, 0x90, 0, 0, 0, 0, 0, 0}};

enum class Path : std::uint8_t { Any, SeriesOnly };

Status Arcsine(WorkContext& ctx, const DecReal& x, DecReal& r, Path path);

}  // namespace

void ArcsineSeriesStep(WorkContext& ctx, int i, DecReal& t, const DecReal& s, DecReal& sum) {
    DecReal factor;
    DecFromWord(ctx, static_cast<std::uint16_t>((2 * i + 1) * (2 * i + 1)), factor);
    DecMultiply(ctx, DecLength, s, t, t);
    DecMultiply(ctx, DecLength, factor, t, t);
    DecDivideBySmallInt(ctx, DecLength, (2 * i + 2) * (2 * i + 3), t);
    DecAdd(ctx, t, sum, sum);
}

Status ArcsineComplement(WorkContext& ctx, const DecReal& x, DecReal& r) {
    const bool negative = DecSignBit(x) == 0;
    DecMultiply(ctx, DecLength, x, x, r);
    DecSubtract(ctx, DecOne, r, r);
    DecSqrt(ctx, r, r);
    // The root is at most about 0.7071, so this takes the series path; a root formed from
    // digits that are not BCD must not start another complement.
    Arcsine(ctx, r, r, Path::SeriesOnly);
    if (negative) DecSubtract(ctx, DecPi, r, r);
    return Status::Ok;
}

namespace {

Status Arcsine(WorkContext& ctx, const DecReal& x, DecReal& r, Path path) {
    if (DecCompare(x, DecOne) > 0 || DecCompare(x, DecMinusOne) < 0) return Status::Failed;
    DecReal s;
    DecMultiply(ctx, DecLength, x, x, s);
    DecReal t;
    DecAdd(ctx, s, s, t);
    if (path == Path::Any && DecCompare(t, DecOne) > 0) {
        ArcsineComplement(ctx, x, r);
        DecSubtract(ctx, DecHalfPi, r, r);
        return Status::Ok;
    }
    t = x;
    r = x;
    PrecisionLoop(
        ctx, [&](int i) { ArcsineSeriesStep(ctx, i, t, s, r); }, r.Bytes, 6, DecLength, DecLength);
    return Status::Ok;
}

}  // namespace

Status DecArcsin(WorkContext& ctx, const DecReal& x, DecReal& r) { return Arcsine(ctx, x, r, Path::Any); }

}  // namespace decreal
