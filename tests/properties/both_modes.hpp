#pragma once
// One calculator line evaluated in stack mode and then in direct mode through one loaded
// library. Shared by the calculator's tests and its fuzz harness, which hold the two against each
// other.

#include <string>
#include <string_view>

#include "tools/decreal/eval_command.hpp"

namespace decreal::tool {

struct ModeOutcome {
    bool Ok = false;
    std::string Out;
    std::string Err;
};

struct BothModes {
    ModeOutcome Stack;
    ModeOutcome Direct;

    bool Agree() const { return Stack.Ok == Direct.Ok && Stack.Out == Direct.Out; }
    std::string Describe() const { return "stack: " + Stack.Out + Stack.Err + " direct: " + Direct.Out + Direct.Err; }
};

// Each mode starts without kept values, so that an assignment in one does not reach the other.
inline BothModes EvaluateInBothModes(Calculator& calculator, std::string_view line) {
    BothModes both;
    for (const RequestMode mode : {RequestMode::Stack, RequestMode::Direct}) {
        ModeOutcome& m = mode == RequestMode::Stack ? both.Stack : both.Direct;
        EvalOptions options;
        options.Mode = mode;
        calculator.Kept.clear();
        m.Ok = EvaluateLine(calculator, line, options, "", m.Out, m.Err);
    }
    return both;
}

}  // namespace decreal::tool
