/*
 * Computes the arcsine in decimal arithmetic, by a power series for small arguments and through
 * the complementary angle for large ones. DecArcsin refuses arguments outside -1 to 1 with status
 * 1. When twice the square exceeds 1, ArcsineComplement calls DecArcsin again on the square root
 * of 1 - x², whose own doubled square is below 1, so the recursion goes one level deep.
 */
#include "tests/reference/reference.hpp"

namespace decreal::reference {

namespace {

void ArcsineSeriesStep(State& s, int i, Dec& t, const Dec& square, Dec& sum) {
    Dec factor{};
    DecFromWord(s, static_cast<std::uint16_t>((2 * i + 1) * (2 * i + 1)), factor);
    DecMultiply(s, DecLength, square, t, t);
    DecMultiply(s, DecLength, factor, t, t);
    // Turns one term into the next: with i at 0, x becomes x·x²·1/(2·3), or x³/6.
    DecDivideBySmallInt(s, DecLength, (2 * i + 2) * (2 * i + 3), t);
    DecAdd(s, t, sum, sum);
}

// Leaves the arccosine in r. A clear sign bit means a negative x: for -0.8 the root is 0.6, its
// arcsine 0.6435, and pi minus that 2.4981; the caller's half pi minus 2.4981 gives -0.9273.
void ArcsineComplement(State& s, const Dec& x, Dec& r) {
    DecMultiply(s, DecLength, x, x, r);
    DecSubtract(s, DecOne, r, r);
    DecSqrt(s, r, r);
    DecArcsin(s, r, r);
    if (DecSignBit(x) == 0) DecSubtract(s, DecPi, r, r);
}

}  // namespace

int DecArcsin(State& s, const Dec& x, Dec& r) {
    // The copy is needed because x and r may be the same object, as in the recursive call.
    const Dec argument = x;
    if (DecCompare(argument, DecOne) > 0 || DecCompare(argument, DecMinusOne) < 0) return 1;
    Dec square{};
    Dec t{};
    DecMultiply(s, DecLength, argument, argument, square);
    DecAdd(s, square, square, t);
    if (DecCompare(t, DecOne) > 0) {
        ArcsineComplement(s, argument, r);
        DecSubtract(s, DecHalfPi, r, r);
        return 0;
    }
    t = argument;
    r = argument;
    PrecisionLoop(
        s, [&](int i) { ArcsineSeriesStep(s, i, t, square, r); }, r, 6, DecLength, DecLength);
    return 0;
}

}  // namespace decreal::reference
