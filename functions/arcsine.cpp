#include "functions/arcsine.hpp"

#include "convert/integer.hpp"

#include "decimal/arithmetics.hpp"
#include "decimal/step_observer.hpp"
#include "functions/square_root.hpp"

namespace decreal {

namespace {

// ---- The root and the series' factors, as each arithmetic takes them ----

template <typename Observer>
void Root(LiteralArithmetic<Observer>& /*a*/, const DecReal& x, DecReal& r) {
    Status steps;
    DecSqrt(x, r, steps);
}

// In binary: the binary root where its steps are modelled, else the root DecSqrt forms (x >= 0).
[[maybe_unused]] void Root(BinaryArithmetic& /*a*/, const StoredBinary& x, StoredBinary& r) {
    if (!SquareRootStoredBinary(x, r)) {
        DecReal v;
        StoreBinary(x, v);
        Status steps;
        DecSqrt(v, v, steps);
        r = BinaryOfReal(v);
    }
}

constexpr auto FactorOfStep = [](int i) { return (2 * i + 1) * (2 * i + 1); };
constexpr auto DivisorOfStep = [](int i) { return (2 * i + 2) * (2 * i + 3); };

template <typename Observer>
void Factor(LiteralArithmetic<Observer>& /*a*/, int i, DecReal& r) {
    DecFromWord(static_cast<std::uint16_t>(FactorOfStep(i)), r);
}

template <int I>
void Factor(BinaryArithmetic& /*a*/, std::integral_constant<int, I> i, StoredBinary& r) {
    r = BinaryArithmetic::Whole(i, FactorOfStep);
}

// ---- The algorithm ----

// The series x + x^3/6 + ... + 231x^13/13312 for x^2 = square: each term the one before times
// x^2 (2i+1)^2 / ((2i+2)(2i+3)).
template <typename Arithmetic, typename Value = typename Arithmetic::Value>
Value ArcsineSeries(Arithmetic& a, const Value& x, const Value& square) {
    Value term = x;
    Value sum = x;
    FixedSteps<6>(a, [&](auto i) {
        Value factor;
        Factor(a, i, factor);
        a.Product(square, term, term);
        a.Product(factor, term, term);
        a.QuotientBy(term, i, DivisorOfStep, term);
        // Every term has the sign of x and is below the one before (x^2 <= 1 and each factor
        // below 0.8), so the sum only grows.
        if (a.EndsSeries(term, sum, 16)) return false;
        a.Sum(term, sum, sum);
        return true;
    });
    return sum;
}

enum class Path : std::uint8_t { Any, SeriesOnly };

// arcsin x for |x| <= 1: the series for 2x^2 <= 1, else pi/2 - arcsin sqrt(1 - x^2) (pi less it
// for a negative x), the root's arcsine by the series alone (the root is at most about 0.7071; a
// root above one, formed from digits that are not BCD, is left as it is). Refused outside [-1, 1].
template <typename Arithmetic, typename Value = typename Arithmetic::Value>
Value Arcsine(Arithmetic& a, const Value& x, Path path = Path::Any) {
    if (a.Compare(x, Arithmetic::One) > 0 || a.Compare(x, Arithmetic::MinusOne) < 0) {
        if (path == Path::Any) a.Refuse();
        return x;
    }
    Value square;
    a.Product(x, x, square);
    Value r;
    if (path == Path::Any) a.Sum(square, square, r);
    if (path == Path::SeriesOnly || a.Compare(r, Arithmetic::One) <= 0) return ArcsineSeries(a, x, square);
    a.Difference(Arithmetic::One, square, r);
    Root(a, r, r);
    r = Arcsine(a, r, Path::SeriesOnly);
    if (a.IsNegative(x)) a.Difference(Arithmetic::Pi, r, r);
    a.Difference(Arithmetic::HalfPi, r, r);
    return r;
}

constexpr auto ArcsineAlgorithm = [](auto& a, const auto& x) { return Arcsine(a, x); };

}  // namespace

void DecArcsin(const DecReal& x, DecReal& r, Status& status) {
    RunAlgorithm<StepConditions::Dropped>(ArcsineAlgorithm, r, status, x);
}

void DecArcsinLiteral(const DecReal& x, DecReal& r, Status& status) {
    RunLiteral<StepConditions::Dropped>(ArcsineAlgorithm, r, status, x);
}

void DecArcsinSteps(const DecReal& x, DecReal& r, Status& status, const StepSink& sink) {
    RunLiteralObserved<StepConditions::Dropped>(sink, ArcsineAlgorithm, r, status, x);
}

}  // namespace decreal

namespace decreal {

bool DecArcsinBinary(const DecReal& x, DecReal& r, Status& status) {
    return RunBinary<StepConditions::Dropped>(ArcsineAlgorithm, r, status, x);
}

}  // namespace decreal
