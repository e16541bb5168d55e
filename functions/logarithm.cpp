#include "functions/logarithm.hpp"

#include <cstddef>

#include "convert/integer.hpp"
#include "decimal/precision_loop.hpp"
#include "decimal/step_observer.hpp"
#include "functions/exp_core.hpp"

namespace decreal {

namespace {

constexpr DecReal TwoPointThree{{0xC1, 0x23, 0, 0, 0, 0, 0, 0}};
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
    a.Product(TwoPointThree, n, n, 4);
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

// In binary: once per logarithm, through the stored steps (its conditions are not passed on).
[[maybe_unused]] StoredBinary FirstEstimate(BinaryArithmetic& /*a*/, const StoredBinary& x) {
    DecReal v;
    StoreBinary(x, v);
    Status steps;
    LiteralArithmetic<> literal{steps};
    return BinaryOfReal(FirstEstimate(literal, v));
}

// ---- The algorithm ----

// One step at working length L: u = 1 - e^y / x, y = y + u + u^2/2, the exponential, quotient,
// square and halving at length L, the sums at full length.
template <typename Arithmetic, typename Length, typename Value = typename Arithmetic::Value>
void Step(Arithmetic& a, Length L, const Value& x, Value& y) {
    Value s = ExpCoreOf(a, L, y);
    a.Quotient(s, x, s, L);
    a.Difference(Arithmetic::One, s, s);
    a.Sum(s, y, y);
    a.Product(s, s, s, L);
    a.QuotientBy(s, std::integral_constant<int, 2>{}, s, L);
    a.Sum(s, y, y);
}

// The steps at the lengths PrecisionLoop gives them, y's bytes beyond each step's length cleared
// after it.
template <int Count, int Start, typename Arithmetic, typename Value = typename Arithmetic::Value>
void Refine(Arithmetic& a, const Value& x, Value& y) {
    PrecisionSteps<Count, Start, DecLength>(a, [&](auto length) {
        Step(a, length, x, y);
        a.ClearFrom(length, y);
    });
}

// Far from 1 the short steps can move the estimate the wrong way: one look at full length,
// |1 - e^y / x| > 0.001, decides whether to run the iteration again. An exponential that left the
// range says nothing about the estimate: near the top of the range the short steps can overshoot
// to where every e^y saturates, and the estimate would stay there.
template <typename Arithmetic, typename Value = typename Arithmetic::Value>
bool EstimateIsOff(Arithmetic& a, const Value& x, const Value& y) {
    a.ClearRaised();
    Value u = ExpCoreOf(a, Arithmetic::FullLength, y);
    if (a.Raised().Failed()) return true;
    a.Quotient(u, x, u, Arithmetic::FullLength);
    a.Difference(Arithmetic::One, u, u);
    a.Magnitude(u, u);
    return a.Compare(u, Arithmetic::Constant(CheckTolerance)) > 0;
}

// ln x: the first estimate, three steps at lengths 4, 6 and 8, the check, and where it fails
// five steps again from the first estimate at full length.
template <typename Arithmetic, typename Value = typename Arithmetic::Value>
Value Ln(Arithmetic& a, const Value& x) {
    if (a.IsNegative(x) || a.IsZero(x)) {
        a.Refuse();
        return x;
    }
    const Value y0 = FirstEstimate(a, x);
    Value y = y0;
    Refine<3, 4>(a, x, y);
    if (a.Declined() || !EstimateIsOff(a, x, y)) return y;
    y = y0;
    Refine<5, DecLength>(a, x, y);
    return y;
}

// The exponential saturates near the top of the range; the logarithm itself cannot fail.
constexpr auto LnAlgorithm = [](auto& a, const auto& x) { return Ln(a, x); };

constexpr auto StepAlgorithm(int L) {
    return [L](auto& a, const auto& x, const auto& y) {
        auto r = y;
        AtLength<4, 6, 8>(a, L, [&](auto length) {
            Step(a, length, x, r);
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
        result = EstimateIsOff(a, vx, vy);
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

namespace {

// log10(e) ln x, each step told to `sink`.
template <typename Sink>
void Log(const DecReal& x, DecReal& r, Status& status, const Sink& sink) {
    Status ln;
    if constexpr (Observes<Sink>) {
        DecLnSteps(x, r, ln, sink);
    } else {
        DecLn(x, r, ln);
    }
    status |= ln;
    if (ln.Failed()) return;
    Status product;
    const DecReal y = r;
    DecMultiply(DecLength, DecLog10E, r, r, product);
    if constexpr (Observes<Sink>) sink.Step("product", DecLog10E, y, r, DecLength);
}

}  // namespace

void DecLog(const DecReal& x, DecReal& r, Status& status) { Log(x, r, status, NoSteps{}); }

void DecLogSteps(const DecReal& x, DecReal& r, Status& status, const StepSink& sink) { Log(x, r, status, sink); }

}  // namespace decreal
