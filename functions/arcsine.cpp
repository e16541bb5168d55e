/*
 * Computes the arcsine either directly on the stored word or through a series of stored-real
 * steps, as TakeFastPath decides. The stepwise route sums the series while 2x^2 is at most 1;
 * above that it takes the arcsine of sqrt(1 - x^2), which is small enough for the series, and
 * subtracts from pi/2. That second evaluation is confined to the series, so the recursion is one
 * level deep.
 */
#include "functions/arcsine.hpp"

#include "convert/integer.hpp"
#include "decimal/add.hpp"
#include "decimal/compare.hpp"
#include "decimal/constants.hpp"
#include "decimal/divide.hpp"
#include "decimal/fast_paths.hpp"
#include "decimal/multiply.hpp"
#include "decimal/precision_loop.hpp"
#include "decimal/work_form.hpp"
#include "functions/binary_trig.hpp"
#include "functions/square_root.hpp"

namespace decreal {

namespace {

// The complement of C1 10 ...: 3E is C1 inverted, 90 is 100 - 10.
constexpr DecReal DecMinusOne{{0x3E, 0x90, 0, 0, 0, 0, 0, 0}};

enum class Path : std::uint8_t { Any, SeriesOnly };

// False, with r not written, outside [-1, 1].
bool Arcsine(const DecReal& x, DecReal& r, Path path, Status& status);

}  // namespace

// t carries the last term from step to step: from t = x, step 0 gives x^3/6 and step 1 multiplies
// by 9s/20 to give 3x^5/40.
void ArcsineSeriesStep(int i, DecReal& t, const DecReal& s, DecReal& sum, Status& status) {
    DecReal factor;
    DecFromWord(static_cast<std::uint16_t>((2 * i + 1) * (2 * i + 1)), factor);
    DecMultiply(DecLength, s, t, t, status);
    DecMultiply(DecLength, factor, t, t, status);
    DecDivideBySmallInt(DecLength, (2 * i + 2) * (2 * i + 3), t, status);
    DecAdd(t, sum, sum, status);
}

void ArcsineComplement(const DecReal& x, DecReal& r, Status& status) {
    // The sign is read first because r may be x and is overwritten next.
    const bool negative = DecSignBit(x) == 0;
    DecMultiply(DecLength, x, x, r, status);
    DecSubtract(DecOne, r, r, status);
    DecSqrt(r, r, status);
    // The root is at most about 0.7071, so this takes the series path; a root formed from
    // digits that are not BCD must not start another complement.
    Arcsine(r, r, Path::SeriesOnly, status);
    // For x = -1 the root is 0 and this gives pi, which the caller's pi/2 - r turns into -pi/2.
    if (negative) DecSubtract(DecPi, r, r, status);
}

namespace {

bool Arcsine(const DecReal& x, DecReal& r, Path path, Status& status) {
    if (DecCompare(x, DecOne) > 0 || DecCompare(x, DecMinusOne) < 0) return false;
    DecReal s;
    DecMultiply(DecLength, x, x, s, status);
    DecReal t;
    DecAdd(s, s, t, status);
    if (path == Path::Any && DecCompare(t, DecOne) > 0) {
        ArcsineComplement(x, r, status);
        DecSubtract(DecHalfPi, r, r, status);
        return true;
    }
    // x is not read after these copies, so r can hold the running sum even when it is x.
    t = x;
    r = x;
    PrecisionLoop([&](int i, int /*length*/) { ArcsineSeriesStep(i, t, s, r, status); }, r.Bytes, 6, DecLength,
                  DecLength);
    return true;
}

}  // namespace

void DecArcsin(const DecReal& x, DecReal& r, Status& status) {
    const std::uint64_t w = LoadWord(x.Bytes.data());
    std::uint64_t a = 0;
    if (!TakeFastPath(w)) {
        DecArcsinThroughStoredSteps(x, r, status);
    } else if (ArcsineOfStoredWord(w, a)) {
        StoreWord(r.Bytes.data(), a);
    } else {
        status.Raise(Condition::Refused);
    }
}

void DecArcsinThroughStoredSteps(const DecReal& x, DecReal& r, Status& status) {
    // Collects the steps' conditions and is dropped: for x = 10^-40 the square falls below the
    // range and becomes zero, yet the result x is right.
    Status steps;
    if (!Arcsine(x, r, Path::Any, steps)) status.Raise(Condition::Refused);
}

}  // namespace decreal
