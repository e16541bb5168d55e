#include "tools/decreal/batch_command.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/decreal/batch.hpp"

namespace decreal::tool {

namespace {

struct Totals {
    long Malformed = 0;
    long Differ = 0;
    bool Unreadable = false;
};

class LineReader {
public:
    explicit LineReader(std::FILE* file) : file_(file) {}
    // Reads the next line without its newline; false at the end of the input.
    bool Next(std::string& line) {
        line.clear();
        for (;;) {
            if (pos_ == end_) {
                end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
                pos_ = 0;
                if (end_ == 0) return !line.empty();
            }
            const char* start = buffer_.data() + pos_;
            const void* nl = std::memchr(start, '\n', end_ - pos_);
            if (nl != nullptr) {
                const std::size_t n = static_cast<const char*>(nl) - start;
                line.append(start, n);
                pos_ += n + 1;
                return true;
            }
            line.append(start, end_ - pos_);
            pos_ = end_;
        }
    }
    bool Failed() const { return std::ferror(file_) != 0; }

private:
    std::FILE* file_;
    std::vector<char> buffer_ = std::vector<char>(1 << 16);
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
};

void RunStream(std::FILE* in, std::string_view name, bool check, batch::Session& session, std::string& out,
               Totals& totals) {
    LineReader reader(in);
    std::string line;
    std::string result;
    long number = 0;
    while (reader.Next(line)) {
        ++number;
        if (!check) {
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
