// `decreal pack`: numbers, one a line or one a row of a CSV or TSV column, written as a file of
// 8-byte reals, in constant memory.

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "api/exact_text_reading.hpp"
#include "batch/batch.hpp"
#include "tools/decreal/command_line.hpp"
#include "tools/decreal/delimited.hpp"
#include "tools/decreal/dump_pack.hpp"
#include "tools/decreal/encode_decode.hpp"
#include "tools/decreal/line_reader.hpp"
#include "tools/decreal/output.hpp"

namespace decreal::tool {

namespace {

// Bytes gathered before each write: 8192 records of 8 bytes.
constexpr std::size_t kChunk = 1 << 16;
// Applies to input of one value a line; CSV and TSV take their limit from DelimitedReader.
constexpr std::size_t kMaxLine = 4096;
constexpr std::string_view kStandardInput = "<stdin>";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Also true for an empty text, but the caller asks only about text that ParseHexReal has accepted.
bool AllDecimalDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A number in the E notation dump writes (1.5E-05), or none: x is then untouched.
std::optional<NumberReading> ReadExponentNumber(std::string_view text, Real& x) {
    if (text.find_first_of("Ee") == std::string_view::npos) return std::nullopt;
    const Result<Real> r = api::ParseWithExponent(text);
    // Text that the parser refuses counts as no E notation at all, so the caller goes on to its
    // other readings. Any other error is reported as out of range.
    if (r.error() == Error::Refused) return std::nullopt;
    if (!r.ok()) return NumberReading::BeyondRange;
    x = r.value();
    return NumberReading::Ok;
}

// One value of pack's input: a number, or stored bytes marked r:; with `exponents` (the cells
// of a CSV or TSV column, as dump writes them) also a number in E notation (1.5E-05). Sixteen
// hex digits without the marker could be either (1234567890123456 is a number and 8 bytes),
// so they are refused.
std::string ReadPackValue(std::string_view value, bool exponents, Real& x) {
    const std::size_t first = value.find_first_not_of(" \t");
    if (first == std::string_view::npos) return "the value is blank";
    // A character that isn't blank is known to exist here, so find_last_not_of can't return npos.
    const std::string_view text = value.substr(first, value.find_last_not_of(" \t") - first + 1);
    if (text.starts_with("r:")) {
        // The marker settles the reading: bad digits after r: are an error and are not tried as a
        // number.
        if (ParseHexReal(text.substr(2), x)) return {};
        return Quoted(text) + " is not r: and 16 hex digits (the stored bytes, byte 0 first)";
    }
    // Kept apart from x, because the hex test below writes to x before the choice between the two
    // readings is made.
    Real number;
    NumberReading exponent = NumberReading::NotANumber;  // stays so for a text without E notation
    if (exponents) exponent = ReadExponentNumber(text, number).value_or(NumberReading::NotANumber);
    // Comes before the plain number reading, which would otherwise settle an ambiguous text
    // silently. This branch returns an error in each case, so x then holds the hex reading and
    // callers must not use it.
    if (ParseHexReal(text, x)) {
        std::string hex;
        batch::AppendHex(hex, x.ToBytes());
        // With hex letters and no valid E notation, as in 00000000000000FF, the stored bytes are
        // the one reading left to suggest.
        if (!AllDecimalDigits(text) && exponent != NumberReading::Ok) {
            return Quoted(text) + " is 16 hex digits: write r:" + hex + " for the stored bytes";
        }
        // The advice breaks the 16-digit shape: 1234567890123456 gets a final point, while a text
        // such as 12345678901234E5 is to be given a sign.
        return Quoted(text) + " could be a number or 16 hex digits: write r:" + hex + " for the stored bytes, or " +
               std::string(text) + (AllDecimalDigits(text) ? "." : " with a sign") + " for the number";
    }
    if (exponent == NumberReading::Ok) x = number;
    // ParseNumber is tried only when the E notation reading found nothing, so a BeyondRange from
    // that reading is kept and reported below.
    const NumberReading reading = exponent != NumberReading::NotANumber ? exponent : ParseNumber(text, x);
    if (reading == NumberReading::BeyondRange) return NumberProblem(text, reading);
    if (reading == NumberReading::NotANumber) {
        return Quoted(text) + " is neither a number (an optional sign, digits and at most one point" +
               (exponents ? ", or the E notation dump writes" : "") + ") nor r: and 16 hex digits";
    }
    return {};
}

// Column and Bytes have a use only when Format is set, and ReadPackOptions refuses them without
// it. Column views the command line's text, which must outlive the options.
struct PackOptions {
    std::optional<Delimited> Format;  // none: one value a line
    std::string_view Column = "value";
    bool Bytes = false;  // the column holds stored bytes, 16 hex digits
};

// The records packed so far, written in chunks, and whether any input was refused.
class Records {
public:
    // Add flushes once kChunk is reached, so the buffer never holds more than one record beyond it
    // and this reservation is enough for the whole run.
    explicit Records(Output& out) : out_(out) { bytes_.reserve(kChunk + RealSize); }
    // Writes the last, partly filled chunk. The object must therefore be destroyed before the
    // Output is finished, or those records come too late for its check.
    ~Records() { Flush(); }
    Records(const Records&) = delete;
    Records& operator=(const Records&) = delete;

    void Add(const Real& x) {
        // The two iterators come from separate calls, so ToBytes must hand out the same storage
        // each time.
        bytes_.insert(bytes_.end(), x.ToBytes().begin(), x.ToBytes().end());
        if (bytes_.size() >= kChunk) Flush();
    }
    void Flush() {
        out_.Write(std::string_view(reinterpret_cast<const char*>(bytes_.data()), bytes_.size()));
        // Cleared even when the write failed, so memory stays bounded; the Output remembers the
        // error.
        bytes_.clear();
    }
    // Tells of failed output, not of refused input: the reading loops end on the first and carry
    // on after the second.
    bool Stopped() const { return out_.Failed(); }

    // "decreal pack: NAME:LINE: MESSAGE" (no line for 0), and the run fails.
    void Refuse(std::FILE* err, std::string_view name, long line, const std::string& message) {
        Failed = true;
        // A copy, because %s needs a terminator that a string_view doesn't promise; it also limits
        // a long name to 200 bytes.
        const std::string where(name.substr(0, 200));
        if (line > 0) {
            std::fprintf(err, "decreal pack: %s:%ld: %s\n", where.c_str(), line, message.c_str());
        } else if (!where.empty()) {
            std::fprintf(err, "decreal pack: %s: %s\n", where.c_str(), message.c_str());
        } else {
            std::fprintf(err, "decreal pack: %s\n", message.c_str());
        }
    }

    // Set by refused input alone; an output error is kept in the Output and joins the exit status
    // in Finish.
    bool Failed = false;

private:
    Output& out_;
    std::vector<std::uint8_t> bytes_;
};

void PackLines(LineReader& reader, std::string_view name, std::FILE* err, Records& records) {
    std::string line;
    bool cut = false;
    // Counts blank and comment lines too, so that a message gives the line's real place in the
    // input.
    long number = 0;
    while (!records.Stopped() && reader.Next(line, cut)) {
        ++number;
        const std::size_t first = line.find_first_not_of(" \t");
        // A cut line is never skipped, even if it starts with '#' or its kept part is blank: it
        // goes on to be refused as too long.
        if (!cut && (first == std::string::npos || line[first] == '#')) continue;
        Real x;
        const std::string error = cut ? "longer than " + std::to_string(kMaxLine) + " bytes" : ReadPackValue(line, false, x);
        if (!error.empty()) {
            records.Refuse(err, name, number, error);
            // A refused line leaves no gap in the output: the next good value takes the next
            // record.
            continue;
        }
        records.Add(x);
    }
}

std::string HeaderList(const std::vector<std::string>& header) {
    std::string list;
    for (const std::string& h : header) list += (list.empty() ? "" : ", ") + Quoted(h, 20);
    // Keeps the message readable for a wide table: beyond 200 bytes the list ends in "...".
    return list.size() > 200 ? list.substr(0, 200) + "..." : list;
}

// One cell of the column: a value, or with --bytes the stored bytes.
std::string ReadCell(std::string_view cell, const PackOptions& o, Real& x) {
    const std::string column = "column " + Quoted(o.Column);
    // Tested before the choice of reading, so an empty cell is an error with --bytes as well.
    if (cell.empty()) return column + " is empty (dump --lenient leaves a real that is not canonical empty)";
    if (!o.Bytes) {
        const std::string error = ReadPackValue(cell, true, x);
        return error.empty() ? error : column + ": " + error;
    }
    // The option already says what the digits mean, so 1234567890123456 is accepted here as 8
    // bytes, where ReadPackValue would refuse it as ambiguous. The cell is passed on as it is,
    // with no trimming and no r: marker taken off.
    if (ParseHexReal(cell, x)) return {};
    return column + ": " + Quoted(cell) + " is not 16 hex digits (the stored bytes, byte 0 first)";
}

// The named column of every row after the header row.
void PackColumn(LineReader& lines, const PackOptions& o, std::string_view name, std::FILE* err, Records& records) {
    DelimitedReader reader(lines, *o.Format);
    std::vector<std::string> header;
    std::vector<std::string> fields;
    std::string error;
    if (!reader.Next(header, error)) return records.Refuse(err, name, 0, "no header row naming the columns");
    if (!error.empty()) return records.Refuse(err, name, reader.Line(), "the header row: " + error);
    // A spreadsheet's "CSV UTF-8" starts with a byte order mark: not part of the first name.
    if (!header.empty() && header[0].starts_with(kByteOrderMark)) header[0].erase(0, kByteOrderMark.size());
    // The match is exact, and when two columns share the name the first one is taken.
    const auto at = std::find(header.begin(), header.end(), o.Column);
    if (at == header.end()) {
        return records.Refuse(err, name, reader.Line(), "no column " + Quoted(o.Column) + " in the header (" + HeaderList(header) + ")");
    }
    const auto index = static_cast<std::size_t>(at - header.begin());
    while (!records.Stopped() && reader.Next(fields, error)) {
        // In a table of one column an empty cell looks just like a blank line, so it is skipped
        // here and not reported as empty.
        if (error.empty() && fields.size() == 1 && fields[0].empty()) continue;  // a blank line
        Real x;
        // Must come before the cell is read: a row as long as the header is what makes
        // fields[index] valid.
        if (error.empty() && fields.size() != header.size()) {
            error = std::to_string(fields.size()) + " field(s) where the header has " + std::to_string(header.size());
        } else if (error.empty()) {
            error = ReadCell(fields[index], o, x);
        }
        if (!error.empty()) {
            records.Refuse(err, name, reader.Line(), error);
            continue;
        }
        records.Add(x);
    }
}

void PackFile(std::FILE* in, std::string_view name, const PackOptions& o, std::FILE* err, Records& records) {
    LineReader reader(in, o.Format ? DelimitedReader::MaxRecord + 1 : kMaxLine);
    if (o.Format) {
        PackColumn(reader, o, name, err, records);
    } else {
        PackLines(reader, name, err, records);
    }
    if (reader.Failed()) records.Refuse(err, "", 0, "reading " + std::string(name.substr(0, 200)) + ": " + std::strerror(reader.Error()));
}

// Each false return follows a message on err, so the caller only has to return its status. Format
// is settled first, because the checks of --column and --bytes depend on it.
bool ReadPackOptions(std::span<const std::string_view> args, std::FILE* err, PackOptions& o, CommandLine& line) {
    static constexpr std::array<OptionSpec, 3> kSpecs{{{"--format", true}, {"--column", true}, {"--bytes", false}}};
    if (!ReadCommandLine(args, kSpecs, "pack", err, line)) return false;
    const std::optional<std::string_view> format = line.Value("--format");
    if (format && *format != "lines" && *format != "csv" && *format != "tsv") {
        BadCommandLine(err, "pack", "--format is lines, csv or tsv, not " + Quoted(*format));
        return false;
    }
    // An explicit "lines" leaves Format empty, the same as giving no --format.
    if (format && *format != "lines") o.Format = *format == "csv" ? Delimited::Csv : Delimited::Tsv;
    if (const std::optional<std::string_view> column = line.Value("--column")) {
        if (!o.Format) {
            BadCommandLine(err, "pack", "--column goes with --format csv or --format tsv");
            return false;
        }
        o.Column = *column;
    }
    o.Bytes = line.Has("--bytes");
    if (o.Bytes && !o.Format) {
        BadCommandLine(err, "pack", "--bytes goes with --format csv or --format tsv");
        return false;
    }
    return true;
}

}  // namespace

int RunPack(std::span<const std::string_view> args, std::FILE* in, std::FILE* outFile, std::FILE* err, bool outIsTerminal) {
    CommandLine line;
    PackOptions options;
    if (!ReadPackOptions(args, err, options, line)) return 2;
    // Checked before any input is opened, so no binary records reach a screen.
    if (outIsTerminal) return BadCommandLine(err, "pack", "standard output is a terminal: send the records to a file");
    Output out(outFile);
    bool failed = false;
    {
        // The inner scope ends before out.Finish, so the destructor's last write is covered by the
        // status. All inputs share this one object, so their records follow each other without a
        // break.
        Records records(out);
        if (line.Operands.empty()) line.Operands.push_back("-");
        for (const std::string_view a : line.Operands) {
            if (a == "-") {
                PackFile(in, kStandardInput, options, err, records);
                continue;
            }
            const std::string path(a);
            std::FILE* file = std::fopen(path.c_str(), "rb");
            if (file == nullptr) {
                // Saved at once, since building the message could change errno.
                const int error = errno;
                records.Refuse(err, "", 0, "cannot read " + Quoted(path, 200) + ": " + std::strerror(error));
                // A file that can't be opened doesn't stop the run: the others are still packed,
                // and the status becomes 1.
                continue;
            }
            PackFile(file, a, options, err, records);
            // Only files opened here are closed; the stream passed as `in` stays with the caller.
            std::fclose(file);
        }
        failed = records.Failed;
    }
    // Finish also turns a 0 into 1 when writing failed, so the result is 0 only if all input was
    // accepted and written.
    return out.Finish(err, "pack", failed ? 1 : 0);
}

// The terminal test is made here and passed in, so RunPack itself works with whatever streams it
// is given.
int RunPackCommand(std::span<const std::string_view> args) {
    return RunPack(args, stdin, stdout, stderr, isatty(STDOUT_FILENO) != 0);
}

}  // namespace decreal::tool
