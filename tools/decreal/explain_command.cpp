/*
 * Evaluates expressions while recording their library requests, then sets the steps of each
 * request beside what the library gave and reports whether the two agree. RunExplain parses and
 * evaluates an expression, ExplainRequest turns each recorded request into an Explained with its
 * verdict, and AppendText or AppendJson writes that out. A syntax error, a failed evaluation or a
 * disagreement makes the exit status 1, but the remaining expressions are still taken. One
 * Calculator, and so one loaded library, serves the whole run.
 */
#include "tools/decreal/explain_command.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "api/explain.hpp"
#include "tools/decreal/command_line.hpp"
#include "tools/decreal/eval_command.hpp"
#include "tools/decreal/expression_names.hpp"
#include "tools/decreal/json.hpp"
#include "tools/decreal/output.hpp"
#include "tools/decreal/true_column.hpp"

namespace decreal::tool {

namespace {

std::string Shown(const Value& v) {
    std::string out;
    AppendValue(out, v, false);
    return out;
}

// The result of a request as shown: its value, or the library's refusal and its code.
std::string ResultOf(const LastRequest& r) {
    return r.FailedCode != 0 ? "failure (code " + std::to_string(r.FailedCode) + ")" : Shown(r.Result);
}

// The largest magnitude, of either sign: what a step that leaves the range gives.
bool IsOverflowBound(const Real& r) {
    static constexpr std::array<std::uint8_t, 8> kLargest{0xFF, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99};
    // The negative form of kLargest: byte 0 is inverted from FF to 00, and the ten's complement of
    // fourteen nines is thirteen zeros and a 1.
    static constexpr std::array<std::uint8_t, 8> kMostNegative{0, 0, 0, 0, 0, 0, 0, 1};
    const auto bytes = r.ToBytes();
    return std::equal(bytes.begin(), bytes.end(), kLargest.begin()) ||
           std::equal(bytes.begin(), bytes.end(), kMostNegative.begin());
}

// One request and its recorded steps.
struct Explained {
    // Not owned: it points at the caller's request, which must stay in place as long as this is
    // used.
    const LastRequest* Request = nullptr;
    api::Explanation Steps;
    // Starts true, so that a request without recorded steps does not count as a disagreement.
    bool Agrees = true;
};

Explained ExplainRequest(const LastRequest& request) {
    Explained e;
    e.Request = &request;
    TrueOperands operands;
    const std::optional<Operation> op = TrueOperationOf(request, operands);
    if (!op) {
        // Why is what AppendText prints in place of the steps.
        e.Steps.Why = "its steps are not recorded";
        return e;
    }
    e.Steps = api::ExplainSteps(*op, operands);
    if (!e.Steps.Explained) return e;
    if (request.FailedCode != 0) {
        // The library fails a request it refuses, and one whose steps overflow to the largest
        // magnitude.
        e.Agrees = e.Steps.Refused || IsOverflowBound(e.Steps.Result);
        return e;
    }
    if (*op == Operation::ToFixedText) {
        // The host is handed the text less the blanks before it beyond its width, or, where a
        // digit or the sign stands there or the digits do not fit at all (the conversion
        // refuses), the overflow form of asterisks.
        const std::string& written = e.Steps.Text;
        const std::string& given = request.Result.Text;
        // With width 4, a written "  3.14" has 2 characters too many, both blanks, so the host
        // must hold "3.14". A written " 13.14" also has 2 too many, but its first digit stands at
        // index 1, inside the part to drop, so the host must hold nothing but asterisks and
        // points. A width of zero or less leaves no room, and then any character other than a
        // blank fails to fit.
        const std::size_t width = operands.Width > 0 ? static_cast<std::size_t>(operands.Width) : 0;
        const std::size_t extra = written.size() > width ? written.size() - width : 0;
        const bool fits = !e.Steps.Refused && written.find_first_not_of(' ') >= extra;
        e.Agrees = request.Result.Type == ValueType::Text &&
                   (fits ? given == written.substr(extra) : given.find_first_not_of("*.") == std::string::npos);
        return e;
    }
    // Outside the fixed text only a real can agree, and it must equal the result of the steps; the
    // type is tested first, so the Real member is read only when it holds the result.
    e.Agrees = request.Result.Type == ValueType::Real && !e.Steps.Refused && e.Steps.Result == request.Result.Real;
    return e;
}

std::string Call(const LastRequest& r) {
    // Row serves directly as the index into the name table, so it must be a row that the table
    // has.
    std::string out(RowNames()[static_cast<std::size_t>(r.Row)].Name);
    out += '(';
    for (std::size_t k = 0; k < r.Operands.size(); ++k) out += (k > 0 ? ", " : "") + Shown(r.Operands[k]);
    return out + ")";
}

void AppendText(std::string& out, const Explained& e) {
    out += Call(*e.Request) + " = " + ResultOf(*e.Request) + "\n";
    if (!e.Steps.Explained) {
        out += "  (" + e.Steps.Why + ")\n";
        return;
    }
    for (const api::ExplainedStep& s : e.Steps.Steps) {
        out += "  " + s.What;
        // Index 0 is a real index and is shown; a negative one means the step has none, whereas a
        // length of 0 already means none. A step called T with index 3, no length, A "1", B "2"
        // and result "3" reads "T [3]: 1, 2 -> 3".
        if (s.Index >= 0) out += " [" + std::to_string(s.Index) + "]";
        if (s.Length > 0) out += " at length " + std::to_string(s.Length);
        out += ": ";
        if (!s.A.empty()) {
            out += s.A;
            if (!s.B.empty()) out += ", " + s.B;
            out += " -> ";
        }
        out += s.Result + "\n";
    }
    // A refusal is tested first, because the steps then have no result to show. Otherwise a text
    // that is not empty is the result, and failing that the real is.
    const std::string gives = e.Steps.Refused         ? (e.Steps.Text.empty() && e.Request->Result.Type == ValueType::Text
                                                             ? "a refusal, handed to the host as asterisks"
                                                             : "a refusal")
                              : !e.Steps.Text.empty() ? "\"" + e.Steps.Text + "\""
                                                      : std::string(e.Steps.Result.ToText().view());
    if (e.Request->FailedCode != 0) {
        // On a failed request ExplainRequest sets Agrees for a refusal or for a result at the
        // overflow bound. When the steps agree without a refusal they have therefore reached that
        // bound, which is what the second wording says.
        const std::string what = e.Steps.Refused ? "give a refusal" : "overflow to " + gives;
        out += e.Agrees ? "  the steps " + what + ", the library's failure\n"
                        : "  the steps give " + gives + ", but the library failed\n";
        return;
    }
    out += e.Agrees ? "  the steps give " + gives + ", the library's result\n"
                    : "  the steps give " + gives + ", but the library gave " + ResultOf(*e.Request) + "\n";
}

// The name is written as it stands, so it must need no escaping; the text is escaped. Commas are
// left to the caller.
void AppendField(std::string& out, std::string_view name, std::string_view text) {
    out += '"';
    out += name;
    out += "\":";
    AppendJsonString(out, text);
}

// Writes one object without a line end, so that the caller can join several in an array. Operands
// and results are strings in the calculator's notation, so a JSON reader's number type cannot
// change their digits, and a text value keeps its own quotes inside the string.
void AppendJson(std::string& out, const Explained& e) {
    const LastRequest& r = *e.Request;
    out += "{";
    AppendField(out, "call", RowNames()[static_cast<std::size_t>(r.Row)].Name);
    out += ",\"operands\":[";
    for (std::size_t k = 0; k < r.Operands.size(); ++k) {
        if (k > 0) out += ',';
        AppendJsonString(out, Shown(r.Operands[k]));
    }
    out += "],";
    if (r.FailedCode != 0) {
        out += "\"result\":null,\"failure\":" + std::to_string(r.FailedCode);
    } else {
        AppendField(out, "result", Shown(r.Result));
    }
    out += std::string(",\"explained\":") + (e.Steps.Explained ? "true" : "false") + ",\"steps\":[";
    for (std::size_t k = 0; k < e.Steps.Steps.size(); ++k) {
        const api::ExplainedStep& s = e.Steps.Steps[k];
        out += k > 0 ? ",{" : "{";
        AppendField(out, "what", s.What);
        // An absent index or length is written as null, so every step has the same keys.
        out += ",\"index\":" + (s.Index >= 0 ? std::to_string(s.Index) : std::string("null"));
        out += ",\"length\":" + (s.Length > 0 ? std::to_string(s.Length) : std::string("null")) + ",";
        AppendField(out, "a", s.A);
        out += ',';
        if (s.B.empty()) {
            out += "\"b\":null";
        } else {
            AppendField(out, "b", s.B);
        }
        out += ',';
        AppendField(out, "result", s.Result);
        out += '}';
    }
    out += "],\"steps_give\":";
    // Null stands both for a refusal and for steps that were not recorded; "explained" tells the
    // two apart. It must also be read along with "agrees", which stays true when nothing was
    // explained.
    if (e.Steps.Explained && !e.Steps.Refused) {
        AppendJsonString(out, e.Steps.Text.empty() ? std::string(e.Steps.Result.ToText().view()) : e.Steps.Text);
    } else {
        out += "null";
    }
    out += std::string(",\"agrees\":") + (e.Agrees ? "true" : "false") + "}";
}

}  // namespace

int RunExplain(std::span<const std::string_view> args, std::FILE* outFile, std::FILE* err) {
    static constexpr std::array<OptionSpec, 1> kSpecs{{{"--json"}}};
    CommandLine line;
    if (!ReadCommandLine(args, kSpecs, "explain", err, line)) return 2;
    if (line.Operands.empty()) return BadCommandLine(err, "explain", "give an expression, e.g. decreal explain \"LN(10)\"");
    const bool json = line.Has("--json");
    Calculator calculator;
    if (!calculator.Session.Loaded()) {
        std::fprintf(err, "decreal explain: the library did not load\n");
        return 1;
    }
    Output out(outFile);
    int status = 0;
    for (const std::string_view expression : line.Operands) {
        const ParseResult parsed = ParseExpression(expression);
        std::string text;
        std::string failure;
        if (!parsed.ok()) {
            // A syntax error leaves text empty, so even with --json the expression gives a message
            // and no object.
            failure = "decreal explain: column " + std::to_string(parsed.Error->Column) + ": " + parsed.Error->Message + "\n";
        } else {
            std::vector<LastRequest> requests;
            // The loop below runs whether or not the evaluation succeeded, so the requests
            // recorded up to a failure are still explained.
            const Evaluation result =
                EvaluateRecording(calculator.Session, parsed.Tree, RequestMode::Stack, calculator.Kept, requests);
            if (!result.ok()) failure = DescribeFailure(expression, *result.Failure) + "\n";
            if (json) {
                text += "{";
                AppendField(text, "expression", expression);
                text += ",\"requests\":[";
            }
            for (std::size_t k = 0; k < requests.size(); ++k) {
                // The Explained points into requests, which must not grow or shrink while it is in
                // use.
                const Explained e = ExplainRequest(requests[k]);
                if (!e.Agrees) status = 1;
                if (json) {
                    if (k > 0) text += ',';
                    AppendJson(text, e);
                } else {
                    AppendText(text, e);
                }
            }
            // Each expression that parses gives one object on a line of its own; there is no array
            // around them all.
            if (json) text += "]}\n";
            // An integer alone is a value of the expression, not a request: say so rather than
            // print nothing.
            if (!json && result.ok() && requests.empty()) text += std::string(expression) + ": no request of the library\n";
        }
        if (!failure.empty()) status = 1;
        // The explanation is written and flushed before the failure message, so the steps that led
        // to a failure appear ahead of it. When the flush fails, the run ends there and Finish
        // settles the exit status.
        out.Write(text);
        if (!out.Flush()) break;
        std::fwrite(failure.data(), 1, failure.size(), err);
        std::fflush(err);
    }
    return out.Finish(err, "explain", status);
}

int RunExplainCommand(std::span<const std::string_view> args) { return RunExplain(args, stdout, stderr); }

}  // namespace decreal::tool
