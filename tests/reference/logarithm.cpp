#include "tests/reference/reference.hpp"

namespace decreal::reference {

namespace {

constexpr Dec kTwoPointThree{0xC1, 0x23, 0, 0, 0, 0, 0, 0};
constexpr Dec kOneThousandth{0xBE, 0x10, 0, 0, 0, 0, 0, 0};

void LogarithmStep(State& s, const Dec& x, Dec& y) {
    const int length = s.WorkLength;
    Dec scratch{};
    ExpCore(s, length, y, scratch);
    DecDivide(s, length, scratch, x, scratch);
    DecSubtract(s, DecOne, scratch, scratch);
    DecAdd(s, scratch, y, y);
    DecMultiply(s, length, scratch, scratch, scratch);
    DecDivideBySmallInt(s, length, 2, scratch);
    DecAdd(s, scratch, y, y);
    s.WorkLength = length;
}

}  // namespace

int DecLn(State& s, const Dec& x, Dec& r) {
    const Dec argument = x;
    if (DecSignBit(argument) == 0 || DecIsZero(argument.data(), DecLength)) return 1;
    Dec c = kTwoPointThree;
    s.WorkLength = DecLength;
    const int final = DecLength;
    Work w{};
    Unpack(s, argument, w);
    Dec n{};
    DecFromInt(s, static_cast<std::int16_t>(Exponent(w)), n);
    DecMultiply(s, 4, c, n, n);
    Dec m{};
    m[0] = 0xC0;
    for (int k = 1; k < DecLength; ++k) m[k] = w[k];
    DecSubtract(s, DecOne, m, m);
    DecAdd(s, m, m, m);
    c = argument;
    DecSubtract(s, n, m, r);
    const Dec first = r;
    PrecisionLoop(
        s, [&](int) { LogarithmStep(s, c, r); }, r, 3, 4, final);

    // The iteration can settle on a wrong value far from 1: check it once at full length and,
    // when it is off, run it again from the first estimate at full length only. A saturated
    // exponential confirms nothing (it equals the largest argument), so it counts as off.
    Dec u{};
    const int saturated = ExpCore(s, DecLength, r, u);
    DecDivide(s, DecLength, u, argument, u);
    DecSubtract(s, DecOne, u, u);
    DecAbs(u, u);
    if (saturated != 0 || DecCompare(u, kOneThousandth) > 0) {
        r = first;
        PrecisionLoop(
            s, [&](int) { LogarithmStep(s, c, r); }, r, 5, final, final);
    }
    return 0;
}

int DecLog(State& s, const Dec& x, Dec& r) {
    const int status = DecLn(s, x, r);
    if (status != 0) return status;
    DecMultiply(s, DecLength, DecLog10E, r, r);
    return 0;
}

}  // namespace decreal::reference
