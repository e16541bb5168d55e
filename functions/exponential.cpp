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

// At full length, as the function table calls it, without the dispatch on the length; the binary
// chain in one piece: flattened, 32.5 ns a call against 36.9 ns (bench/ exp/realistic/internal).
void DecExp(const DecReal& x, DecReal& r, Status& status) {
    constexpr auto binary = [](BinaryArithmetic & a, const StoredBinary& v) __attribute__((flatten)) {
        return ExpCoreOf(a, BinaryArithmetic::FullLength, v);
    };
    constexpr auto literal = [](auto& a, const DecReal& v) { return ExpCoreOf(a, DecLength, v); };
    if (!RunBinary<StepConditions::Passed>(binary, r, status, x)) RunLiteral<StepConditions::Passed>(literal, r, status, x);
}

void DecExpSteps(const DecReal& x, DecReal& r, Status& status, const StepSink& sink) {
    RunLiteralObserved<StepConditions::Passed>(sink, ExpAlgorithm(DecLength), r, status, x);
}

}  // namespace decreal
