// The calculator's expressions on arbitrary bytes: the parser gives a well-formed postfix tree or
// an error inside the source, and evaluating the line through the loaded library gives one
// result line or an error, the same in stack and direct mode (for lines without RAND, whose
// generator moves on between the two).

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/harness.hpp"
#include "host/function_table.hpp"
#include "tests/properties/both_modes.hpp"
#include "tools/decreal/expression_syntax.hpp"
#include "tools/decreal/true_column.hpp"

namespace {

using decreal::fuzz::Require;

void CheckTree(std::string_view source, const decreal::tool::ParseResult& parsed) {
    using decreal::tool::NodeKind;
    if (!parsed.ok()) {
        Require(parsed.Error->Offset <= source.size(), "syntax error beyond the source");
        Require(parsed.Error->Column >= 1 && parsed.Error->Column <= source.size() + 1, "syntax error column outside the source");
        Require(!parsed.Error->Message.empty(), "syntax error without a message");
        return;
    }
    int depth = 0;
    for (const auto& node : parsed.Tree.Nodes) {
        Require(node.Begin <= node.End && node.End <= source.size(), "a node outside the source");
        if (node.Kind == NodeKind::Row) {
            Require(node.Row >= 0 && node.Row < decreal::host::FunctionCount, "a node of no row");
            const int arity = decreal::host::FunctionTable()[static_cast<std::size_t>(node.Row)].Arity;
            Require(depth >= arity, "a row with fewer operands than its arity");
            depth -= arity;
        }
        ++depth;
    }
    Require(depth == 1, "a tree that is not one expression");
}

bool MentionsRand(std::string_view source) {
    std::string lower(source);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("rand") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace decreal::tool;
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    const ParseResult parsed = ParseExpression(source);
    CheckTree(source, parsed);
    // The calculator's own switch of the true-value column, not an expression: it would change
    // what every later input prints.
    if (IsTrueToggle(source)) return 0;

    // Loading costs more than any expression: one session serves every input, as one serves
    // every line of a run of the calculator.
    static Calculator calculator;
    Require(calculator.Session.Loaded(), "the library did not load");
    const BothModes both = EvaluateInBothModes(calculator, source);
    for (const ModeOutcome* m : {&both.Stack, &both.Direct}) {
        if (m->Ok) {
            Require(parsed.ok(), "a line that does not parse gave a result");
            Require(m->Err.empty(), "a result with an error message");
            if (!parsed.Assigns.empty()) {
                Require(m->Out.empty(), "a value kept with output");
                continue;
            }
            Require(!m->Out.empty() && m->Out.back() == '\n' && m->Out.find('\n') == m->Out.size() - 1,
                    "a result not on one line");
        } else {
            Require(!m->Err.empty(), "a failure without a message");
        }
    }
    if (!MentionsRand(source)) Require(both.Agree(), "stack and direct mode differ", both.Describe());
    return 0;
}
