#include "tools/decreal/repl.hpp"

#include <decreal/decreal.hpp>
#include <unistd.h>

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

bool Skipped(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    return first == std::string_view::npos || line[first] == '#';
}

bool ReadOptions(std::span<const std::string_view> args, EvalOptions& options, std::FILE* err) {
    std::vector<std::string_view> rest;
    std::string error;
    if (ReadEvalOptions(args, options, rest, error) && rest.empty()) return true;
    if (error.empty()) error = "unexpected argument " + Quoted(rest.front());
    BadCommandLine(err, "", error);
    return false;
}

int RunTerminal(const EvalOptions& options) {
    LibrarySession session;
    if (!session.Loaded()) {
        std::fprintf(stderr, "decreal: the library did not load\n");
        return 1;
    }
    Output output(stdout);
    output.Write("decreal " + std::string(Version()) +
                 ": one expression a line, e.g. SQRT(2) or TOSTR(2/3, 8, 4).\n"
                 "'help' tells the rest; 'quit' or Ctrl-D ends.\n");
    int status = 0;
    std::string line;
    while (ReadTerminalLine("decreal> ", line)) {
        if (Skipped(line)) continue;
        if (line == "quit" || line == "exit") break;
        std::string out;
        std::string err;
        if (!EvaluateLine(session, line, options, "", out, err)) status = 1;
        output.Write(out);
        if (!output.Flush()) break;
        std::fwrite(err.data(), 1, err.size(), stderr);
    }
    output.Write("\n");
    return output.Finish(stderr, "", status);
}

}  // namespace

int RunLines(std::span<const std::string_view> args, std::FILE* in, std::FILE* outFile, std::FILE* err) {
    EvalOptions options;
    if (!ReadOptions(args, options, err)) return 2;
    LibrarySession session;
    if (!session.Loaded()) {
        std::fprintf(err, "decreal: the library did not load\n");
        return 1;
    }
    Output out(outFile);
    LineReader reader(in, kMaxLine);
    std::string line;
    std::string results;
    std::string failure;
    bool cut = false;
    long number = 0;
    int status = 0;
    while (reader.Next(line, cut)) {
        ++number;
        const std::string where = "line " + std::to_string(number);
        failure.clear();
        if (cut) {
            failure = where + ": longer than " + std::to_string(kMaxLine) + " bytes: skipped\n";
        } else if (!Skipped(line)) {
            EvaluateLine(session, line, options, where, results, failure);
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
    if (isatty(STDIN_FILENO) == 0) return RunLines(args, stdin, stdout, stderr);
    EvalOptions options;
    if (!ReadOptions(args, options, stderr)) return 2;
    return RunTerminal(options);
}

}  // namespace decreal::tool
