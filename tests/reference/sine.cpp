/*
 * Computes the sine as the cosine of pi/2 - x: the angle is reduced to a quadrant and quartered, a
 * six-term series gives its cosine, and a multiple-angle formula restores the full angle.
 */
#include "tests/reference/reference.hpp"

namespace decreal::reference {

namespace {

void CosineSeriesStep(State& s, int i, Dec& t, const Dec& square, Dec& z) {
    DecMultiply(s, DecLength, square, t, t);
    DecDivideBySmallInt(s, DecLength, (2 * i + 1) * (2 * i + 2), t);
    DecNegate(t, t);
    DecAdd(s, t, z, z);
}

void CosineCore(State& s, const Dec& y, Dec& z) {
    // DecSin passes one object as both y and z, so y must not be read after this call.
    DecAbs(y, z);
    Dec t{};
    Dec square{};
    DecDivide(s, DecLength, z, DecHalfPi, t);
    DecTrunc(s, t, t);
    DecMultiply(s, DecLength, t, DecHalfPi, square);
    DecSubtract(s, z, square, z);

    square = t;
    DecDivideBySmallInt(s, DecLength, 4, square);
    DecTrunc(s, square, square);
    DecAdd(s, square, square, square);
    DecAdd(s, square, square, square);
    DecSubtract(s, t, square, t);
    std::int16_t q = 0;
    DecToInt(s, t, q);

    // Odd quadrants are mirrored, and 1 and 2 are negated. For an angle of 2, q = 1 and the rest
    // 0.4292 mirrors to 1.1416, whose cosine negated is -0.4161.
    const bool positive = !(q == 1 || q == 2);
    if (q % 2 != 0) DecSubtract(s, DecHalfPi, z, z);
    DecDivideBySmallInt(s, DecLength, 4, z);
    DecMultiply(s, DecLength, z, z, square);
    t = DecOne;
    z = DecOne;
    PrecisionLoop(
        s, [&](int i) { CosineSeriesStep(s, i, t, square, z); }, z, 6, DecLength, DecLength);

    // With c the cosine of the quarter angle, the result is 1 - 8 * c^2 * (1 - c^2); the three
    // doublings below supply the 8.
    DecMultiply(s, DecLength, z, z, square);
    DecSubtract(s, DecOne, square, z);
    DecMultiply(s, DecLength, square, z, z);
    for (int k = 0; k < 3; ++k) DecAdd(s, z, z, z);
    DecSubtract(s, DecOne, z, z);

    DecAbs(z, t);
    if (DecCompare(t, DecOne) > 0) z = DecSignBit(z) != 0 ? DecOne : DecMinusOne;
    if (!positive) DecNegate(z, z);
}

}  // namespace

int DecSin(State& s, const Dec& x, Dec& r) {
    DecSubtract(s, DecHalfPi, x, r);
    CosineCore(s, r, r);
    return 0;
}

}  // namespace decreal::reference
