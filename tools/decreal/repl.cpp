#include "tools/decreal/repl.hpp"

#include <decreal/decreal.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/decreal/command_line.hpp"
#include "tools/decreal/eval_command.hpp"
#include "tools/decreal/line_reader.hpp"
#include "tools/decreal/output.hpp"
#include "tools/decreal/repl_terminal.hpp"

namespace decreal::tool {

namespace {

constexpr std::size_t kMaxLine = 1 << 20;
constexpr std::size_t kFlushAt = 1 << 16;

// What a line of the calculator asks for.
enum class LineKind : std::uint8_t { Skipped, Help, Quit, Expression };

// The calculator's own page for `help` at its prompt; `decreal help eval` has the whole story.
constexpr std::string_view kCalculatorHelp =
    R"help(One expression a line; its result is the library's, shown exactly.
  1.5 + 2 * 3     + - * /, MOD (or %), ^ for an integer power, ( )
  SQRT(2)         a function of the library: ABS EXP LOG LN MAX MIN RAND
                  SQRT TRUNC SIN ARCSIN TONUM TOSTR ('decreal functions')
  TOSTR(2/3, 8, 4)  a real as text with a width and decimals
  rate = 0.5      keeps a value under a name; ans is the last result
  "text"          a text, for TONUM, ASC, ARGWORD
  # ...           a comment
  :true           the true value beside each result, on or off
Numbers have no exponent (TONUM reads none): 1.5 * 10 ^ -5, not 1.5E-05.
Failures show the part that failed and the library's result code.
Up and down recall earlier lines (kept in ~/.decreal_history, or in the
file DECREAL_HISTORY names; DECREAL_HISTORY= keeps none). Ctrl-C cancels
a line; quit, exit() or Ctrl-D ends. More: decreal help eval.
)help";

LineKind Classify(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos || line[first] == '#') return LineKind::Skipped;
    std::string word = UpperCase(line.substr(first, line.find_last_not_of(" \t\r") - first + 1));
    // help(), quit() and exit() as Python's prompt has them.
    if (word.ends_with("()")) word.resize(word.size() - 2);
    if (word == "HELP") return LineKind::Help;
    if (word == "QUIT" || word == "EXIT") return LineKind::Quit;
    return LineKind::Expression;
}

// Where the calculator keeps its history: the file DECREAL_HISTORY names (none when it is set
// empty), else .decreal_history in the home directory; none without a home.
struct HistoryFile {
    std::string Path;
    bool Named = false;  // by DECREAL_HISTORY
};

HistoryFile FindHistory() {
    if (const char* setting = std::getenv("DECREAL_HISTORY")) return {setting, *setting != '\0'};
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') return {};
    return {std::string(home) + "/.decreal_history", false};
}

// A history is a regular file, or one not made yet. Anything else is neither read nor written: a
// device such as /dev/zero would be read without end, and a pipe would hold the session at its
// first line until something reads it. A named one is reported; the home's is passed over.
void RefuseIrregularHistory(HistoryFile& history, bool& reported) {
    struct stat status {};
    if (history.Path.empty() || stat(history.Path.c_str(), &status) != 0 || S_ISREG(status.st_mode)) return;
    if (history.Named) {
        std::fprintf(stderr, "decreal: the history is not kept: %s (DECREAL_HISTORY) is not a regular file\n",
                     Quoted(history.Path, 200).c_str());
    }
    history.Path.clear();
    reported = true;
}

// Keeps the session's lines in the history file. A file the user named that cannot be written
// is reported, once; the home directory's is passed over in silence: a home that cannot be
// written (a service account, a read-only container) would otherwise complain at every
// session of a user who never asked for a history.
void KeepHistory(const HistoryFile& history, bool& reported) {
    const int error = SaveHistory(history.Path);
    if (error == 0 || !history.Named || reported) return;
    reported = true;
    std::fprintf(stderr, "decreal: the history is not kept: cannot write %s (DECREAL_HISTORY): %s\n",
                 Quoted(history.Path, 200).c_str(), std::strerror(error));
}

bool ReadOptions(std::span<const std::string_view> args, EvalOptions& options, std::FILE* err) {
    std::vector<std::string_view> rest;
    std::string error;
    if (ReadEvalOptions(args, options, rest, error) && rest.empty()) return true;
    if (error.empty()) error = "unexpected argument " + Quoted(rest.front());
    BadCommandLine(err, "", error);
    return false;
}

// A person at a terminal: a failing line is answered and forgotten, so the session ends with
// status 0 unless its output could not be written.
int RunTerminal(const EvalOptions& options) {
    // Line editing reads and shows the user's characters (UTF-8 and others). In the C locale it
    // would drop every byte above 127, so that locale gives way to C.UTF-8, as Python's does.
    const char* locale = std::setlocale(LC_CTYPE, "");
    if (locale == nullptr || std::strcmp(locale, "C") == 0 || std::strcmp(locale, "POSIX") == 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
    Calculator calculator;
    if (!calculator.Session.Loaded()) {
        std::fprintf(stderr, "decreal: the library did not load\n");
        return 1;
    }
    Output output(stdout);
    output.Write("decreal " + std::string(Version()) +
                 ": one expression a line, e.g. SQRT(2) or TOSTR(2/3, 8, 4).\n"
                 "'help' explains the rest; 'quit', exit() or Ctrl-D ends, Ctrl-C cancels a line.\n");
    output.Flush();
    InterruptCatcher interrupts;
    HistoryFile history = FindHistory();
    bool historyReported = false;
    RefuseIrregularHistory(history, historyReported);
    LoadHistory(history.Path);
    std::string line;
    for (TerminalRead read; !output.Failed() && (read = ReadTerminalLine("decreal> ", line, interrupts)) != TerminalRead::End;) {
        if (read == TerminalRead::Interrupted) continue;
        const LineKind kind = Classify(line);
        // Written at once, as the line is kept: a session that is killed keeps its lines too.
        if (line.find_first_not_of(" \t") != std::string::npos) KeepHistory(history, historyReported);
        if (kind == LineKind::Quit) break;
        std::string out;
        std::string err;
        if (kind == LineKind::Help) out = kCalculatorHelp;
        if (kind == LineKind::Expression) EvaluateLine(calculator, line, options, "", out, err);
        output.Write(out);
        output.Flush();
        std::fwrite(err.data(), 1, err.size(), stderr);
    }
    output.Write("\n");
    return output.Finish(stderr, "", 0);
}

}  // namespace

int RunLines(std::span<const std::string_view> args, std::FILE* in, std::FILE* outFile, std::FILE* err) {
    EvalOptions options;
    if (!ReadOptions(args, options, err)) return 2;
    Calculator calculator;
    if (!calculator.Session.Loaded()) {
        std::fprintf(err, "decreal: the library did not load\n");
        return 1;
    }
    Output out(outFile);
    LineReader reader(in, kMaxLine);
    std::string results;
    // Before waiting for more input, the results so far go out: a program that writes a line
    // and waits gets its answer.
    reader.BeforeRead([&] {
        out.Write(results);
        results.clear();
        return out.Flush();
    });
    std::string line;
    std::string failure;
    bool cut = false;
    long number = 0;
    int status = 0;
    while (!out.Failed() && reader.Next(line, cut)) {
        ++number;
        const std::string where = "line " + std::to_string(number);
        failure.clear();
        const LineKind kind = cut ? LineKind::Expression : Classify(line);
        if (kind == LineKind::Quit) break;
        if (cut) {
            failure = where + ": longer than " + std::to_string(kMaxLine) + " bytes: skipped\n";
        } else if (kind == LineKind::Help) {
            results += kCalculatorHelp;
        } else if (kind == LineKind::Expression) {
            EvaluateLine(calculator, line, options, where, results, failure);
        }
        if (!failure.empty()) {
            status = 1;
            out.Write(results);
            results.clear();
            if (!out.Flush()) break;
            std::fwrite(failure.data(), 1, failure.size(), err);
            std::fflush(err);
        } else if (results.size() >= kFlushAt) {
            if (!out.Write(results)) break;
            results.clear();
        }
    }
    out.Write(results);
    if (reader.Failed()) {
        out.Flush();
        std::fprintf(err, "decreal: reading <stdin>: %s\n", std::strerror(reader.Error()));
        status = 1;
    }
    return out.Finish(err, "", status);
}

int RunReplCommand(std::span<const std::string_view> args) {
    // Line editing needs the terminal on both sides: with the results going to a file or a pipe,
    // libedit would hand over each line empty and never see Ctrl-D.
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) return RunLines(args, stdin, stdout, stderr);
    EvalOptions options;
    if (!ReadOptions(args, options, stderr)) return 2;
    return RunTerminal(options);
}

}  // namespace decreal::tool
