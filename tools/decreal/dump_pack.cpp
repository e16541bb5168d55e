/*
 * Converts between files of 8-byte records and text, in both directions. For dump, RunDump reads
 * the options and opens the input, and Dump walks it through a ByteStream, writing one line a
 * record. For pack, RunPack hands each input to Pack, which has ReadPackLine turn the lines that
 * are neither blank nor comments into reals and gathers their bytes in one buffer shared by all
 * inputs; RunPack writes what remains at the end. Both send messages to err and return an exit
 * status.
 */
#include "tools/decreal/dump_pack.hpp"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "tools/decreal/batch.hpp"
#include "tools/decreal/command_line.hpp"
#include "tools/decreal/encode_decode.hpp"
#include "tools/decreal/line_reader.hpp"
#include "tools/decreal/output.hpp"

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
                // Seeking is tried just when the buffer is used up, as the file position then
                // matches the position in the stream. The upper limit keeps the cast to off_t from
                // turning negative, and where seeking fails, as on a pipe, the bytes are read and
                // dropped instead.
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

    bool Failed() const { return error_ != 0; }
    int Error() const { return error_; }

private:
    bool Fill() {
        pos_ = 0;
        // An error is final. It is set only when end_ is 0, so the buffer counts as empty from
        // then on.
        if (error_ != 0) return false;
        // errno is cleared so that an old value is not taken for this read's error; if the library
        // sets none, EIO stands in, because 0 means no error here. Bytes that arrive before an
        // error are handed out first, and the error is recorded when a later read gives none.
        errno = 0;
        end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
        if (end_ == 0 && std::ferror(file_) != 0) error_ = errno != 0 ? errno : EIO;
        return end_ > 0;
    }

    std::FILE* file_;
    std::vector<std::uint8_t> buffer_ = std::vector<std::uint8_t>(kChunk);
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    int error_ = 0;
};

// A count or offset: decimal, or hex after 0x.
std::optional<std::uint64_t> ParseCount(std::string_view text) {
    int base = 10;
    // The size test leaves a bare 0x to the decimal parse, which stops at the x and is refused.
    // 0x10 gives 16.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // Anything but digits up to the end is refused, a sign included, and so is a value over 64
    // bits, such as 18446744073709551616.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

struct DumpOptions {
    std::string_view File;
    std::uint64_t Offset = 0;
    std::uint64_t Stride = kRecord;
    std::optional<std::uint64_t> Count;
};

// What the messages call standard input.
constexpr std::string_view kStandardInput = "<stdin>";

bool ReadDumpOptions(std::span<const std::string_view> args, DumpOptions& o, std::string& error) {
    static constexpr std::array<OptionSpec, 3> kSpecs{{{"--offset", true}, {"--stride", true}, {"--count", true}}};
    CommandLine line;
    if (!SplitCommandLine(args, kSpecs, line, error)) return false;
    for (const auto& [name, value] : line.Options) {
        const std::optional<std::uint64_t> n = ParseCount(value);
        if (!n) {
            error = std::string(name) + " needs a number (decimal, or hex after 0x), not " + Quoted(value);
            return false;
        }
        if (name == "--offset") o.Offset = *n;
        if (name == "--stride") o.Stride = *n;
        if (name == "--count") o.Count = *n;
    }
    if (line.Operands.size() != 1) {
        error = line.Operands.empty() ? "give the FILE to read" : "give one FILE";
        return false;
    }
    o.File = line.Operands.front();
    // A smaller stride would make the gap in Dump, an unsigned o.Stride - kRecord, wrap around.
    if (o.Stride < kRecord) error = "--stride is at least 8, the size of a record";
    return error.empty();
}

int Dump(const DumpOptions& o, std::string_view name, std::FILE* file, std::FILE* outFile, std::FILE* err) {
    ByteStream stream(file);
    Output out(outFile);
    std::string text;
    // offset holds the start of the current record. With --offset 4 and --stride 24 the gap is 16
    // and records start at 4, 28 and 52.
    std::uint64_t offset = stream.Skip(o.Offset);
    int status = 0;
    if (offset == o.Offset) {
        for (std::uint64_t n = 0; (!o.Count || n < *o.Count) && !out.Failed(); ++n) {
            if (n > 0) {
                const std::uint64_t gap = o.Stride - kRecord;
                // An input that ends in the gap has ended after a whole record, so this is not an
                // error.
                if (stream.Skip(gap) != gap) break;
                offset += o.Stride;
            }
            Real::Bytes bytes{};
            const std::size_t got = stream.Read(bytes);
            if (got == 0) break;
            if (got < kRecord) {
                out.Write(text);
                text.clear();
                out.Flush();
                std::fprintf(err, "decreal dump: %s ends inside a record: %zu byte(s) at offset %llu\n",
                             std::string(name.substr(0, 200)).c_str(), got, static_cast<unsigned long long>(offset));
                status = 1;
                break;
            }
            text += std::to_string(offset);
            text += "  ";
            batch::AppendHex(text, bytes);
            text += "  ";
            AppendDecoded(text, Real::FromBytes(bytes));
            text += '\n';
            if (text.size() >= kChunk) {
                out.Write(text);
                text.clear();
            }
        }
    }
    out.Write(text);
    // The loop sees a read error just as a short skip or read, so the cause is asked for here.
    if (stream.Failed()) {
        out.Flush();
        std::fprintf(err, "decreal dump: reading %s: %s\n", std::string(name.substr(0, 200)).c_str(), std::strerror(stream.Error()));
        status = 1;
    }
    return out.Finish(err, "dump", status);
}

bool AllDecimalDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// One line of pack's input: a number, or stored bytes marked r:. Sixteen hex digits without the
// marker could be either (1234567890123456 is a number and 8 bytes), so they are refused.
std::string ReadPackLine(std::string_view line, Real& x) {
    // The line must hold something besides spaces and tabs, or first is npos and substr throws;
    // Pack has skipped blank lines before it calls this.
    const std::size_t first = line.find_first_not_of(" \t");
    const std::string_view text = line.substr(first, line.find_last_not_of(" \t") - first + 1);
    if (text.starts_with("r:")) {
        if (ParseHexReal(text.substr(2), x)) return {};
        return Quoted(text) + " is not r: and 16 hex digits (the stored bytes, byte 0 first)";
    }
    // Tried before the number, because 16 decimal digits would also pass as one. For
    // 1234567890123456 the message offers r: and the digits for the bytes, or the digits with a
    // point at the end for the number: 17 characters can no longer be taken for 16 hex digits.
    if (ParseHexReal(text, x)) {
        std::string hex;
        batch::AppendHex(hex, x.ToBytes());
        if (!AllDecimalDigits(text)) return Quoted(text) + " is 16 hex digits: write r:" + hex + " for the stored bytes";
        return Quoted(text) + " could be a number or 16 hex digits: write r:" + hex + " for the stored bytes, or " +
               std::string(text) + ". for the number";
    }
    const NumberReading reading = ParseNumber(text, x);
    if (reading == NumberReading::BeyondRange) return NumberProblem(text, reading);
    if (reading == NumberReading::NotANumber) {
        return Quoted(text) + " is neither a number (an optional sign, digits and at most one point) nor r: and 16 hex digits";
    }
    // An empty string means success, with the value in x.
    return {};
}

// Shared by all inputs, so one bad line or unreadable file makes the exit status 1 although the
// rest is still packed.
struct PackTotals {
    bool Failed = false;
};

void Pack(std::FILE* in, std::string_view name, Output& out, std::FILE* err, std::vector<std::uint8_t>& records,
          PackTotals& totals) {
    // The message for a cut line repeats this limit, so the two must change together.
    LineReader reader(in, 4096);
    std::string line;
    std::string error;
    bool cut = false;
    long number = 0;
    while (!out.Failed() && reader.Next(line, cut)) {
        // Blank and comment lines count too, so that the number matches the line in the file.
        ++number;
        const std::size_t first = line.find_first_not_of(" \t");
        // A cut line is never skipped, even if it starts with #; it is reported as too long.
        if (!cut && (first == std::string::npos || line[first] == '#')) continue;
        Real x;
        error = cut ? "longer than 4096 bytes" : ReadPackLine(line, x);
        if (!error.empty()) {
            totals.Failed = true;
            std::fprintf(err, "decreal pack: %s:%ld: %s\n", std::string(name.substr(0, 200)).c_str(), number, error.c_str());
            continue;
        }
        records.insert(records.end(), x.ToBytes().begin(), x.ToBytes().end());
        // Records go out in blocks of 65536 bytes, 8192 records; what is left stays for the next
        // input or the last write in RunPack.
        if (records.size() >= kChunk) {
            out.Write(std::string_view(reinterpret_cast<const char*>(records.data()), records.size()));
            records.clear();
        }
    }
    if (reader.Failed()) {
        std::fprintf(err, "decreal pack: reading %s: %s\n", std::string(name.substr(0, 200)).c_str(), std::strerror(reader.Error()));
        totals.Failed = true;
    }
}

}  // namespace

int RunDump(std::span<const std::string_view> args, std::FILE* in, std::FILE* out, std::FILE* err) {
    DumpOptions options;
    std::string error;
    if (!ReadDumpOptions(args, options, error)) return BadCommandLine(err, "dump", error);
    if (options.File == "-") return Dump(options, kStandardInput, in, out, err);
    const std::string path(options.File);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        const int error = errno;
        std::fprintf(err, "decreal dump: cannot read %s: %s\n", Quoted(path, 200).c_str(), std::strerror(error));
        return 1;
    }
    const int status = Dump(options, path, file, out, err);
    std::fclose(file);
    return status;
}

int RunPack(std::span<const std::string_view> args, std::FILE* in, std::FILE* outFile, std::FILE* err, bool outIsTerminal) {
    CommandLine line;
    if (!ReadCommandLine(args, {}, "pack", err, line)) return 2;
    // Checked before any input is read, so that binary records do not reach a terminal.
    if (outIsTerminal) return BadCommandLine(err, "pack", "standard output is a terminal: send the records to a file");
    Output out(outFile);
    PackTotals totals;
    std::vector<std::uint8_t> records;
    records.reserve(kChunk + kRecord);
    if (line.Operands.empty()) line.Operands.push_back("-");
    for (const std::string_view a : line.Operands) {
        if (a == "-") {
            Pack(in, kStandardInput, out, err, records, totals);
            continue;
        }
        const std::string path(a);
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (file == nullptr) {
            const int error = errno;
            std::fprintf(err, "decreal pack: cannot read %s: %s\n", Quoted(path, 200).c_str(), std::strerror(error));
            totals.Failed = true;
            continue;
        }
        Pack(file, a, out, err, records, totals);
        std::fclose(file);
    }
    // Needed for the records after the last full block, and for the whole output when it is
    // shorter than one.
    out.Write(std::string_view(reinterpret_cast<const char*>(records.data()), records.size()));
    return out.Finish(err, "pack", totals.Failed ? 1 : 0);
}

int RunDumpCommand(std::span<const std::string_view> args) { return RunDump(args, stdin, stdout, stderr); }

int RunPackCommand(std::span<const std::string_view> args) {
    // Just this wrapper looks at the real standard output; RunPack is told the answer, whatever
    // stream it writes to.
    return RunPack(args, stdin, stdout, stderr, isatty(STDOUT_FILENO) != 0);
}

}  // namespace decreal::tool
