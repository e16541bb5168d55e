#include "tools/decreal/repl.hpp"

#include <decreal/decreal.hpp>
#include <unistd.h>

#include <string>
#include <vector>

#include "tools/decreal/eval_command.hpp"
#include "tools/decreal/line_reader.hpp"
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
    if (error.empty()) error = "unexpected argument '" + std::string(rest.front()) + "'";
    std::fprintf(err, "decreal: %s (see 'decreal --help')\n", error.c_str());
    return false;
}

int RunTerminal(const EvalOptions& options) {
    LibrarySession session;
    if (!session.Loaded()) {
        std::fprintf(stderr, "decreal: the library did not load\n");
        return 1;
    }
    const std::string_view version = Version();
    std::printf("decreal %.*s: one expression a line, e.g. SQRT(2) or TOSTR(2/3, 8, 4).\n"
                "'decreal help eval' tells the rest; Ctrl-D ends.\n",
                static_cast<int>(version.size()), version.data());
    int status = 0;
    std::string line;
    while (ReadTerminalLine("decreal> ", line)) {
        if (Skipped(line)) continue;
        if (line == "quit" || line == "exit") break;
        std::string out;
        std::string err;
        if (!EvaluateLine(session, line, options, "", out, err)) status = 1;
        WriteAll(stdout, out);
        std::fflush(stdout);
        WriteAll(stderr, err);
    }
    std::putchar('\n');
    return status;
}

}  // namespace

int RunLines(std::span<const std::string_view> args, std::FILE* in, std::FILE* out, std::FILE* err) {
    EvalOptions options;
    if (!ReadOptions(args, options, err)) return 2;
    LibrarySession session;
    if (!session.Loaded()) {
        std::fprintf(err, "decreal: the library did not load\n");
        return 1;
    }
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
            WriteAll(out, results);
            results.clear();
            std::fflush(out);
            WriteAll(err, failure);
            std::fflush(err);
        } else if (results.size() >= kFlushAt) {
            WriteAll(out, results);
            results.clear();
        }
    }
    WriteAll(out, results);
    std::fflush(out);
    if (reader.Failed()) {
        std::fprintf(err, "decreal: reading standard input failed\n");
        status = 1;
    }
    return status;
}

int RunReplCommand(std::span<const std::string_view> args) {
    if (isatty(STDIN_FILENO) == 0) return RunLines(args, stdin, stdout, stderr);
    EvalOptions options;
    if (!ReadOptions(args, options, stderr)) return 2;
    return RunTerminal(options);
}

}  // namespace decreal::tool
