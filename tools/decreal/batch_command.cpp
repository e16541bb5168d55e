/*
 * Runs vector lines from files or standard input and writes their answers, or with --check a
 * report of the lines that need attention. RunBatch opens the inputs in turn and hands each to
 * RunStream, which reads lines and gives them to the batch session directly or through CheckLine.
 * One session, one pending text buffer and one set of totals serve all inputs, so answers keep
 * their order and the exit status covers the whole run.
 */
#include "tools/decreal/batch_command.hpp"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "batch/batch.hpp"
#include "tools/decreal/batch_true.hpp"
#include "tools/decreal/command_line.hpp"
#include "tools/decreal/encode_decode.hpp"
#include "tools/decreal/line_reader.hpp"
#include "tools/decreal/output.hpp"

namespace decreal::tool {

namespace {

// Summed over all inputs. Unchecked lines are reported but do not make the run fail; the other
// three do.
struct Totals {
    long Malformed = 0;
    long Differ = 0;
    long Unchecked = 0;
    bool Unreadable = false;
};

// A line longer than this is not run: it prints kLongLine in its place.
constexpr std::size_t kMaxLine = 1 << 20;
// The number is 1 << 20 written out, so it must follow kMaxLine.
constexpr std::string_view kLongLine = "error: line longer than 1048576 bytes";

// With --check: the case's line in the report when it is malformed, has no expectation or
// differs from it.
void CheckLine(batch::Session& session, std::string_view line, std::string_view name, long number, std::string& result,
               std::string& out, Totals& totals) {
    // RunLine appends to its output, so the buffer reused from the previous line is emptied first.
    result.clear();
    const batch::LineKind kind = batch::RunLine(session, line, result);
    if (kind == batch::LineKind::Skipped) return;
    std::string_view input;
    std::string_view expected;
    const bool hasExpectation = batch::SplitExpectation(line, input, expected);
    std::string report;
    // Malformed is tested before the comparison, so such a line is reported even if its
    // expectation equals the message it produced.
    if (kind == batch::LineKind::Malformed) {
        ++totals.Malformed;
        const std::string_view shown = hasExpectation ? input : std::string_view(line);
        report = std::string(shown) + (shown.empty() ? "" : " ") + "-> got " + result;
    } else if (!hasExpectation) {
        ++totals.Unchecked;
        report = std::string(line) + " -> unchecked (no '-> EXPECTED'), got " + result;
    } else if (result != expected) {
        ++totals.Differ;
        report = std::string(input) + " -> expected " + std::string(expected) + ", got " + result;
    } else {
        return;
    }
    out.append(name);
    out += ':' + std::to_string(number) + ": " + report;
    out += '\n';
}

// Answers collect in text, which the caller owns and which may still hold some when this returns;
// the next input or the end of RunBatch writes them.
void RunStream(std::FILE* in, std::string_view name, bool check, batch::Session& session, std::string& text, Output& out,
               std::FILE* err, Totals& totals) {
    LineReader reader(in, kMaxLine);
    // Before waiting for more input, what is answered so far goes out, so that a program that
    // writes a line and waits gets its answer.
    reader.BeforeRead([&] {
        out.Write(text);
        text.clear();
        return out.Flush();
    });
    std::string line;
    std::string result;
    bool cut = false;
    long number = 0;
    // Stops reading once the output has failed, since further answers could not be delivered.
    while (!out.Failed() && reader.Next(line, cut)) {
        ++number;
        // An overlong line never reaches the session, yet it is numbered and counted as malformed.
        if (cut) {
            ++totals.Malformed;
            if (check) text += std::string(name) + ':' + std::to_string(number) + ": -> got ";
            text += kLongLine;
            text += '\n';
        } else if (check) {
            CheckLine(session, line, name, number, result, text, totals);
        } else {
            const batch::LineKind kind = batch::RunLine(session, line, text);
            // A skipped line gives no output line, but it has already been numbered, so reports
            // still match the input's line numbers.
            if (kind == batch::LineKind::Skipped) continue;
            if (kind == batch::LineKind::Malformed) ++totals.Malformed;
            text += '\n';
        }
        // Writes in blocks of at least 65536 bytes rather than line by line.
        if (text.size() >= (1 << 16)) {
            out.Write(text);
            text.clear();
        }
    }
    if (reader.Failed()) {
        // Sends the answers gathered so far before the message, so they come ahead of the error
        // that ended them.
        out.Write(text);
        text.clear();
        out.Flush();
        std::fprintf(err, "decreal batch: reading %s: %s\n", std::string(name.substr(0, 200)).c_str(),
                     std::strerror(reader.Error()));
        totals.Unreadable = true;
    }
}

}  // namespace

int RunBatchCommand(std::span<const std::string_view> args) { return RunBatch(args, stdin, stdout, stderr); }

int RunBatch(std::span<const std::string_view> args, std::FILE* inFile, std::FILE* outFile, std::FILE* err) {
    static constexpr std::array<OptionSpec, 1> kSpecs{{{"--check"}}};
    CommandLine line;
    if (!ReadCommandLine(args, kSpecs, "batch", err, line)) return 2;
    const bool check = line.Has("--check");
    std::vector<std::string_view> files = line.Operands;
    // Shared by all files, so a setting that one file's lines leave in the session still holds for
    // the next.
    batch::Session session;
    session.True = AppendTrueColumns;
    session.ReadNumber = ReadBatchNumber;
    Totals totals;
    Output out(outFile);
    std::string text;
    if (files.empty()) files.push_back("-");
    for (const std::string_view file : files) {
        if (file == "-") {
            RunStream(inFile, "<stdin>", check, session, text, out, err, totals);
            continue;
        }
        const std::string path(file);
        std::FILE* in = std::fopen(path.c_str(), "rb");
        if (in == nullptr) {
            // Saved at once, because the writes below may change errno before the message is
            // printed.
            const int error = errno;
            out.Write(text);
            text.clear();
            out.Flush();
            std::fprintf(err, "decreal batch: cannot read %s: %s\n", Quoted(path, 200).c_str(), std::strerror(error));
            totals.Unreadable = true;
            continue;
        }
        RunStream(in, file, check, session, text, out, err, totals);
        std::fclose(in);
    }
    out.Write(text);
    const bool failed = totals.Malformed > 0 || totals.Differ > 0 || totals.Unreadable;
    const int status = out.Finish(err, "batch", failed ? 1 : 0);
    // Goes to err, so the report on out holds nothing but case lines.
    if (check && !out.Failed()) {
        std::fprintf(err, "decreal batch: %ld case(s) differ, %ld line(s) malformed, %ld unchecked\n", totals.Differ,
                     totals.Malformed, totals.Unchecked);
    }
    return status;
}

}  // namespace decreal::tool
