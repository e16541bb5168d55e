/*
 * Evaluates calculator lines, carrying the library session, the kept values and the true-value
 * switch from one line to the next in a Calculator. A line is first checked for the toggle and for
 * other colon commands, then parsed and evaluated; its value is either kept under a name or
 * printed and kept as ANS. EvaluateLine writes to strings and leaves the streams to its caller,
 * which RunEval uses to keep results and messages in order.
 */
#include "tools/decreal/eval_command.hpp"

#include <algorithm>
#include <array>

#include "tools/decreal/command_line.hpp"
#include "tools/decreal/output.hpp"
#include "tools/decreal/true_column.hpp"

namespace decreal::tool {

namespace {

constexpr std::size_t kShownWidth = 72;
// Kept values are bounded, so that no input can grow a session without end.
constexpr std::size_t kMaxKept = 1000;
constexpr std::size_t kMaxKeptText = 4096;

// The line as shown under an error: control bytes as '?', and a window around `column` when the
// line is long. `column` becomes the caret's column in what is shown.
std::string Shown(std::string_view line, std::size_t& column) {
    std::string shown;
    std::size_t index = 0;
    // Column 100 gives first = 64, so characters 65 to 136 are shown; after the leading dots the
    // caret moves to 100 - 64 + 3 = 39. Up to column 36 the line is shown from its start.
    std::size_t first = column > kShownWidth / 2 ? column - kShownWidth / 2 : 0;
    for (std::size_t k = 0; k < line.size(); ++k) {
        const auto c = static_cast<unsigned char>(line[k]);
        // A UTF-8 continuation byte belongs to the character before it: it is copied when that
        // character is in the window, but not counted, so columns and the width are in characters,
        // not bytes.
        if ((c & 0xC0) == 0x80) {
            if (index > first && index - first <= kShownWidth) shown += line[k];
            continue;
        }
        ++index;
        if (index <= first || index - first > kShownWidth) continue;
        shown += c == '\t' ? ' ' : (c < 0x20 || c == 0x7F) ? '?' : line[k];
    }
    if (first > 0) shown = "..." + shown;
    column = column - first + (first > 0 ? 3 : 0);
    return shown;
}

}  // namespace

bool ReadEvalOptions(std::span<const std::string_view> args, EvalOptions& options, std::vector<std::string_view>& rest,
                     std::string& error) {
    static constexpr std::array<OptionSpec, 3> kSpecs{{{"--direct"}, {"--hex"}, {"--true"}}};
    CommandLine line;
    if (!SplitCommandLine(args, kSpecs, line, error)) return false;
    if (line.Has("--direct")) options.Mode = RequestMode::Direct;
    options.Hex = line.Has("--hex");
    options.True = line.Has("--true");
    // The operands are views into the text behind args, which must outlive rest.
    rest = std::move(line.Operands);
    return true;
}

bool EvaluateLine(Calculator& calculator, std::string_view line, const EvalOptions& options, std::string_view where,
                  std::string& out, std::string& err) {
    if (IsTrueToggle(line)) {
        calculator.ShowTrue = !calculator.ShowTrue;
        out += calculator.ShowTrue ? "true values: on\n" : "true values: off\n";
        return true;
    }
    if (const std::size_t first = line.find_first_not_of(" \t"); first != std::string_view::npos && line[first] == ':') {
        err.append(where);
        // The colon itself is neither blank nor line end, so the search from the back finds
        // something and the length cannot wrap.
        err += (where.empty() ? "" : ": ") + Quoted(line.substr(first, line.find_last_not_of(" \t\r") - first + 1)) +
               " is no command of the calculator: :true turns the true values on or off (--hex and --direct are options: "
               "decreal --hex)\n";
        return false;
    }
    const ParseResult parsed = ParseExpression(line);
    if (!parsed.ok()) {
        const SyntaxError& e = *parsed.Error;
        // Shown moves this copy to the caret's place in the window, while the message keeps the
        // column in the full line.
        std::size_t caret = e.Column;
        const std::string shown = Shown(line, caret);
        err.append(where);
        err += (where.empty() ? "column " : ", column ") + std::to_string(e.Column) + ": " + e.Message + "\n  " + shown + "\n  ";
        // Columns count from 1; a column of 0 would wrap here.
        err.append(caret - 1, ' ');
        err += "^\n";
        return false;
    }
    const bool showTrue = options.True || calculator.ShowTrue;
    LastRequest last;
    Evaluation result = showTrue ? EvaluateRecordingLast(calculator.Session, parsed.Tree, options.Mode, calculator.Kept, last)
                                 : Evaluate(calculator.Session, parsed.Tree, options.Mode, calculator.Kept);
    if (!result.ok()) {
        err.append(where);
        err += (where.empty() ? "" : ": ") + DescribeFailure(line, *result.Failure) + "\n";
        return false;
    }
    // The length of a text is known only after evaluation, so the limits are tested here. Giving a
    // new value to an existing name adds no entry and is allowed even when the table is full. A
    // refusal leaves the old value in place.
    if (!parsed.Assigns.empty()) {
        const char* refused = !calculator.Kept.contains(parsed.Assigns) && calculator.Kept.size() >= kMaxKept
                                  ? "no more values can be kept (at most 1000 names)"
                              : result.Result.Text.size() > kMaxKeptText ? "a kept text holds at most 4096 bytes"
                                                                         : nullptr;
        if (refused != nullptr) {
            err.append(where);
            err += (where.empty() ? "" : ": ") + std::string(refused) + "\n";
            return false;
        }
        calculator.Kept.insert_or_assign(parsed.Assigns, std::move(result.Result));
        return true;
    }
    AppendValue(out, result.Result, options.Hex);
    if (showTrue) out += TrueColumn(last);
    out += '\n';
    // Moved last, since the lines above still read the result. A line that fails returns earlier,
    // so ANS stays the last printed result.
    calculator.Kept.insert_or_assign("ANS", std::move(result.Result));
    return true;
}

int RunEval(std::span<const std::string_view> args, std::FILE* outFile, std::FILE* err) {
    EvalOptions options;
    std::vector<std::string_view> expressions;
    std::string message;
    if (!ReadEvalOptions(args, options, expressions, message)) return BadCommandLine(err, "eval", message);
    if (expressions.empty()) return BadCommandLine(err, "eval", "give an expression, e.g. decreal eval \"SQRT(2)\"");
    // One calculator serves all the arguments, so "x = 2" "x * 3" prints just 6.
    Calculator calculator;
    if (!calculator.Session.Loaded()) {
        std::fprintf(err, "decreal eval: the library did not load\n");
        return 1;
    }
    Output out(outFile);
    int status = 0;
    for (const std::string_view expression : expressions) {
        std::string result;
        std::string failure;
        if (!EvaluateLine(calculator, expression, options, "", result, failure)) status = 1;
        // Results of earlier expressions must be out before this one's message is written.
        if (!out.Flush()) break;
        std::fwrite(failure.data(), 1, failure.size(), err);
        std::fflush(err);
        out.Write(result);
    }
    return out.Finish(err, "eval", status);
}

int RunEvalCommand(std::span<const std::string_view> args) { return RunEval(args, stdout, stderr); }

}  // namespace decreal::tool
