#pragma once
// Running an algorithm written once over an arithmetic: on the binary arithmetic where it is
// taken, else on the literal one.

#include <type_traits>
#include <utility>

#include "decimal/binary_arithmetic.hpp"
#include "decimal/literal_arithmetic.hpp"
#include "decimal/precision_loop.hpp"

namespace decreal {

// algorithm(arithmetic, operands...) over the literal arithmetic: r written unless the operands
// were refused (then Refused is raised); the steps' conditions raised where Conditions passes them.
// The observer sees every operation (decimal/step_observer.hpp); the library's own runs take none.
template <StepConditions Conditions, typename Observer, typename Algorithm, typename... Operands>
void RunLiteralObserved(const Observer& observer, Algorithm&& algorithm, DecReal& r, Status& status,
                        const Operands&... operands) {
    Status steps;
    LiteralArithmetic<Observer> a{steps, observer};
    const DecReal v = algorithm(a, operands...);
    if (a.Refused()) {
        status.Raise(Condition::Refused);
        return;
    }
    r = v;
    if constexpr (Conditions == StepConditions::Passed) status |= steps;
}

template <StepConditions Conditions, typename Algorithm, typename... Operands>
void RunLiteral(Algorithm&& algorithm, DecReal& r, Status& status, const Operands&... operands) {
    RunLiteralObserved<Conditions>(NoObserver{}, algorithm, r, status, operands...);
}

template <StepConditions Conditions, typename Algorithm, typename... Operands>
void RunAlgorithm(Algorithm&& algorithm, DecReal& r, Status& status, const Operands&... operands) {
    if (!RunBinary<Conditions>(algorithm, r, status, operands...)) RunLiteral<Conditions>(algorithm, r, status, operands...);
}

// step(i) for i = 0 .. Count-1 while it returns true: a fixed number of steps at one length
// (PrecisionLoop with start and final length equal). The literal arithmetic runs them as a loop
// (the small build's code stays one step long); the binary one unrolls them, i an
// integral_constant, so that each step's divisor and factor are known where it is compiled.
template <int Count, typename Arithmetic, typename Step>
constexpr void FixedSteps(const Arithmetic& /*a*/, Step&& step) {
    if constexpr (Arithmetic::UnrollsSteps) {
        [&]<int... I>(std::integer_sequence<int, I...>) { (step(std::integral_constant<int, I>{}) && ...); }
        (std::make_integer_sequence<int, Count>{});
    } else {
        for (int i = 0; i < Count; ++i) {
            if (!step(i)) break;
        }
    }
}

// step(length) for the Count steps of the iteration driver from Start to Final (StepLength); the
// caller clears what the driver would. The binary arithmetic unrolls them, each length an
// integral_constant.
template <int Count, int Start, int Final, typename Arithmetic, typename Step>
constexpr void PrecisionSteps(const Arithmetic& /*a*/, Step&& step) {
    if constexpr (Arithmetic::UnrollsSteps) {
        [&]<int... I>(std::integer_sequence<int, I...>) {
            (step(std::integral_constant<int, StepLength(I, Count, Start, Final)>{}), ...);
        }
        (std::make_integer_sequence<int, Count>{});
    } else {
        for (int i = 0; i < Count; ++i) step(StepLength(i, Count, Start, Final));
    }
}

}  // namespace decreal
