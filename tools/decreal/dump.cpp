// `decreal dump`: the reals of a file of records, as a listing or as data (CSV, TSV, JSON Lines).

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "batch/batch.hpp"
#include "tools/decreal/byte_stream.hpp"
#include "tools/decreal/command_line.hpp"
#include "tools/decreal/dump_format.hpp"
#include "tools/decreal/dump_pack.hpp"
#include "tools/decreal/encode_decode.hpp"
#include "tools/decreal/output.hpp"
#include "tools/decreal/record_fields.hpp"

namespace decreal::tool {

namespace {

constexpr std::uint64_t kReal = RealSize;
constexpr std::string_view kStandardInput = "<stdin>";

struct DumpOptions {
    std::string_view File;
    std::uint64_t Offset = 0;
    std::uint64_t Stride = kReal;
    // Without a value the dump runs to the end of the file; a count of 0 still writes the header
    // of a CSV or TSV dump.
    std::optional<std::uint64_t> Count;
    DumpFormat Format = DumpFormat::Text;
    // Empty: one real at the start of each record, and the record may end after it.
    std::vector<RecordField> Fields;
    bool Hex = false;  // with Fields: a NAME_hex column before each field's
    bool Lenient = false;
};

// The columns after the offset: hex and value, or one a field (two with --hex).
std::vector<std::string> Columns(const DumpOptions& o) {
    // The order here must match the order in which AppendRecord pushes its cells, since DumpRows
    // pairs names and cells by position. For fields a and b with --hex it is a_hex, a, b_hex, b.
    if (o.Fields.empty()) return {"hex", "value"};
    std::vector<std::string> names;
    for (const RecordField& f : o.Fields) {
        if (o.Hex) names.push_back(f.Name + "_hex");
        names.push_back(f.Name);
    }
    return names;
}

// Fills o from the arguments, or returns false with the reason in error. Checks that involve
// several options come after the loop, because --stride may follow --field on the command line.
bool ReadDumpOptions(std::span<const std::string_view> args, DumpOptions& o, std::string& error) {
    static constexpr std::array<OptionSpec, 7> kSpecs{{{"--offset", true},
                                                      {"--stride", true},
                                                      {"--count", true},
                                                      {"--format", true},
                                                      {"--field", true},
                                                      {"--hex", false},
                                                      {"--lenient", false}}};
    CommandLine line;
    if (!SplitCommandLine(args, kSpecs, line, error)) return false;
    for (const auto& [name, value] : line.Options) {
        if (name == "--lenient" || name == "--hex") {
            (name == "--hex" ? o.Hex : o.Lenient) = true;
        } else if (name == "--format") {
            const std::optional<DumpFormat> format = ParseDumpFormat(value);
            if (!format) {
                error = "--format is text, csv, tsv or json, not " + Quoted(value);
                return false;
            }
            o.Format = *format;
        } else if (name == "--field") {
            if (!ParseField(value, o.Fields.emplace_back(), error)) return false;
        } else {
            // The options left all take a number. For --count the optional is given a value first,
            // so that a count of 0 differs from no count.
            const std::optional<std::uint64_t> n = ParseCount(value);
            if (!n) {
                error = std::string(name) + " needs a number (decimal, or hex after 0x), not " + Quoted(value);
                return false;
            }
            (name == "--offset" ? o.Offset : name == "--stride" ? o.Stride : o.Count.emplace()) = *n;
        }
    }
    if (line.Operands.size() != 1) {
        error = line.Operands.empty() ? "give the FILE to read" : "give one FILE";
        return false;
    }
    o.File = line.Operands.front();
    // Run skips Stride - kReal bytes between lone reals, an unsigned difference that would wrap
    // for a smaller stride.
    if (o.Stride < kReal) {
        error = "--stride is at least 8, the size of a record";
        return false;
    }
    if (!CheckFields(o.Fields, o.Stride, error)) return false;
    // Names must be unique, as a JSON row uses them as keys. With --hex a field x also claims
    // x_hex, so a second field named x_hex is refused, and so is a field named offset.
    std::vector<std::string> columns = Columns(o);
    columns.push_back("offset");
    for (std::size_t k = 0; k < columns.size(); ++k) {
        if (std::find(columns.begin() + static_cast<std::ptrdiff_t>(k) + 1, columns.end(), columns[k]) != columns.end()) {
            error = "two columns would be named '" + columns[k] + "'";
            return false;
        }
    }
    return true;
}

// Tells a clean end from a broken one: End means no byte of the record was there, Truncated that
// some were but too few.
enum class Read : std::uint8_t { Record, End, Truncated };

// One record's reals into `reals`, one a field; `bytes` counts what the record held.
Read ReadRecord(ByteStream& stream, const DumpOptions& o, std::span<Real::Bytes> reals, std::uint64_t& bytes) {
    // bytes is also the position within the record, so each skip is the distance from the end of
    // the last real to the next field. The fields must therefore come in ascending order without
    // overlap, or the unsigned at - bytes would wrap.
    bytes = 0;
    const bool whole = !o.Fields.empty();
    for (std::size_t k = 0; k < reals.size(); ++k) {
        const std::uint64_t at = whole ? o.Fields[k].Offset : 0;
        bytes += stream.Skip(at - bytes);
        // After a short skip nothing is read, and the test below sees the shortfall. With a field
        // at 4 and 3 bytes left, bytes stays 3, which is below 12, so the record is Truncated.
        if (bytes == at) bytes += stream.Read(reals[k]);
        if (bytes < at + kReal) return bytes == 0 ? Read::End : Read::Truncated;
    }
    // With fields the record has to be there up to its full stride, even after the last field; a
    // lone real needs just its own 8 bytes.
    if (whole) bytes += stream.Skip(o.Stride - bytes);
    return bytes == (whole ? o.Stride : kReal) ? Read::Record : Read::Truncated;
}

// Writes the dump of one stream. Rows gather in a text buffer inside Run, and a report to err_
// comes after a write and flush of that buffer, so messages follow the rows that precede them.
class Dumper {
public:
    Dumper(const DumpOptions& o, std::string_view name, std::FILE* err)
        : o_(o), name_(name.substr(0, 200)), err_(err), rows_(o.Format, Columns(o), !o.Fields.empty()) {}

    int Run(std::FILE* file, Output& out) {
        ByteStream stream(file);
        std::vector<Real::Bytes> reals(std::max<std::size_t>(o_.Fields.size(), 1));
        std::string text;
        rows_.AppendHeader(text);
        int status = 0;
        const std::uint64_t skipped = stream.Skip(o_.Offset);
        // A skip cut short by a read error is left to the check after the loop, so that it is not
        // reported as an offset past the end.
        if (skipped < o_.Offset && !stream.Failed()) status = BeforeOffset(out, text, skipped);
        if (skipped == o_.Offset) {
            for (std::uint64_t n = 0; (!o_.Count || n < *o_.Count) && !out.Failed(); ++n) {
                // A lone real's record may end after it, so the gap before the next is skipped first.
                if (n > 0 && o_.Fields.empty() && stream.Skip(o_.Stride - kReal) != o_.Stride - kReal) break;
                std::uint64_t bytes = 0;
                const Read read = ReadRecord(stream, o_, reals, bytes);
                if (read == Read::End) break;
                // With --offset 16 and --stride 32, record 2 starts at 16 + 2 * 32 = 80.
                const std::uint64_t offset = o_.Offset + n * o_.Stride;
                if (read == Read::Truncated) {
                    status = Truncated(out, text, n, offset, bytes);
                    break;
                }
                if (!AppendRecord(out, text, n, offset, reals)) {
                    status = 1;
                    break;
                }
                if (text.size() >= ByteStream::Chunk) Write(out, text);
            }
        }
        // Every way out of the loop passes here, so rows still in the buffer are written; after a
        // report that ended the loop the buffer is already empty.
        Write(out, text);
        // A read error shows up above just as a short count, so it is looked for once the loop is
        // over.
        if (stream.Failed()) {
            out.Flush();
            std::fprintf(err_, "decreal dump: reading %s: %s\n", name_.c_str(), std::strerror(stream.Error()));
            status = 1;
        }
        return status;
    }

private:
    static void Write(Output& out, std::string& text) {
        out.Write(text);
        text.clear();
    }

    int BeforeOffset(Output& out, std::string& text, std::uint64_t size) {
        Write(out, text);
        out.Flush();
        std::fprintf(err_, "decreal dump: %s ends at byte %llu, before --offset %llu\n", name_.c_str(),
                     static_cast<unsigned long long>(size), static_cast<unsigned long long>(o_.Offset));
        return 1;
    }

    int Truncated(Output& out, std::string& text, std::uint64_t n, std::uint64_t offset, std::uint64_t bytes) {
        Write(out, text);
        out.Flush();
        std::fprintf(err_, "decreal dump: %s ends inside a record: %llu byte(s) at offset %llu", name_.c_str(),
                     static_cast<unsigned long long>(bytes), static_cast<unsigned long long>(offset));
        if (!o_.Fields.empty()) {
            std::fprintf(err_, " (record %llu; a record is %llu bytes)", static_cast<unsigned long long>(n),
                         static_cast<unsigned long long>(o_.Stride));
        }
        std::fprintf(err_, "\n");
        return 1;
    }

    // The record's row; false, with the row left out, for a real that is not canonical when
    // the format is data and --lenient was not given.
    bool AppendRecord(Output& out, std::string& text, std::uint64_t n, std::uint64_t offset, std::span<const Real::Bytes> reals) {
        // Cells are views into these strings, so both vectors get their full size before the loop:
        // growing them later could move the strings and leave earlier views dangling.
        values_.resize(reals.size());
        hexes_.resize(reals.size());
        cells_.clear();
        for (std::size_t k = 0; k < reals.size(); ++k) {
            const Real x = Real::FromBytes(reals[k]);
            values_[k].clear();
            // The text appended for a real that is not canonical is used as well: the listing
            // prints it, and Report gives it as the reason.
            const bool canonical = AppendDecoded(values_[k], x);
            if (!canonical && o_.Format != DumpFormat::Text) {
                // The rows before it go out first, so that the report follows them.
                Write(out, text);
                out.Flush();
                if (!Report(n, offset + (o_.Fields.empty() ? 0 : o_.Fields[k].Offset), k, x)) return false;
            }
            if (o_.Fields.empty() || o_.Hex) {
                hexes_[k].clear();
                batch::AppendHex(hexes_[k], reals[k]);
                cells_.emplace_back(hexes_[k]);
            }
            // A data format gets here with a real that is not canonical only under --lenient, and
            // then leaves its cell empty.
            cells_.push_back(canonical || o_.Format == DumpFormat::Text ? Cell(values_[k]) : std::nullopt);
        }
        rows_.AppendRow(text, offset, cells_);
        return true;
    }

    // Says that the real at `at` is not canonical; whether the dump goes on (--lenient).
    bool Report(std::uint64_t n, std::uint64_t at, std::size_t field, const Real& x) {
        std::string hex;
        batch::AppendHex(hex, x.ToBytes());
        std::string where = "record " + std::to_string(n) + " at offset " + std::to_string(at);
        if (!o_.Fields.empty()) where += " (field '" + o_.Fields[field].Name + "')";
        std::fprintf(err_, "decreal dump: %s: %s: %s is %s%s\n", name_.c_str(), where.c_str(), hex.c_str(), values_[field].c_str(),
                     o_.Lenient ? "; written with an empty value" : "; --lenient writes it with an empty value and goes on");
        return o_.Lenient;
    }

    const DumpOptions& o_;
    std::string name_;
    std::FILE* err_;
    DumpRows rows_;
    // Together with values_ the text behind cells_, kept between records so that the strings'
    // memory is used again.
    std::vector<std::string> hexes_;
    std::vector<std::string> values_;
    std::vector<Cell> cells_;
};

int Dump(const DumpOptions& o, std::string_view name, std::FILE* file, std::FILE* outFile, std::FILE* err) {
    Output out(outFile);
    Dumper dumper(o, name, err);
    const int status = dumper.Run(file, out);
    return out.Finish(err, "dump", status);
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
        // Quoted may allocate and change errno, so the reason is saved before it runs.
        const int reason = errno;
        std::fprintf(err, "decreal dump: cannot read %s: %s\n", Quoted(path, 200).c_str(), std::strerror(reason));
        return 1;
    }
    const int status = Dump(options, path, file, out, err);
    std::fclose(file);
    return status;
}

int RunDumpCommand(std::span<const std::string_view> args) { return RunDump(args, stdin, stdout, stderr); }

}  // namespace decreal::tool
