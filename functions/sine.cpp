#include "functions/sine.hpp"

#include "convert/integer.hpp"
#include "convert/truncate.hpp"
#include "decimal/arithmetics.hpp"
#include "decimal/binary_divide.hpp"
#include "decimal/step_observer.hpp"

namespace decreal {

namespace {

// ---- The reduction's steps, as each arithmetic takes them ----

// The whole number of quarter turns in z >= 0, trunc(z / (pi/2)), and its remainder by 4.
template <typename Value>
struct QuarterTurns {
    Value Turns;
    int Quadrant = 0;
    std::uint64_t Whole = 0;  // the turns as an integer, where the binary arithmetic forms them
};

// k modulo 4 formed in stored reals; 0 when k is too large for a 16-bit integer.
int QuadrantOf(DecReal k, Status& status) {
    DecReal s = k;
    DecDivideBySmallInt(DecLength, 4, s, status);
    DecTrunc(s, s, status);
    DecAdd(s, s, s, status);
    DecAdd(s, s, s, status);
    DecSubtract(k, s, k, status);
    std::int16_t q = 0;
    Status integer;
    DecToInt(k, q, integer);
    return integer.Failed() ? 0 : q;
}

template <typename Observer>
QuarterTurns<DecReal> WholeQuarterTurns(LiteralArithmetic<Observer>& a, const DecReal& z, Status& steps) {
    QuarterTurns<DecReal> t;
    a.Quotient(z, DecHalfPi, t.Turns);
    DecTrunc(t.Turns, t.Turns, steps);
    t.Quadrant = QuadrantOf(t.Turns, steps);
    return t;
}

template <typename Observer>
void TurnsOfHalfPi(LiteralArithmetic<Observer>& a, const QuarterTurns<DecReal>& t, DecReal& r) {
    a.Product(t.Turns, DecHalfPi, r);
}

// The reciprocal of pi/2 that the division's three Newton steps form: the same for every
// dividend, so formed once.
struct Reciprocal {
    LengthWork Value;
    bool Modelled = false;
};
constexpr Reciprocal ReciprocalOfHalfPi() {
    const BinaryWork y = BinaryOfMagnitude(WordOfBinary(BinaryArithmetic::HalfPi));
    LengthWork z;
    const bool modelled = LengthReciprocal<9>(y.Digits, y.Exponent, z);
    return {z, modelled};
}
constexpr Reciprocal HalfPiReciprocal = ReciprocalOfHalfPi();
static_assert(HalfPiReciprocal.Modelled);

// In binary: z / (pi/2) as the division at length 8 gives it, by the product with the reciprocal
// at length 9 and its rounding on the 15th and 16th digits in one quotient; truncated by a power
// of ten; the quadrant from the integer while the turns are below 10^14 (where the stored steps
// that form it are exact). Beyond, or where the product leaves what the binary form models, the
// step declines.
[[maybe_unused]] QuarterTurns<StoredBinary> WholeQuarterTurns(BinaryArithmetic& a, const StoredBinary& z, Status& /*steps*/) {
    if (z.Digits == 0) return {};
    LengthWork q;
    if (!LengthRoundedProduct<9>({z.Digits * 100, z.Exponent}, HalfPiReciprocal.Value, q)) {
        a.Decline();
        return {};
    }
    StoredBinary turns = ComposeBinary(false, q.Exponent, q.Digits).Value;
    if (turns.Exponent > 14) {
        a.Decline();
        return {};
    }
    if (turns.Exponent <= 0) return {};
    const std::uint64_t whole = DivideByPowerOfTen(turns.Digits, 14 - turns.Exponent);
    turns.Digits = whole * PowerOfTenTable.Of[14 - turns.Exponent];
    return {turns, static_cast<int>(whole % 4), whole};
}

// In binary: no whole turn is zero, one is pi/2 itself (so that its difference need not wait for
// the turns), and below ten turns the product is that digit k times pi/2's digits d: the 28 digits
// k d x 10^13, nothing to round on the pair after the first 16, and k d (14 digits) or its first
// 14 (15 digits, one more in the exponent).
[[maybe_unused]] void TurnsOfHalfPi(BinaryArithmetic& a, const QuarterTurns<StoredBinary>& t, StoredBinary& r) {
    constexpr StoredBinary halfPi = BinaryArithmetic::HalfPi;
    if (t.Whole <= 1) {
        r = t.Whole == 0 ? StoredBinary{} : halfPi;
    } else if (t.Turns.Exponent != 1) {
        a.Product(t.Turns, halfPi, r);
    } else {
        const std::uint64_t p = t.Whole * halfPi.Digits;
        r = p < PowerOfTen(14) ? StoredBinary{false, 1, p} : StoredBinary{false, 2, p / 10};
    }
}

// ---- The algorithm ----

constexpr std::integral_constant<int, 4> Four{};

// The series on a quarter t of the reduced angle, cos t = 1 - t^2/2 + ..., seven terms, and the
// quadruple-angle identity cos 4t = 1 - 8c^2(1 - c^2) for c = cos t.
template <typename Arithmetic, typename Value = typename Arithmetic::Value>
void CosineOfQuarter(Arithmetic& a, Value& z) {
    Value square;
    a.Product(z, z, square);
    Value term = Arithmetic::One;
    z = Arithmetic::One;
    FixedSteps<6>(a, [&](auto i) {
        if (i == 0) {
            a.ProductByOne(square, term);
        } else {
            a.Product(square, term, term);
        }
        a.QuotientBy(
            term, i, [](int k) { return (2 * k + 1) * (2 * k + 2); }, term);
        a.Negate(term, term);
        // The terms alternate and shrink (square below 0.16, each divisor above 1).
        if (a.EndsSeries(term, z, 18)) return false;
        a.Sum(term, z, z);
        return true;
    });
    a.Product(z, z, square);
    a.Difference(Arithmetic::One, square, z);
    a.Product(square, z, z);
    for (int k = 0; k < 3; ++k) a.Twice(z, z);
    a.Difference(Arithmetic::One, z, z);
}

// cos y: reduced to a quarter turn, the series on a quarter of it, the identity, a clamp to
// [-1, 1] (far beyond 1E14 the reduced angle can be large and the identity's products saturate)
// and the quadrant's sign.
template <typename Arithmetic, typename Value = typename Arithmetic::Value>
Value Cosine(Arithmetic& a, const Value& y) {
    Status steps;
    Value z;
    a.Magnitude(y, z);
    const QuarterTurns<Value> turns = WholeQuarterTurns(a, z, steps);
    if (a.Declined()) return z;
    Value s;
    TurnsOfHalfPi(a, turns, s);
    a.Difference(z, s, z);
    if (turns.Quadrant % 2 != 0) a.Difference(Arithmetic::HalfPi, z, z);
    a.QuotientBy(z, Four, z);
    CosineOfQuarter(a, z);
    a.Magnitude(z, s);
    if (a.Compare(s, Arithmetic::One) > 0) z = a.IsNegative(z) ? Arithmetic::MinusOne : Arithmetic::One;
    if (turns.Quadrant == 1 || turns.Quadrant == 2) a.Negate(z, z);
    return z;
}

constexpr auto CosineAlgorithm = [](auto& a, const auto& y) { return Cosine(a, y); };
constexpr auto SineAlgorithm = [](auto& a, const auto& x) {
    using Arithmetic = std::remove_reference_t<decltype(a)>;
    typename Arithmetic::Value r;
    a.Difference(Arithmetic::HalfPi, x, r);
    return Cosine(a, r);
};

}  // namespace

void CosineCore(const DecReal& y, DecReal& z, Status& status) {
    RunAlgorithm<StepConditions::Dropped>(CosineAlgorithm, z, status, y);
}

void CosineCoreLiteral(const DecReal& y, DecReal& z, Status& status) {
    RunLiteral<StepConditions::Dropped>(CosineAlgorithm, z, status, y);
}

bool CosineCoreBinary(const DecReal& y, DecReal& z, Status& status) {
    return RunBinary<StepConditions::Dropped>(CosineAlgorithm, z, status, y);
}

void DecSin(const DecReal& x, DecReal& r, Status& status) { RunAlgorithm<StepConditions::Dropped>(SineAlgorithm, r, status, x); }

void DecSinLiteral(const DecReal& x, DecReal& r, Status& status) {
    RunLiteral<StepConditions::Dropped>(SineAlgorithm, r, status, x);
}

void DecSinSteps(const DecReal& x, DecReal& r, Status& status, const StepSink& sink) {
    RunLiteralObserved<StepConditions::Dropped>(sink, SineAlgorithm, r, status, x);
}

bool DecSinBinary(const DecReal& x, DecReal& r, Status& status) {
    return RunBinary<StepConditions::Dropped>(SineAlgorithm, r, status, x);
}

}  // namespace decreal
