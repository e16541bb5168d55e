#include "tools/decreal/batch_command.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/decreal/batch.hpp"
#include "tools/decreal/line_reader.hpp"

namespace decreal::tool {

namespace {

struct Totals {
    long Malformed = 0;
    long Differ = 0;
    bool Unreadable = false;
};

// A line longer than this is not run: it prints kLongLine in its place.
constexpr std::size_t kMaxLine = 1 << 20;
constexpr std::string_view kLongLine = "error: line longer than 1048576 bytes";

void RunStream(std::FILE* in, std::string_view name, bool check, batch::Session& session, std::string& out,
               Totals& totals) {
    LineReader reader(in, kMaxLine);
    std::string line;
    std::string result;
    bool cut = false;
    long number = 0;
    while (reader.Next(line, cut)) {
        ++number;
        if (cut) {
            ++totals.Malformed;
            if (check) {
                out.append(name);
                out += ':' + std::to_string(number) + ": -> got ";
            }
            out += kLongLine;
            out += '\n';
        } else if (!check) {
            const batch::LineKind kind = batch::RunLine(session, line, out);
            if (kind == batch::LineKind::Skipped) continue;
            if (kind == batch::LineKind::Malformed) ++totals.Malformed;
            out += '\n';
        } else {
            std::string_view input;
            std::string_view expected;
            result.clear();
            const batch::LineKind kind = batch::RunLine(session, line, result);
            if (kind == batch::LineKind::Skipped) continue;
            const bool hasExpectation = batch::SplitExpectation(line, input, expected);
            if (kind == batch::LineKind::Malformed) ++totals.Malformed;
            if (kind == batch::LineKind::Malformed || !hasExpectation || result != expected) {
                if (kind == batch::LineKind::Ran) ++totals.Differ;
                out.append(name);
                out += ':' + std::to_string(number) + ": " + (hasExpectation ? std::string(input) : line);
                out += hasExpectation ? " -> expected " + std::string(expected) + ", got " : " -> got ";
                out += result;
                out += '\n';
            }
        }
        if (out.size() >= (1 << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    if (reader.Failed()) totals.Unreadable = true;
}

}  // namespace

int RunBatchCommand(std::span<const std::string_view> args) {
    bool check = false;
    std::vector<std::string_view> files;
    for (const std::string_view arg : args) {
        if (arg == "--check") {
            check = true;
        } else if (arg.size() > 1 && arg.front() == '-') {
            std::fprintf(stderr, "decreal batch: unknown option '%.*s' (see 'decreal help batch')\n",
                         static_cast<int>(arg.size()), arg.data());
            return 2;
        } else {
            files.push_back(arg);
        }
    }
    batch::Session session;
    Totals totals;
    std::string out;
    if (files.empty()) files.push_back("-");
    for (const std::string_view file : files) {
        if (file == "-") {
            RunStream(stdin, "<stdin>", check, session, out, totals);
            continue;
        }
        const std::string path(file);
        std::FILE* in = std::fopen(path.c_str(), "rb");
        if (in == nullptr) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
            std::fprintf(stderr, "decreal batch: cannot read '%s': %s\n", path.c_str(), std::strerror(errno));
            totals.Unreadable = true;
            continue;
        }
        RunStream(in, file, check, session, out, totals);
        std::fclose(in);
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
    if (check) {
        std::fprintf(stderr, "decreal batch: %ld case(s) differ, %ld line(s) malformed\n", totals.Differ, totals.Malformed);
    }
    return totals.Malformed > 0 || totals.Differ > 0 || totals.Unreadable ? 1 : 0;
}

}  // namespace decreal::tool
