#include "functions/logarithm.hpp"

#include <cstddef>

#include "convert/integer.hpp"
#include "decimal/precision_loop.hpp"
#include "decimal/step_observer.hpp"
#include "functions/exp_core.hpp"

namespace decreal {

namespace {

constexpr std::uint64_t TwoPointThree = 0xC123000000000000;
// 0.001, the largest |1 - e^y / x| that a result is allowed to keep.
constexpr std::uint64_t CheckTolerance = 0xBE10000000000000;

// ---- The first estimate, as each arithmetic takes it ----

// 2.3e - 2(1 - m) for x = m * 10^e, 0.1 <= m < 1.
template <typename Observer>
DecReal FirstEstimate(LiteralArithmetic<Observer>& a, const DecReal& x) {
    WorkReal w;
    Unpack(DecLength, x, w);
    DecReal n;
    DecFromInt(static_cast<std::int16_t>(w.Exponent), n);
    a.Product(LiteralArithmetic<Observer>::Constant(TwoPointThree), n, n, 4);
    DecReal m;
    m.Bytes[0] = 0xC0;
    for (int k = 1; k < DecLength; ++k) m.Bytes[static_cast<std::size_t>(k)] = w.Mantissa[static_cast<std::size_t>(k)];
    a.Difference(LiteralArithmetic<Observer>::One, m, m);
    a.Twice(m, m);
    DecReal y0;
    a.Difference(n, m, y0);
    a.Tell("first estimate", x, x, y0);
    return y0;
}

// In binary: the same steps on the binary value, n = e from the exponent and m = x's digits at
// exponent 0 (x is positive).
[[maybe_unused]] StoredBinary FirstEstimate(BinaryArithmetic& a, const StoredBinary& x) {
    const int e = x.Exponent;
    const auto whole = static_cast<std::uint64_t>(e < 0 ? -e : e);
    const int digits = whole < 10 ? 1 : 2;
    StoredBinary n = e == 0 ? StoredBinary{} : StoredBinary{e < 0, digits, whole * PowerOfTen(14 - digits)};
    a.Product(BinaryArithmetic::Constant(TwoPointThree), n, n, std::integral_constant<int, 4>{});
    StoredBinary m{false, 0, x.Digits};
    a.Difference(BinaryArithmetic::One, m, m);
    a.Twice(m, m);
    StoredBinary y0;
    a.Difference(n, m, y0);
    return y0;
}

// ---- x as each arithmetic divides by it ----

// The literal arithmetic divides by x itself.
template <typename Observer>
const DecReal& DivisorsOf(LiteralArithmetic<Observer>& /*a*/, const DecReal& x) {
    return x;
}
constexpr const DecReal& At(const DecReal& x, int /*length*/) { return x; }

// The binary one by x made ready once per logarithm at each length its quotients take (the
// reciprocal formed once, not at every step).
struct ArgumentDivisors {
    BinaryDivisor<4> At4;
    BinaryDivisor<6> At6;
    BinaryDivisor<8> At8;
};
[[maybe_unused]] constexpr ArgumentDivisors DivisorsOf(BinaryArithmetic& a, const StoredBinary& x) {
    return {a.DivisorAt(x, std::integral_constant<int, 4>{}), a.DivisorAt(x, std::integral_constant<int, 6>{}),
            a.DivisorAt(x, std::integral_constant<int, 8>{})};
}
template <int L>
constexpr const BinaryDivisor<L>& At(const ArgumentDivisors& d, std::integral_constant<int, L> /*length*/) {
    static_assert(L == 4 || L == 6 || L == 8);
    if constexpr (L == 4) {
        return d.At4;
    } else if constexpr (L == 6) {
        return d.At6;
    } else {
        return d.At8;
    }
}

// ---- The algorithm ----

// One step at working length L: u = 1 - e^y / x, y = y + u + u^2/2, the exponential, quotient,
// square and halving at length L, the sums at full length. Returns u.
template <typename Arithmetic, typename Length, typename Divisors, typename Value = typename Arithmetic::Value>
Value Step(Arithmetic& a, Length L, const Divisors& x, Value& y) {
    Value s = ExpCoreOf(a, L, y);
    a.Quotient(s, At(x, L), s, L);
    a.Difference(Arithmetic::One, s, s);
    const Value u = s;
    a.Sum(s, y, y);
    a.Product(s, s, s, L);
    a.QuotientBy(s, std::integral_constant<int, 2>{}, s, L);
    a.Sum(s, y, y);
    return u;
}

// The estimate a refinement's last step started from, and its u.
template <typename Value>
struct LastStep {
    Value Before;
    Value U;
};

// The steps at the lengths PrecisionLoop gives them, y's bytes beyond each step's length cleared
// after it.
template <int Count, int Start, typename Arithmetic, typename Divisors, typename Value = typename Arithmetic::Value>
LastStep<Value> Refine(Arithmetic& a, const Divisors& x, Value& y) {
    LastStep<Value> last;
    PrecisionSteps<Count, Start, DecLength>(a, [&](auto length) {
        last.Before = y;
        last.U = Step(a, length, x, y);
        a.ClearFrom(length, y);
    });
    return last;
}

// Far from 1 the short steps can move the estimate the wrong way: one look at full length,
// |1 - e^y / x| > 0.001, decides whether to run the iteration again. An exponential that left the
// range says nothing about the estimate: near the top of the range the short steps can overshoot
// to where every e^y saturates, and the estimate would stay there.
template <typename Arithmetic, typename Divisors, typename Value = typename Arithmetic::Value>
bool EstimateIsOff(Arithmetic& a, const Divisors& x, const Value& y) {
    a.ClearRaised();
    Value u = ExpCoreOf(a, Arithmetic::FullLength, y);
    if (a.Raised().Failed()) return true;
    a.Quotient(u, At(x, Arithmetic::FullLength), u, Arithmetic::FullLength);
    a.Difference(Arithmetic::One, u, u);
    a.Magnitude(u, u);
    return a.Compare(u, Arithmetic::Constant(CheckTolerance)) > 0;
}

// What the look at full length is known to decide without taking it.
enum class Look { Taken, Stands, IsOff };

// The literal arithmetic always takes it.
template <typename Observer>
constexpr Look KnownLook(LiteralArithmetic<Observer>& /*a*/, const DecReal& /*x*/, const LastStep<DecReal>& /*last*/,
                         const DecReal& /*y*/) {
    return Look::Taken;
}

// The power of ten that the exponential at full length scales y by: 10^k, k = 1 + the exponent,
// none below 0.1.
constexpr int ExponentialScale(const StoredBinary& y) {
    if (y.Digits == 0 || y.Exponent < 0) return 0;
    return 1 + y.Exponent;
}

// In binary, the look is skipped where its outcome is known from the last step (at full length),
// its estimate and u: where that estimate and y scale alike in the exponential (so both take the
// same series 1 + U + U^2/2 + U^3/6 on |U| < 0.1, raised to the same 10^k <= 10^4) and x lies well
// inside the range. With P the series, e^y / x = (1 - u) (P(U') / P(U))^(10^k), and
// ln(P(U') / P(U)) = (U' - U)(1 - t) with |t| <= |U|^3 / 6 / P(U) < 2E-4, so
// e^y / x = g(u) e^(-t (u + u^2/2)) for g(u) = (1 - u) e^(u + u^2/2), which falls from g(0) = 1 as
// u grows (g' = -u^2 e^(u + u^2/2)); the rounding of the products and quotients adds below 1E-7.
// - |u| <= 0.05: g(u) is within 5E-5 of 1 and t adds 1E-5: the estimate stands.
// - 0.3 <= u < 1: g(u) <= g(0.3) < 0.9884, t moves it by 3E-4 at most: the look finds it off.
// - -10 < u <= -0.3: ln g(u) >= ln g(-0.3) > 0.0073 and grows as u falls faster than the
//   2E-4 (|u| + u^2/2) that t can take from it: off. (Below -10, or at u = 1, the exponential of
//   the estimate may have left the range, and the ratio says nothing.)
[[maybe_unused]] constexpr Look KnownLook(BinaryArithmetic& /*a*/, const StoredBinary& x, const LastStep<StoredBinary>& last,
                                          const StoredBinary& y) {
    constexpr std::uint64_t FiveHundredths = 5 * PowerOfTen(13);  // 0.05's digits at exponent -1
    constexpr std::uint64_t ThreeTenths = 3 * PowerOfTen(13);     // 0.3's digits at exponent 0
    if (x.Exponent > 61 || x.Exponent < -61) return Look::Taken;
    const int k = ExponentialScale(y);
    if (k > 4 || k != ExponentialScale(last.Before)) return Look::Taken;
    const StoredBinary& u = last.U;
    if (u.Digits == 0 || u.Exponent < -1 || (u.Exponent == -1 && u.Digits <= FiveHundredths)) return Look::Stands;
    const bool atLeastThreeTenths = u.Exponent > 0 || (u.Exponent == 0 && u.Digits >= ThreeTenths);
    if (!atLeastThreeTenths || u.Exponent > 1) return Look::Taken;
    // u >= 1 only at u = 1 (e^y / x is not negative).
    return u.Negative || u.Exponent <= 0 ? Look::IsOff : Look::Taken;
}

// ln x: the first estimate, three steps at lengths 4, 6 and 8, the check, and where it fails
// five steps again from the first estimate at full length.
template <typename Arithmetic, typename Value = typename Arithmetic::Value>
Value Ln(Arithmetic& a, const Value& x) {
    if (a.IsNegative(x) || a.IsZero(x)) {
        a.Refuse();
        return x;
    }
    const auto divisors = DivisorsOf(a, x);
    const Value y0 = FirstEstimate(a, x);
    Value y = y0;
    const LastStep<Value> last = Refine<3, 4>(a, divisors, y);
    if (a.Declined()) return y;
    const Look look = KnownLook(a, x, last, y);
    if (look == Look::Stands || (look == Look::Taken && !EstimateIsOff(a, divisors, y))) return y;
    y = y0;
    Refine<5, DecLength>(a, divisors, y);
    return y;
}

// The exponential saturates near the top of the range; the logarithm itself cannot fail.
constexpr auto LnAlgorithm = [](auto& a, const auto& x) { return Ln(a, x); };

// log10(e) ln x, the product at full length.
constexpr std::uint64_t Log10E = 0xC043429448190325;
constexpr auto LogAlgorithm = [](auto& a, const auto& x) {
    using Arithmetic = std::remove_reference_t<decltype(a)>;
    auto y = Ln(a, x);
    if (!a.Refused()) a.Product(Arithmetic::Constant(Log10E), y, y);
    return y;
};

constexpr auto StepAlgorithm(int L) {
    return [L](auto& a, const auto& x, const auto& y) {
        auto r = y;
        const auto divisors = DivisorsOf(a, x);
        AtLength<4, 6, 8>(a, L, [&](auto length) {
            Step(a, length, divisors, r);
            return 0;
        });
        return r;
    };
}

}  // namespace

void LogarithmStep(int L, const DecReal& x, DecReal& y, Status& status) {
    RunAlgorithm<StepConditions::Passed>(StepAlgorithm(L), y, status, x, y);
}

void LogarithmStepLiteral(int L, const DecReal& x, DecReal& y, Status& status) {
    RunLiteral<StepConditions::Passed>(StepAlgorithm(L), y, status, x, y);
}

bool LogarithmEstimateIsOffBinary(const DecReal& x, const DecReal& y, bool& off) {
    DecReal unused;
    Status status;
    bool result = false;
    const auto check = [&](auto& a, const auto& vx, const auto& vy) {
        result = EstimateIsOff(a, DivisorsOf(a, vx), vy);
        return vy;
    };
    if (!RunBinary<StepConditions::Dropped>(check, unused, status, x, y)) return false;
    off = result;
    return true;
}

void DecLn(const DecReal& x, DecReal& r, Status& status) { RunAlgorithm<StepConditions::Dropped>(LnAlgorithm, r, status, x); }

void DecLnLiteral(const DecReal& x, DecReal& r, Status& status) {
    RunLiteral<StepConditions::Dropped>(LnAlgorithm, r, status, x);
}

void DecLnSteps(const DecReal& x, DecReal& r, Status& status, const StepSink& sink) {
    RunLiteralObserved<StepConditions::Dropped>(sink, LnAlgorithm, r, status, x);
}

void DecLog(const DecReal& x, DecReal& r, Status& status) { RunAlgorithm<StepConditions::Dropped>(LogAlgorithm, r, status, x); }

void DecLogLiteral(const DecReal& x, DecReal& r, Status& status) {
    RunLiteral<StepConditions::Dropped>(LogAlgorithm, r, status, x);
}

void DecLogSteps(const DecReal& x, DecReal& r, Status& status, const StepSink& sink) {
    RunLiteralObserved<StepConditions::Dropped>(sink, LogAlgorithm, r, status, x);
}

}  // namespace decreal
