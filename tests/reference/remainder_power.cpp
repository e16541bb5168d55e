#include "tests/reference/reference.hpp"

namespace decreal::reference {

int DecRemainder(State& s, const Dec& a, const Dec& b, Dec& r) {
    Dec roundedB{};
    Dec roundedA{};
    DecRoundToInteger(s, b, roundedB);
    DecRoundToInteger(s, a, roundedA);
    if (roundedB[0] == 0x80) return 1;
    Dec q{};
    MakeDecZero(q);
    DecDivide(s, DecLength, roundedA, roundedB, q);
    DecTrunc(s, q, q);
    DecMultiply(s, DecLength, q, roundedB, q);
    DecSubtract(s, roundedA, q, r);
    return s.Overflow ? 1 : 0;
}

int DecPowerInt(State& s, const Dec& x, std::int16_t n, Dec& r, int length) {
    const bool before = s.Overflow;
    const bool underflowBefore = s.Underflow;
    s.Overflow = false;
    s.Underflow = false;
    const Dec base = x;
    Dec b = base;
    r = DecOne;
    if (n != 0) {
        auto m = static_cast<std::uint16_t>(n < 0 ? -static_cast<int>(n) : n);
        if (m % 2 != 0) r = b;
        for (;;) {
            m = static_cast<std::uint16_t>(m / 2);
            if (m == 0) break;
            DecMultiply(s, length, b, b, b);
            if (m % 2 != 0) DecMultiply(s, length, r, b, r);
        }
        if (n > 0 && s.Overflow) {
            // Below length 8 a saturated negative product reads back as zero: the power beyond
            // the range is the saturated value with its sign whatever later products made of it.
            r = DecSignBit(base) == 0 && n % 2 != 0 ? DecMostNegative : DecLargest;
        }
        if (n < 0) {
            // A saturated product has no meaningful reciprocal: the power is reported as failed.
            // Products of a nonzero base that underflowed stand for a reciprocal beyond the range.
            const bool negative = DecSignBit(base) == 0 && static_cast<std::uint16_t>(-static_cast<int>(n)) % 2 != 0;
            if (s.Overflow) {
                MakeDecZero(r);
            } else if (DecIsZero(r.data(), DecLength) && s.Underflow) {
                s.Overflow = true;
                r = negative ? DecMostNegative : DecLargest;
            } else {
                DecDivide(s, length, DecOne, r, r);
            }
        }
    }
    const bool overflowed = s.Overflow;
    s.Overflow = before || overflowed;
    s.Underflow = underflowBefore || s.Underflow;
    return overflowed ? 1 : 0;
}

std::uint16_t IntSquareRoot(std::uint16_t n) {
    std::uint16_t c = 128;
    for (int k = 0; k < 7; ++k) c = static_cast<std::uint16_t>((static_cast<std::uint16_t>(n / c + c)) / 2);
    return c;
}

std::uint16_t IntPower(std::uint16_t b, int n) {
    std::uint16_t p = 1;
    for (int k = 0; k < n; ++k) p = static_cast<std::uint16_t>(p * b);
    return p;
}

}  // namespace decreal::reference
