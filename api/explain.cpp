#include "api/explain.hpp"

#include "api/bridge.hpp"
#include "decimal/step_observer.hpp"
#include "functions/arcsine.hpp"
#include "functions/sine.hpp"

namespace decreal::api {

namespace {

std::string Shown(const DecReal& x) {
    const Real r = ToReal(x);
    if (r.CheckForm().ok()) return std::string(r.ToText().view());
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string hex = "bytes ";
    for (const std::uint8_t b : x.Bytes) {
        hex += kHex[b >> 4];
        hex += kHex[b & 0x0F];
    }
    return hex;
}

// What the sink hears, as text.
void Record(void* context, const StepEvent& e) {
    auto& steps = *static_cast<std::vector<ExplainedStep>*>(context);
    ExplainedStep s;
    s.What = e.What;
    s.Index = e.Index;
    s.Length = e.Length;
    s.A = Shown(e.A);
    // The operations of one operand are told it twice.
    const std::string_view what = e.What;
    if (what != "negation" && what != "magnitude" && what != "small quotient") s.B = Shown(e.B);
    s.Result = Shown(e.Result);
    steps.push_back(std::move(s));
}

using Observed = void (*)(const DecReal&, DecReal&, Status&, const StepSink&);

Observed ObservedEntry(Operation op) {
    switch (op) {
        case Operation::Sin: return DecSinSteps;
        case Operation::Arcsin: return DecArcsinSteps;
        default: return nullptr;
    }
}

}  // namespace

Explanation ExplainSteps(Operation op, const TrueOperands& operands) {
    Explanation e;
    const Observed entry = ObservedEntry(op);
    if (entry == nullptr) {
        e.Why = "its steps are not observed";
        return e;
    }
    e.Explained = true;
    const StepSink sink(Record, &e.Steps);
    DecReal r{};
    Status status;
    entry(ToDec(operands.A), r, status, sink);
    e.Refused = status.Has(Condition::Refused);
    e.Result = ToReal(r);
    return e;
}

}  // namespace decreal::api
