#include "decimal/power.hpp"

#include "decimal/arithmetics.hpp"
#include "decimal/bcd_words.hpp"
#include "decimal/binary_power.hpp"
#include "decimal/constants.hpp"
#include "decimal/divide.hpp"
#include "decimal/fast_paths.hpp"
#include "decimal/multiply.hpp"
#include "decimal/step_observer.hpp"
#include "decimal/work_form.hpp"

namespace decreal {

namespace {

// The squarings and products, each told to `sink`.
template <typename Sink>
void SquaringsOf(Multiplication multiply, int length, const DecReal& x, std::uint16_t m, DecReal& result, Status& products,
                 const Sink& sink) {
    const auto product = [&](const DecReal& a, const DecReal& b, DecReal& r, const char* what, int i) {
        [[maybe_unused]] const DecReal left = a;
        [[maybe_unused]] const DecReal right = b;
        multiply(length, a, b, r, products);
        if constexpr (Observes<Sink>) sink({what, i, length, left, right, r, false, {}});
    };
    SquareAndMultiplyWith(x, DecOne, m, result, product);
}

}  // namespace

void SquareAndMultiplyBy(Multiplication multiply, int length, const DecReal& x, std::uint16_t m, DecReal& result,
                         Status& products) {
    SquaringsOf(multiply, length, x, m, result, products, NoSteps{});
}

namespace {

// ---- The squarings and products, as each arithmetic takes them ----

template <typename Observer>
void PowerOfMagnitude(LiteralArithmetic<Observer>& a, int length, const DecReal& x, std::uint16_t m, DecReal& result) {
    if constexpr (std::is_same_v<Observer, NoObserver>) {
        SquareAndMultiplyBy(DecMultiply, length, x, m, result, a.Conditions());
    } else {
        SquaringsOf(DecMultiply, length, x, m, result, a.Conditions(), a.Observing());
    }
}

// In binary: on the binary values at the products' length (decimal/binary_power.hpp).
template <int L>
void PowerOfMagnitude(BinaryArithmetic& a, std::integral_constant<int, L> /*length*/, const StoredBinary& x, std::uint16_t m,
                      StoredBinary& result) {
    StoredBinaryResult p;
    if constexpr (L == DecLength) {
        p = PowerStoredBinary(x, m);
    } else {
        PowerStoredBinaryAtLength(L, x, m, p);
    }
    result = a.Kept(p);
}

// ---- The algorithm ----

// x^n, every product and the reciprocal at `length`. Where the power lies beyond the range: at
// lengths below 8 a saturated negative product would read back as zero, so it is not carried
// through further products.
template <typename Arithmetic, typename Length, typename Value = typename Arithmetic::Value>
Value PowerInt(Arithmetic& a, Length length, const Value& x, std::int16_t n) {
    Value result = Arithmetic::One;
    if (n == 0) return result;
    const Value beyond = a.IsNegative(x) && (n & 1) != 0 ? Arithmetic::MostNegative : Arithmetic::Largest;
    const auto m = static_cast<std::uint16_t>(n < 0 ? -static_cast<int>(n) : n);
    const Status before = a.Exchange({});
    PowerOfMagnitude(a, length, x, m, result);
    const Status products = a.Exchange(before);
    if (products.Has(Condition::Overflow)) {
        // For n < 0 the true power underflows; its reciprocal is not formed from a saturated value.
        result = n > 0 ? beyond : Arithmetic::Zero;
        a.Raise(Condition::Overflow);
    } else if (n < 0 && products.Has(Condition::Underflow) && a.IsZero(result)) {
        // The power underflowed to zero: its reciprocal lies beyond the range.
        a.Raise(Condition::Overflow);
        result = beyond;
    } else if (n < 0) {
        // Of the reciprocal's conditions only its Overflow is passed on. 0^n stays 0: the division
        // refuses it and leaves the result as it is.
        const Status outer = a.Exchange({});
        a.Reciprocal(result, result, length);
        if (a.Exchange(outer).Has(Condition::Overflow)) a.Raise(Condition::Overflow);
    }
    return result;
}

constexpr auto PowerAlgorithm(int length, std::int16_t n) {
    return [length, n](auto& a, const auto& x) {
        return AtLength<4, 5, 6, 7, 8>(a, length, [&](auto l) { return PowerInt(a, l, x, n); });
    };
}

}  // namespace

void DecPowerInt(int length, const DecReal& x, std::int16_t n, DecReal& r, Status& status) {
    RunAlgorithm<StepConditions::Passed>(PowerAlgorithm(length, n), r, status, x);
}

void DecPowerIntLiteral(int length, const DecReal& x, std::int16_t n, DecReal& r, Status& status) {
    RunLiteral<StepConditions::Passed>(PowerAlgorithm(length, n), r, status, x);
}

void DecPowerIntSteps(int length, const DecReal& x, std::int16_t n, DecReal& r, Status& status, const StepSink& sink) {
    RunLiteralObserved<StepConditions::Passed>(sink, PowerAlgorithm(length, n), r, status, x);
}

}  // namespace decreal
