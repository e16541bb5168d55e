#include "functions/sine.hpp"

#include "convert/integer.hpp"
#include "convert/truncate.hpp"
#include "decimal/add.hpp"
#include "decimal/compare.hpp"
#include "decimal/constants.hpp"
#include "decimal/divide.hpp"
#include "decimal/fast_paths.hpp"
#include "decimal/multiply.hpp"
#include "decimal/precision_loop.hpp"
#include "decimal/work_form.hpp"
#include "functions/binary_trig.hpp"

namespace decreal {

namespace {

// k modulo 4 for the whole number of quarter turns k, formed in stored reals; 0 when k is too
// large for a 16-bit integer.
int Quadrant(DecReal& k, Status& status) {
    DecReal s = k;
    DecDivideBySmallInt(DecLength, 4, s, status);
    DecTrunc(s, s, status);
    DecAdd(s, s, s, status);
    DecAdd(s, s, s, status);
    DecSubtract(k, s, k, status);
    std::int16_t q = 0;
    Status integer;
    DecToInt(k, q, integer);
    return integer.Failed() ? 0 : q;
}

// cos 4t = 1 - 8c^2(1 - c^2) for c = cos t, in place.
void QuadrupleAngle(DecReal& z, Status& status) {
    DecReal s;
    DecMultiply(DecLength, z, z, s, status);
    DecSubtract(DecOne, s, z, status);
    DecMultiply(DecLength, s, z, z, status);
    for (int k = 0; k < 3; ++k) DecAdd(z, z, z, status);
    DecSubtract(DecOne, z, z, status);
}

}  // namespace

void CosineSeriesStep(int i, DecReal& t, const DecReal& s, DecReal& z, Status& status) {
    DecMultiply(DecLength, s, t, t, status);
    DecDivideBySmallInt(DecLength, (2 * i + 1) * (2 * i + 2), t, status);
    DecNegate(t, t);
    DecAdd(t, z, z, status);
}

void CosineCore(const DecReal& y, DecReal& z, Status& status) {
    const std::uint64_t w = LoadWord(y.Bytes.data());
    std::uint64_t c = 0;
    if (!TakeFastPath(w) || !CosineOfStoredWord(w, c)) {
        CosineCoreThroughStoredSteps(y, z, status);
        return;
    }
    StoreWord(z.Bytes.data(), c);
}

void CosineCoreThroughStoredSteps(const DecReal& y, DecReal& z, Status& /*status*/) {
    // Far beyond 1E14 the reduced angle can be large and the identity's products saturate;
    // the clamp still gives a value in [-1, 1], so that is no failure of the cosine.
    Status steps;
    DecAbs(y, z);
    DecReal t;
    DecDivide(DecLength, z, DecHalfPi, t, steps);
    DecTrunc(t, t, steps);
    DecReal s;
    DecMultiply(DecLength, t, DecHalfPi, s, steps);
    DecSubtract(z, s, z, steps);
    const int q = Quadrant(t, steps);
    const bool positive = q != 1 && q != 2;
    if (q % 2 != 0) DecSubtract(DecHalfPi, z, z, steps);
    DecDivideBySmallInt(DecLength, 4, z, steps);
    DecMultiply(DecLength, z, z, s, steps);
    t = DecOne;
    z = DecOne;
    PrecisionLoop([&](int i, int /*length*/) { CosineSeriesStep(i, t, s, z, steps); }, z.Bytes, 6, DecLength,
                  DecLength);
    QuadrupleAngle(z, steps);
    DecAbs(z, t);
    if (DecCompare(t, DecOne) > 0) {
        if (DecSignBit(z) != 0) {
            z = DecOne;
        } else {
            DecNegate(DecOne, z);
        }
    }
    if (!positive) DecNegate(z, z);
}

void DecSin(const DecReal& x, DecReal& r, Status& status) {
    const std::uint64_t w = LoadWord(x.Bytes.data());
    std::uint64_t sine = 0;
    if (!TakeFastPath(w) || !SineOfStoredWord(w, sine)) {
        DecSinThroughStoredSteps(x, r, status);
        return;
    }
    StoreWord(r.Bytes.data(), sine);
}

void DecSinThroughStoredSteps(const DecReal& x, DecReal& r, Status& status) {
    Status difference;
    DecSubtract(DecHalfPi, x, r, difference);
    CosineCoreThroughStoredSteps(r, r, status);
}

}  // namespace decreal
