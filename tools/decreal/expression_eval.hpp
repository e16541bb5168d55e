#pragma once
// Evaluates a parsed expression through a loaded library: every number read, every operator and
// every call is a request to the library's entry point.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "tools/decreal/expression_syntax.hpp"
#include "tools/decreal/expression_value.hpp"
#include "tools/decreal/library_session.hpp"

namespace decreal::tool {

enum class RequestMode : std::uint8_t {
    // The named rows by name, the others by their even codes; arguments are descriptors.
    Stack,
    // The odd codes: arguments at host addresses or in registers, the result written at CX.
    // The rows whose direct form means something else (TOSTR and TOTEXT take their width and
    // decimals as bytes of BX and strip no blanks) or that have none (ARGWORD) go in stack mode.
    Direct,
};

struct EvalFailure {
    std::size_t Begin = 0;  // the source bytes of the part that failed
    std::size_t End = 0;
    std::uint16_t Code = 0;  // the library's result code, or 0 when the tool itself could not go on
    std::string Reason;      // for code 0; beside a code, what it means here ("division by zero")
};

struct Evaluation {
    Value Result;
    std::optional<EvalFailure> Failure;
    bool ok() const { return !Failure.has_value(); }
};

// The values a calculator session keeps by name, in upper case: ANS, the last result, and
// those given by `name = expression`.
using KeptValues = std::map<std::string, Value, std::less<>>;

// True for the rows that RequestMode::Direct sends in direct mode.
bool HasDirectForm(int row);

// Evaluates `tree` (parsed from `source`) operand by operand, names from `kept`. The first
// failing request ends it. In direct mode an argument of the wrong type fails with the code
// stack mode gives (12, or 14 for a text argument): there is no descriptor to carry its type.
// A power whose exponent is a real with a fraction is refused before any request: the library
// would cut the exponent toward zero (2 ^ 2.5 would be 4).
Evaluation Evaluate(LibrarySession& session, const SyntaxTree& tree, RequestMode mode, const KeptValues& kept = {});

// "SQRT(-1): FunctionError (15)": the failing part of `source` (cut when long) and why.
std::string DescribeFailure(std::string_view source, const EvalFailure& failure);

}  // namespace decreal::tool
