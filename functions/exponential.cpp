#include "functions/exponential.hpp"

#include "decimal/step_observer.hpp"
#include "functions/exp_core.hpp"

namespace decreal {

namespace {

// The binary arithmetic takes the lengths the logarithm's steps run at and declines others.
constexpr auto ExpAlgorithm(int n) {
    return [n](auto& a, const auto& x) { return AtLength<4, 6, 8>(a, n, [&](auto length) { return ExpCoreOf(a, length, x); }); };
}

}  // namespace

void ExpCore(int n, const DecReal& x, DecReal& r, Status& status) {
    RunAlgorithm<StepConditions::Passed>(ExpAlgorithm(n), r, status, x);
}

void ExpCoreLiteral(int n, const DecReal& x, DecReal& r, Status& status) {
    RunLiteral<StepConditions::Passed>(ExpAlgorithm(n), r, status, x);
}

void DecExp(const DecReal& x, DecReal& r, Status& status) { ExpCore(DecLength, x, r, status); }

void DecExpSteps(const DecReal& x, DecReal& r, Status& status, const StepSink& sink) {
    RunLiteralObserved<StepConditions::Passed>(sink, ExpAlgorithm(DecLength), r, status, x);
}

}  // namespace decreal
