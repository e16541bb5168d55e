/*
 * Takes square roots by repeatedly averaging an estimate with the argument divided by it, from an
 * integer seed through three passes of growing length.
 */
#include "tests/reference/reference.hpp"

namespace decreal::reference {

namespace {

void SquareRootStep(State& s, const Work& y, Work& z) {
    Work quotient{};
    WorkDivide(s, y, z, quotient);
    AddMagnitudes(s, quotient, z, z);
    DivideBySmallInt(s, z, 2);
}

void WorkSquareRoot(State& s, const Work& w, Work& r) {
    const int length = s.WorkLength;
    Work t{};
    for (int k = 0; k < length; ++k) t[k] = w[k];
    // w is read again below, so r must not be the same object.
    for (int k = 0; k < length; ++k) r[k] = 0;
    const int e = Exponent(w);
    int rootExponent = e / 2;
    int v = BcdToBinary(w[1]) * 100 + BcdToBinary(w[2]);
    // An odd exponent is made even by shifting one digit: 2 has e = 1, v = 200, integer root 14
    // and root exponent 1, so the seed is 1.45. For negative e, division toward zero already gives
    // the higher half.
    if (e % 2 != 0) {
        v /= 10;
        if (e >= 0) rootExponent += 1;
    }
    r[0] = static_cast<std::uint8_t>(rootExponent & 0xFF);
    r[1] = BinaryToBcd(IntSquareRoot(static_cast<std::uint16_t>(v)));
    r[2] = 0x50;
    PrecisionLoop(
        s, [&](int) { SquareRootStep(s, t, r); }, r, 3, 4, length);
}

}  // namespace

int DecSqrt(State& s, const Dec& x, Dec& r) {
    const Dec argument = x;
    if (DecSignBit(argument) == 0) return 1;
    if (DecIsZero(argument.data(), DecLength)) {
        MakeDecZero(r);
        return 0;
    }
    s.WorkLength = 9;
    Work w{};
    Work root{};
    Unpack(s, argument, w);
    WorkSquareRoot(s, w, root);
    RoundWork(s, root, s.WorkLength);
    Pack(s, root, r);
    return 0;
}

}  // namespace decreal::reference
