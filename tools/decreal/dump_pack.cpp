#include "tools/decreal/dump_pack.hpp"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "tools/decreal/batch.hpp"
#include "tools/decreal/encode_decode.hpp"
#include "tools/decreal/eval_command.hpp"
#include "tools/decreal/line_reader.hpp"

namespace decreal::tool {

namespace {

constexpr std::size_t kChunk = 1 << 16;
constexpr std::uint64_t kRecord = RealSize;

// Bytes of a stream in order, through a fixed buffer; long skips seek where the stream can.
class ByteStream {
public:
    explicit ByteStream(std::FILE* file) : file_(file) {}

    // Skips up to n bytes; the number skipped (fewer at the end of the stream).
    std::uint64_t Skip(std::uint64_t n) {
        std::uint64_t skipped = 0;
        while (skipped < n) {
            if (pos_ == end_) {
                const std::uint64_t left = n - skipped;
                if (left >= kChunk && left <= static_cast<std::uint64_t>(INT64_MAX) &&
                    fseeko(file_, static_cast<off_t>(left), SEEK_CUR) == 0) {
                    return n;
                }
                if (!Fill()) break;
            }
            const std::uint64_t take = std::min<std::uint64_t>(n - skipped, end_ - pos_);
            pos_ += static_cast<std::size_t>(take);
            skipped += take;
        }
        return skipped;
    }

    // Reads up to out.size() bytes; the number read.
    std::size_t Read(std::span<std::uint8_t> out) {
        std::size_t got = 0;
        while (got < out.size() && (pos_ < end_ || Fill())) {
            const std::size_t take = std::min(out.size() - got, end_ - pos_);
            std::memcpy(out.data() + got, buffer_.data() + pos_, take);
            pos_ += take;
            got += take;
        }
        return got;
    }

    bool Failed() const { return std::ferror(file_) != 0; }

private:
    bool Fill() {
        pos_ = 0;
        end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
        return end_ > 0;
    }

    std::FILE* file_;
    std::vector<std::uint8_t> buffer_ = std::vector<std::uint8_t>(kChunk);
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
};

// A count or offset: decimal, or hex after 0x.
std::optional<std::uint64_t> ParseCount(std::string_view text) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

struct DumpOptions {
    std::string_view File;
    std::uint64_t Offset = 0;
    std::uint64_t Stride = kRecord;
    std::optional<std::uint64_t> Count;
};

bool ReadDumpOptions(std::span<const std::string_view> args, DumpOptions& o, std::string& error) {
    bool haveFile = false;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string_view a = args[k];
        if (a == "--offset" || a == "--stride" || a == "--count") {
            const std::optional<std::uint64_t> n = k + 1 < args.size() ? ParseCount(args[k + 1]) : std::nullopt;
            if (!n) {
                error = std::string(a) + " needs a number (decimal, or hex after 0x)";
                return false;
            }
            ++k;
            if (a == "--offset") o.Offset = *n;
            if (a == "--stride") o.Stride = *n;
            if (a == "--count") o.Count = *n;
        } else if (a.size() > 1 && a.front() == '-') {
            error = "unknown option '" + std::string(a) + "'";
            return false;
        } else if (haveFile) {
            error = "give one FILE";
            return false;
        } else {
            o.File = a;
            haveFile = true;
        }
    }
    if (!haveFile) error = "give the FILE to read";
    if (o.Stride < kRecord) error = "--stride is at least 8, the size of a record";
    return error.empty();
}

int BadCommandLine(std::FILE* err, std::string_view command, const std::string& error) {
    std::fprintf(err, "decreal %.*s: %s (see 'decreal help %.*s')\n", static_cast<int>(command.size()), command.data(),
                 error.c_str(), static_cast<int>(command.size()), command.data());
    return 2;
}

bool Flush(std::FILE* out, std::string& text) {
    const bool written = WriteAll(out, text);
    text.clear();
    return written;
}

int Dump(const DumpOptions& o, std::FILE* file, std::FILE* out, std::FILE* err) {
    ByteStream stream(file);
    std::string text;
    std::uint64_t offset = stream.Skip(o.Offset);
    int status = 0;
    bool written = true;
    if (offset == o.Offset) {
        for (std::uint64_t n = 0; !o.Count || n < *o.Count; ++n) {
            if (n > 0) {
                const std::uint64_t gap = o.Stride - kRecord;
                if (stream.Skip(gap) != gap) break;
                offset += o.Stride;
            }
            Real::Bytes bytes{};
            const std::size_t got = stream.Read(bytes);
            if (got == 0) break;
            if (got < kRecord) {
                written = Flush(out, text) && written;
                std::fprintf(err, "decreal dump: %.*s ends inside a record: %zu byte(s) at offset %llu\n",
                             static_cast<int>(o.File.size()), o.File.data(), got, static_cast<unsigned long long>(offset));
                status = 1;
                break;
            }
            text += std::to_string(offset);
            text += "  ";
            batch::AppendHex(text, bytes);
            text += "  ";
            AppendDecoded(text, Real::FromBytes(bytes));
            text += '\n';
            if (text.size() >= kChunk) written = Flush(out, text) && written;
        }
    }
    written = Flush(out, text) && written;
    std::fflush(out);
    if (stream.Failed()) {
        std::fprintf(err, "decreal dump: reading %.*s failed: %s\n", static_cast<int>(o.File.size()), o.File.data(),
                     std::strerror(errno));
        status = 1;
    }
    if (!written || std::ferror(out) != 0) {
        std::fprintf(err, "decreal dump: writing the output failed\n");
        status = 1;
    }
    return status;
}

struct PackTotals {
    bool Failed = false;
    bool WriteFailed = false;
};

void Pack(std::FILE* in, std::string_view name, std::FILE* out, std::FILE* err, std::vector<std::uint8_t>& records,
          PackTotals& totals) {
    LineReader reader(in, 4096);
    std::string line;
    std::string error;
    bool cut = false;
    long number = 0;
    while (reader.Next(line, cut)) {
        ++number;
        const std::size_t first = line.find_first_not_of(" \t");
        if (!cut && (first == std::string::npos || line[first] == '#')) continue;
        Real x;
        error.clear();
        if (cut) {
            error = "longer than 4096 bytes";
        } else if (!ParseHexReal(line, x)) {
            const NumberReading reading = ParseNumber(line, x);
            if (reading == NumberReading::BeyondRange) error = NumberProblem(line, reading);
            if (reading == NumberReading::NotANumber) {
                error = Quoted(line) + " is neither 16 hex digits nor a number (an optional sign, digits and at most one point)";
            }
        }
        if (!error.empty()) {
            totals.Failed = true;
            std::fprintf(err, "decreal pack: %.*s:%ld: %s\n", static_cast<int>(name.size()), name.data(), number, error.c_str());
            continue;
        }
        records.insert(records.end(), x.ToBytes().begin(), x.ToBytes().end());
        if (records.size() >= kChunk) {
            totals.WriteFailed |= std::fwrite(records.data(), 1, records.size(), out) != records.size();
            records.clear();
        }
    }
    if (reader.Failed()) {
        std::fprintf(err, "decreal pack: reading %.*s failed: %s\n", static_cast<int>(name.size()), name.data(),
                     std::strerror(errno));
        totals.Failed = true;
    }
}

}  // namespace

int RunDump(std::span<const std::string_view> args, std::FILE* in, std::FILE* out, std::FILE* err) {
    DumpOptions options;
    std::string error;
    if (!ReadDumpOptions(args, options, error)) return BadCommandLine(err, "dump", error);
    if (options.File == "-") return Dump(options, in, out, err);
    const std::string path(options.File);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        std::fprintf(err, "decreal dump: cannot read '%s': %s\n", path.c_str(), std::strerror(errno));
        return 1;
    }
    const int status = Dump(options, file, out, err);
    std::fclose(file);
    return status;
}

int RunPack(std::span<const std::string_view> args, std::FILE* in, std::FILE* out, std::FILE* err, bool outIsTerminal) {
    for (const std::string_view a : args) {
        if (a.size() > 1 && a.front() == '-') return BadCommandLine(err, "pack", "unknown option '" + std::string(a) + "'");
    }
    if (outIsTerminal) return BadCommandLine(err, "pack", "standard output is a terminal: send the records to a file");
    PackTotals totals;
    std::vector<std::uint8_t> records;
    records.reserve(kChunk + kRecord);
    if (args.empty()) Pack(in, "<stdin>", out, err, records, totals);
    for (const std::string_view a : args) {
        if (a == "-") {
            Pack(in, "<stdin>", out, err, records, totals);
            continue;
        }
        const std::string path(a);
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (file == nullptr) {
            std::fprintf(err, "decreal pack: cannot read '%s': %s\n", path.c_str(), std::strerror(errno));
            totals.Failed = true;
            continue;
        }
        Pack(file, a, out, err, records, totals);
        std::fclose(file);
    }
    totals.WriteFailed |= !records.empty() && std::fwrite(records.data(), 1, records.size(), out) != records.size();
    totals.WriteFailed |= std::fflush(out) != 0;
    if (totals.WriteFailed) std::fprintf(err, "decreal pack: writing the records failed\n");
    return totals.Failed || totals.WriteFailed ? 1 : 0;
}

int RunDumpCommand(std::span<const std::string_view> args) { return RunDump(args, stdin, stdout, stderr); }

int RunPackCommand(std::span<const std::string_view> args) {
    return RunPack(args, stdin, stdout, stderr, isatty(STDOUT_FILENO) != 0);
}

}  // namespace decreal::tool
