#pragma once
// The exponential's core written once over an arithmetic (decimal/arithmetics.hpp), for
// functions/exponential.cpp and the logarithm's steps.

#include <cstdint>

#include "convert/integer.hpp"
#include "decimal/arithmetics.hpp"
#include "decimal/binary_power.hpp"
#include "decimal/power.hpp"
#include "decimal/work_form.hpp"

namespace decreal {

// b^n modulo 65,536 (n = 0 gives 1): the power 10^k that undoes the scaling of the argument.
constexpr std::uint16_t IntPower(std::uint16_t b, int n) {
    std::uint16_t p = 1;
    for (int k = 0; k < n; ++k) p = static_cast<std::uint16_t>(p * b);
    return p;
}

// ---- The scaled argument and the power of ten, as each arithmetic takes them ----

// x with exponent -q, its digits as Unpack at length n keeps them, packed at n.
template <typename Observer>
DecReal ScaledArgument(LiteralArithmetic<Observer>& a, int n, const DecReal& x, int q) {
    WorkReal w;
    Unpack(n, x, w);
    w.Exponent = -q;
    DecReal u;
    Pack(n, w, u, a.Conditions());
    return u;
}

template <int N>
StoredBinary ScaledArgument(BinaryArithmetic& /*a*/, std::integral_constant<int, N> /*n*/, const StoredBinary& x, int q) {
    const std::uint64_t digits = CutToLength<N>(UnpackStoredBinary<N>(x).Digits) / 100;
    return digits == 0 ? StoredBinary{} : StoredBinary{x.Negative, -q, digits};
}

// r^(10^k) at length n, as DecPowerInt forms it, 10^k by IntPower.
template <typename Observer>
void PowerOfTenAtLength(LiteralArithmetic<Observer>& a, int n, DecReal& r, int k) {
    const std::uint16_t m = IntPower(10, k);
    const DecReal base = r;
    DecPowerInt(n, r, static_cast<std::int16_t>(m), r, a.Conditions());
    if constexpr (!std::is_same_v<Observer, NoObserver>) {
        DecReal power;
        DecFromWord(m, power);
        a.Tell("power", base, power, r, n);
    }
}

// In binary: 10^k (k <= 4) from the table, not waited for; r is the series' sum, positive (above
// 1/3 for |U| < 1), and the power even: a power that left the range is the largest magnitude, as
// DecPowerInt gives it, and only its Overflow is raised.
template <int N>
void PowerOfTenAtLength(BinaryArithmetic& a, std::integral_constant<int, N> /*n*/, StoredBinary& r, int k) {
    const auto m = static_cast<std::uint16_t>(PowerOfTenTable.Of[k]);
    StoredBinaryResult p;
    PowerStoredBinaryAtLength(N, r, m, p);
    const bool overflow = p.Raised.Has(Condition::Overflow);
    r = overflow ? StoredBinaryLargest : p.Value;
    if (overflow) a.Raise(Condition::Overflow);
}

// ---- The algorithm ----

// e^x at length n (4, 6 or 8): x scaled by 10^k below 10^-q (q = 1 at n = 8, else 0), the
// series 1 + U + U^2/2 + U^3/6 at full length, raised to the power 10^k with every product at
// length n. Zero below -10^(4-q); the largest magnitude with Overflow above 10^(4-q).
template <typename Arithmetic, typename Length, typename Value = typename Arithmetic::Value>
Value ExpCoreOf(Arithmetic& a, Length n, const Value& x) {
    if (a.IsZero(x)) return Arithmetic::One;
    const int q = (n - 4) / 4;
    int k = q + a.Exponent(x);
    if (k > 4) {
        if (a.IsNegative(x)) return Arithmetic::Zero;
        a.Raise(Condition::Overflow);
        return Arithmetic::Largest;
    }
    Value u = x;
    if (k > 0) {
        u = ScaledArgument(a, n, x, q);
    } else {
        k = 0;
    }
    Value t = Arithmetic::One;
    Value r = Arithmetic::One;
    FixedSteps<3>(a, [&](auto i) {
        if (i == 0) {
            a.ProductByOne(u, t);
        } else {
            a.Product(u, t, t);
        }
        a.QuotientBy(
            t, i, [](int j) { return j + 1; }, t);
        a.Sum(t, r, r);
        return true;
    });
    if (k != 0) PowerOfTenAtLength(a, n, r, k);
    return r;
}

}  // namespace decreal
