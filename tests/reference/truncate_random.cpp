/*
 * Drops or rounds away the fraction of a stored real, and generates random reals from 0 up to but
 * not including 1. Rounding is built on truncation: one half is added to the magnitude first, so
 * 2.5 gives 3 and -2.5 gives -3. Truncation leaves the working length at 8.
 */
#include "tests/reference/reference.hpp"

namespace decreal::reference {

int DecTrunc(State& s, const Dec& x, Dec& r) {
    s.WorkLength = DecLength;
    Work w{};
    Unpack(s, x, w);
    const int e = Exponent(w);
    if (e <= 0) {
        MakeDecZero(r);
        return 0;
    }
    if (e >= 14) {
        r = x;
        return 0;
    }
    // The exponent e counts the integer digits, two to a byte from byte 1. For e = 3 the last one
    // is the high half of byte 2, so only its low half is cleared.
    for (int k = e / 2 + 2; k < DecLength; ++k) w[k] = 0;
    if (e % 2 != 0) {
        w[e / 2 + 1] &= 0xF0;
    } else {
        w[e / 2 + 1] = 0;
    }
    Pack(s, w, r);
    return 0;
}

int DecRoundToInteger(State& s, const Dec& x, Dec& r) {
    s.WorkLength = 9;
    Work half{};
    half[0] = 0;
    half[1] = 0x50;
    Work argument{};
    Unpack(s, x, argument);
    Work sum{};
    AddMagnitudes(s, argument, half, sum);
    Dec rounded{};
    Pack(s, sum, rounded);
    return DecTrunc(s, rounded, r);
}

int NextRandom(std::uint32_t& state) {
    state = state * 5U + 0x643E4D7BU;
    return static_cast<int>((state >> 16) >> 1);
}

int DecRandom(State& s, std::uint32_t& state, const Dec& x, Dec& r) {
    // A nonzero x restarts the sequence from its first two bytes; zero continues it.
    if (!DecIsZero(x.data(), DecLength)) state = static_cast<std::uint32_t>((x[0] * x[1]) & 0xFFFF) << 16;
    Work w{};
    for (int k = 1; k < DecLength; ++k) {
        // Values from 32700 up are redrawn, so that v % 100 favours no digit pair.
        int v = NextRandom(state);
        while (v >= 32700) v = NextRandom(state);
        w[k] = BinaryToBcd(v % 100);
    }
    w[0] = 0;
    s.WorkLength = DecLength;
    Normalise(w, DecLength);
    s.WorkSign = 0x80;
    Pack(s, w, r);
    return 0;
}

}  // namespace decreal::reference
