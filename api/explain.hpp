#pragma once
// The steps the library's literal path takes for one operation, as `decreal explain` shows them:
// each step's name, its place in its loop and working length, its operands and its result.

#include <decreal/true_value.hpp>

#include <string>
#include <vector>

namespace decreal::api {

struct ExplainedStep {
    std::string What;  // "estimate", "step", "check", "re-run", or the operation: "sum", "product", ...
    int Index = -1;    // the step's number in its loop, from 0; -1 outside one
    int Length = 0;    // the working length in bytes; 0 where the step has none
    std::string A;     // the operands and the result as exact texts ("" where the step has none)
    std::string B;
    std::string Result;
};

struct Explanation {
    bool Explained = false;  // false: the operation's steps are not observed (Why says so)
    std::string Why;
    std::vector<ExplainedStep> Steps;
    Real Result{};  // what the observed steps gave: a real, or for a text the text
    std::string Text;
    bool Refused = false;
};

// Runs `op` on its operands on the literal path with every step recorded.
Explanation ExplainSteps(Operation op, const TrueOperands& operands);

}  // namespace decreal::api
