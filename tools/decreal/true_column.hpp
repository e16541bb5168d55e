#pragma once
// The true value beside a calculator result: the expression's last request, made on the operands
// as the library stored them, and its exact or correctly rounded value.

#include <decreal/true_value.hpp>

#include <optional>
#include <string>
#include <vector>

#include "tools/decreal/expression_eval.hpp"

namespace decreal::tool {

// The request an expression's value came from: a row of the function table and its operands;
// no row when the value was not requested (an integer literal, a kept value).
struct LastRequest {
    int Row = -1;
    std::vector<Value> Operands;
    Value Result;
    std::uint16_t FailedCode = 0;  // the library's result code when it refused the request: no Result
};

// Evaluates `tree` as Evaluate does, with the same requests in the same order, and records each,
// the one the library refused, which ends the evaluation, included.
Evaluation EvaluateRecording(LibrarySession& session, const SyntaxTree& tree, RequestMode mode, const KeptValues& kept,
                             std::vector<LastRequest>& requests);

// The same, recording the request the value came from, if any.
Evaluation EvaluateRecordingLast(LibrarySession& session, const SyntaxTree& tree, RequestMode mode, const KeptValues& kept,
                                 LastRequest& last);

// The operation of the true values that a request makes, with its operands; none for a row
// that has no true value apart from its result (ARGWORD) and where there is no request.
std::optional<Operation> TrueOperationOf(const LastRequest& last, TrueOperands& operands);

// True for a calculator line `:true` (blanks around it, any case), which turns the column on or off.
bool IsTrueToggle(std::string_view line);

// "  true 2.30258509299404568401799145468  error +1.153E+07 units (+5.006E-07 relative)  neither"
std::string TrueColumn(const LastRequest& last);

}  // namespace decreal::tool
