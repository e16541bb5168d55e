/*
 * Computes e to the power x by dividing x by a power of ten, summing the exponential series on the
 * small quotient and raising the sum to that power of ten. The caller's overflow flag is set aside
 * meanwhile, so the status returned covers this call alone. The flag is merged back at the end.
 */
#include "tests/reference/reference.hpp"

namespace decreal::reference {

namespace {

void ExpSeriesStep(State& s, int i, Dec& t, const Dec& u, Dec& sum) {
    DecMultiply(s, DecLength, u, t, t);
    DecDivideBySmallInt(s, DecLength, i + 1, t);
    DecAdd(s, t, sum, sum);
}

}  // namespace

int ExpCore(State& s, int n, const Dec& x, Dec& r) {
    const bool before = s.Overflow;
    s.Overflow = false;
    const Dec argument = x;
    if (DecIsZero(argument.data(), DecLength)) {
        r = DecOne;
        s.Overflow = before;
        return 0;
    }
    s.WorkLength = n;
    Work w{};
    Unpack(s, argument, w);
    const int e = Exponent(w);
    const int q = (n - 4) / 4;
    int k = q + e;
    // Up to 4, the final power 10^k is at most 10000 and fits its 16-bit argument.
    if (k > 4) {
        if (DecSignBit(argument) == 0) {
            MakeDecZero(r);
        } else {
            s.Overflow = true;
            r = DecLargest;
        }
    } else {
        Dec u{};
        if (k > 0) {
            // Replacing the exponent with -q divides by 10^k: for 12.5 at n = 8, e = 2, q = 1, k =
            // 3 and u = 0.0125.
            w[0] = static_cast<std::uint8_t>(-q & 0xFF);
            Pack(s, w, u);
        } else {
            k = 0;
            u = argument;
        }
        Dec t = DecOne;
        r = DecOne;
        PrecisionLoop(
            s, [&](int i) { ExpSeriesStep(s, i, t, u, r); }, r, 3, n, n);
        if (k != 0) DecPowerInt(s, r, static_cast<std::int16_t>(IntPower(10, k)), r, n);
    }
    const bool overflowed = s.Overflow;
    s.Overflow = before || overflowed;
    return overflowed ? 1 : 0;
}

int DecExp(State& s, const Dec& x, Dec& r) { return ExpCore(s, DecLength, x, r); }

}  // namespace decreal::reference
