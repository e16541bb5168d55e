// `decreal dump`: the fields of a file of records, as a listing or as data (CSV, TSV, JSON Lines).

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "records/field_codec.hpp"
#include "records/layout.hpp"
#include "tools/decreal/byte_stream.hpp"
#include "tools/decreal/command_line.hpp"
#include "tools/decreal/data_layout.hpp"
#include "tools/decreal/dump_format.hpp"
#include "tools/decreal/dump_pack.hpp"
#include "tools/decreal/encode_decode.hpp"
#include "tools/decreal/output.hpp"
#include "tools/decreal/record_fields.hpp"

namespace decreal::tool {

namespace {

// 64-bit, like the offsets and strides it is compared with and subtracted from.
constexpr std::uint64_t kReal = RealSize;
constexpr std::string_view kStandardInput = "<stdin>";

// What becomes of a field that does not decode in the data formats.
enum class OnError : std::uint8_t { Stop, Lenient, Column };
// What becomes of a record of zero bytes only (never written, in many DOS files).
enum class ZeroRecords : std::uint8_t { AsTheyStand, Zero, Skip };

// ReadDumpOptions fills this and has checked it before a Dumper is made. File is a view into the
// arguments and the Dumper keeps a reference to the whole, so both must outlive the run.
struct DumpOptions {
    std::string_view File;
    std::uint64_t Offset = 0;
    std::uint64_t Stride = kReal;
    // Without a value the dump runs to the end of the file; a value of 0 reads no record.
    std::optional<std::uint64_t> Count;
    DumpFormat Format = DumpFormat::Text;
    std::vector<RecordField> Fields;  // --field: reals at offsets
    records::Layout FieldLayout;      // the same, checked, in the order of their offsets
    std::optional<records::Layout> Layout;
    bool Hex = false;  // a NAME_hex column before each real field's
    OnError Errors = OnError::Stop;
    ZeroRecords Zeros = ZeroRecords::AsTheyStand;
};

// The fields a dump reads out of each record: where each lies in the record, and where its
// bytes are held once read (the bytes between the fields --field names are skipped, not held).
struct Plan {
    // Fields and At run in parallel: index k is the same field in both.
    std::vector<records::Field> Fields;  // Offset: in the bytes held
    std::vector<std::uint64_t> At;       // the offset of each in the record
    std::uint64_t Held = 0;              // the bytes held of a record
    bool Lone = false;                   // one real at the start of each record, which may end after it
    std::vector<std::string> Columns;    // after the offset
};

// Lays the held bytes end to end. With --stride 20 --field balance:4 --field rate:12, At is 4 and
// 12, the held offsets are 0 and 8, and Held is 16. ReadDumpOptions calls this too, only for the
// column names, so it must depend on nothing but the options.
Plan MakePlan(const DumpOptions& o) {
    Plan p;
    const auto add = [&p](std::string name, std::uint64_t at, records::FieldType type, bool gap = false) {
        // The held offset is the sum of the sizes added so far, so Held may grow only after the
        // field has taken it.
        p.Fields.push_back(records::Field{std::move(name), static_cast<std::uint32_t>(p.Held), type, gap});
        p.At.push_back(at);
        p.Held += type.Size;
    };
    if (o.Layout) {
        for (const records::Field& f : o.Layout->Fields) add(f.Name, f.Offset, f.Type, f.Gap);
    } else if (!o.Fields.empty()) {
        for (const records::Field* f : records::NamedFields(o.FieldLayout)) add(f->Name, f->Offset, f->Type);
    } else {
        // A default FieldType serves as the 8-byte real, here and in CheckFields.
        add("value", 0, records::FieldType{});
        p.Lone = true;
        p.Columns = {"hex", "value"};
    }
    // AppendRecord counts its cells in this same order: the hex column before its value, errors
    // last. A change to one needs the same change in the other, or values land under the wrong
    // names.
    if (!p.Lone) {
        for (const records::Field& f : p.Fields) {
            if (o.Hex && f.Type.Kind == records::FieldKind::Real) p.Columns.push_back(f.Name + "_hex");
            p.Columns.push_back(f.Name);
        }
    }
    if (o.Errors == OnError::Column) p.Columns.emplace_back("errors");
    return p;
}

// The reals --field names, as a layout of real fields in records of --stride bytes.
bool CheckFields(DumpOptions& o, std::string& error) {
    std::vector<records::Field> fields;
    for (const RecordField& f : o.Fields) {
        if (f.Offset > o.Stride || o.Stride > records::MaxStride) {
            error = o.Stride > records::MaxStride ? "--stride with --field is at most " + std::to_string(records::MaxStride)
                                                  : "field '" + f.Name + "' (real at offset " + std::to_string(f.Offset) +
                                                        ") ends past the record of " + std::to_string(o.Stride) + " bytes";
            return false;
        }
        fields.push_back(records::Field{f.Name, static_cast<std::uint32_t>(f.Offset), records::FieldType{}, false});
    }
    // The header is 0 because --offset is skipped once by Run and is no part of the record.
    return records::MakeLayout(static_cast<std::uint32_t>(o.Stride), 0, std::move(fields), o.FieldLayout, error);
}

// Works in two passes: the loop takes each option alone, and the checks after it look at options
// together, since they may come in any order. On false, `error` holds the message and `o` may be
// half filled, so the caller must not use it.
bool ReadDumpOptions(std::span<const std::string_view> args, DumpOptions& o, std::string& error) {
    static constexpr std::array<OptionSpec, 10> kSpecs{{{"--offset", true},
                                                        {"--stride", true},
                                                        {"--count", true},
                                                        {"--format", true},
                                                        {"--field", true},
                                                        {"--layout", true},
                                                        {"--hex", false},
                                                        {"--lenient", false},
                                                        {"--errors", true},
                                                        {"--zero-records", true}}};
    CommandLine line;
    if (!SplitCommandLine(args, kSpecs, line, error)) return false;
    // Only noted here; the file is loaded once the options that conflict with it have been ruled
    // out.
    std::optional<std::string_view> layout;
    for (const auto& [name, value] : line.Options) {
        if (name == "--lenient") {
            o.Errors = OnError::Lenient;
        } else if (name == "--hex") {
            o.Hex = true;
        } else if (name == "--format") {
            const std::optional<DumpFormat> format = ParseDumpFormat(value);
            if (!format) {
                error = "--format is text, csv, tsv or json, not " + Quoted(value);
                return false;
            }
            o.Format = *format;
        } else if (name == "--field") {
            // Each --field adds to the list, while the other options overwrite what an earlier one
            // set.
            if (!ParseField(value, o.Fields.emplace_back(), error)) return false;
        } else if (name == "--layout") {
            layout = value;
        } else if (name == "--errors") {
            if (value != "stop" && value != "column") {
                error = "--errors is stop or column, not " + Quoted(value);
                return false;
            }
            o.Errors = value == "stop" ? OnError::Stop : OnError::Column;
        } else if (name == "--zero-records") {
            if (value != "zero" && value != "skip" && value != "as-stored") {
                error = "--zero-records is zero, skip or as-stored, not " + Quoted(value);
                return false;
            }
            o.Zeros = value == "zero" ? ZeroRecords::Zero : value == "skip" ? ZeroRecords::Skip : ZeroRecords::AsTheyStand;
        } else {
            // What is left here is --offset, --stride and --count. A new option in kSpecs needs a
            // branch of its own above, or its value would be parsed as a number and stored as the
            // count.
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
    // This asks the command line and not o.Errors, which holds only the last answer: after
    // --lenient --errors stop it is plain Stop.
    if (line.Has("--lenient") && line.Has("--errors")) {
        error = "--lenient and --errors are two answers to one question: give one";
        return false;
    }
    if (layout) {
        // Has() sees an option even when its value equals the default, so --offset 0 beside
        // --layout is refused as well.
        if (line.Has("--offset") || line.Has("--stride") || !o.Fields.empty()) {
            error = "--layout gives the header, the stride and the fields: --offset, --stride and --field go without it";
            return false;
        }
        if (!LoadLayout(*layout, o.Layout.emplace(), error)) return false;
        // Copied into the plain options so that Run steps through a layout's records just as it
        // does through --stride.
        o.Offset = o.Layout->Header;
        o.Stride = o.Layout->Stride;
    }
    // Run skips Stride - kReal bytes between lone reals, an unsigned difference that would wrap
    // below 8. A layout never takes that path, so its records may be shorter than a real.
    if (o.Stride < kReal && !o.Layout) {
        error = "--stride is at least 8, the size of a record";
        return false;
    }
    // Waits until the loop is done, because --stride may follow the --field options that are
    // checked against it.
    if (!o.Layout && !o.Fields.empty() && !CheckFields(o, error)) return false;
    // Names can clash through the columns the dump adds itself. With --hex, fields a and a_hex
    // give the columns a_hex, a, a_hex_hex and a_hex, so a_hex is there twice. A field named
    // errors clashes in the same way under --errors column.
    std::vector<std::string> columns = MakePlan(o).Columns;
    columns.push_back("offset");
    // Views into `columns`, which must not change from here on: adding a name could move the
    // strings.
    std::vector<std::string_view> sorted(columns.begin(), columns.end());
    std::sort(sorted.begin(), sorted.end());
    if (const auto twice = std::adjacent_find(sorted.begin(), sorted.end()); twice != sorted.end()) {
        error = "two columns would be named '" + std::string(*twice) + "'";
        return false;
    }
    return true;
}

// End means that no byte of a next record was there, which is the normal way to finish; Truncated
// means that some were, but too few.
enum class Read : std::uint8_t { Record, End, Truncated };

// One pass over one file. Run reads each record into held_, AppendRecord turns it into a row at
// the end of a text buffer, and the buffer goes to the Output in chunks. Reports on err_ are
// preceded by a write and a flush, so that they come after the rows they follow. zeros_ and
// trailingZeros_ add up over the run, so an object serves for one Run.
class Dumper {
public:
    Dumper(const DumpOptions& o, std::string_view name, std::FILE* err)
        : o_(o),
          plan_(MakePlan(o)),
          name_(name.substr(0, 200)),
          err_(err),
          rows_(o.Format, plan_.Columns, !plan_.Lone),
          held_(static_cast<std::size_t>(plan_.Held)) {}

    // Returns 0 when the records asked for were read, else 1. Failures of the output are not in
    // this status: they end the loop, and Dump leaves them to Output::Finish.
    int Run(std::FILE* file, Output& out) {
        ByteStream stream(file);
        std::string text;
        // Goes into the buffer before anything is read, so an empty file still gives its CSV or
        // TSV header row.
        rows_.AppendHeader(text);
        int status = 0;
        const std::uint64_t skipped = stream.Skip(o_.Offset);
        // Too few bytes can also mean a read error; that is left to the report at the end, which
        // gives its cause.
        if (skipped < o_.Offset && !stream.Failed()) status = BeforeOffset(out, text, skipped);
        if (skipped == o_.Offset) {
            // n counts records read, not rows printed, so those left out by --zero-records skip
            // use up --count too.
            for (std::uint64_t n = 0; (!o_.Count || n < *o_.Count) && !out.Failed(); ++n) {
                // A lone real's record may end after it, so the gap before the next is skipped first.
                if (n > 0 && plan_.Lone && stream.Skip(o_.Stride - kReal) != o_.Stride - kReal) break;
                std::uint64_t bytes = 0;
                const Read read = ReadRecord(stream, bytes);
                if (read == Read::End) break;
                // Counted from the start of the file: with --offset 128 and --stride 20, record 3
                // lies at 128 + 3 * 20 = 188.
                const std::uint64_t offset = o_.Offset + n * o_.Stride;
                if (read == Read::Truncated) {
                    status = Truncated(out, text, n, offset, bytes);
                    break;
                }
                if (!AppendRecord(out, text, n, offset)) {
                    status = 1;
                    break;
                }
                // Keeps the buffer near one chunk however long the file is. It is emptied only
                // between records here, so a row is not cut while it is being built.
                if (text.size() >= ByteStream::Chunk) Write(out, text);
            }
        }
        // Sends the rows of the last, partly filled chunk. A row that stopped the dump has been
        // taken off the buffer already.
        Write(out, text);
        if (zeros_ > 0) ReportZeros(out);
        // A read error looks like a short file to the loop, so the stream is asked once the loop
        // is over, whichever way it ended.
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

    // One record's fields into held_; `bytes` counts what the record held.
    Read ReadRecord(ByteStream& stream, std::uint64_t& bytes) {
        if (o_.Layout) {  // its fields and gaps cover the record: held as it stands
            bytes = stream.Read(held_);
            return bytes == held_.size() ? Read::Record : bytes == 0 ? Read::End : Read::Truncated;
        }
        // From here on `bytes` is also the position within the record. Fields come in the order of
        // their offsets, which keeps At[k] - bytes from wrapping below zero. For reals at 4 and 12
        // in a record of 20 it goes 0, 4, 12, 20.
        bytes = 0;
        for (std::size_t k = 0; k < plan_.Fields.size(); ++k) {
            const records::Field& f = plan_.Fields[k];
            bytes += stream.Skip(plan_.At[k] - bytes);
            // When the skip fell short nothing is read, and the next line sees that the field was
            // not reached.
            if (bytes == plan_.At[k]) bytes += stream.Read(std::span(held_).subspan(f.Offset, f.Type.Size));
            if (bytes < plan_.At[k] + f.Type.Size) return bytes == 0 ? Read::End : Read::Truncated;
        }
        // Leaves the rest of the stride unread. With --stride 20, a file of 28 bytes gives both
        // its reals, at 0 and at 20, though no 12 bytes follow the second.
        if (plan_.Lone) return Read::Record;
        // With --field the whole stride must be there, so a file that ends after the last field
        // but before the end of the record counts as truncated.
        bytes += stream.Skip(o_.Stride - bytes);
        return bytes == o_.Stride ? Read::Record : Read::Truncated;
    }

    // Rows cannot exist yet, but a header row can, and it is written before the report.
    int BeforeOffset(Output& out, std::string& text, std::uint64_t size) {
        Write(out, text);
        out.Flush();
        std::fprintf(err_, "decreal dump: %s ends at byte %llu, before %s %llu\n", name_.c_str(),
                     static_cast<unsigned long long>(size), o_.Layout ? "the end of the layout's header at" : "--offset",
                     static_cast<unsigned long long>(o_.Offset));
        return 1;
    }

    int Truncated(Output& out, std::string& text, std::uint64_t n, std::uint64_t offset, std::uint64_t bytes) {
        Write(out, text);
        out.Flush();
        std::fprintf(err_, "decreal dump: %s ends inside a record: %llu byte(s) at offset %llu", name_.c_str(),
                     static_cast<unsigned long long>(bytes), static_cast<unsigned long long>(offset));
        // A lone real's record need not be a full stride long, so the stride would mislead there
        // and is left out.
        if (!plan_.Lone) {
            std::fprintf(err_, " (record %llu; a record is %llu bytes)", static_cast<unsigned long long>(n),
                         static_cast<unsigned long long>(o_.Stride));
        }
        std::fprintf(err_, "\n");
        return 1;
    }

    // Called after the last write, whatever --zero-records says, even when the dump stopped early.
    void ReportZeros(Output& out) {
        out.Flush();
        std::string what = o_.Zeros == ZeroRecords::Zero ? ", their reals read as 0 (--zero-records zero)"
                           : o_.Zeros == ZeroRecords::Skip
                               ? ", left out (--zero-records skip)"
                               : " (--zero-records zero reads their reals as 0, --zero-records skip leaves them out)";
        // Only a skipped record with a row after it leaves a gap in the offsets. For records zero,
        // data, zero, zero, zeros_ is 3 and trailingZeros_ is 2: the first can be put back, and
        // the message excepts the last 2. When every record is zero the two counts are equal and
        // only the second part is said.
        if (o_.Zeros == ZeroRecords::Skip && trailingZeros_ < zeros_)
            what += "; 'decreal pack --restore-zero-records' puts them back from the offsets of the rows after them";
        if (o_.Zeros == ZeroRecords::Skip && trailingZeros_ > 0) {
            what += trailingZeros_ < zeros_ ? ", all but the last " : "; the last ";
            what += std::to_string(trailingZeros_) + ", after the last row, where no offset shows them";
        }
        std::fprintf(err_, "decreal dump: %s: %llu record(s) of zero bytes only, never written%s\n", name_.c_str(),
                     static_cast<unsigned long long>(zeros_), what.c_str());
    }

    // The record's row; false, with the row left out, where a field that does not decode
    // stops the dump.
    bool AppendRecord(Output& out, std::string& text, std::uint64_t n, std::uint64_t offset) {
        const bool zero = std::all_of(held_.begin(), held_.end(), [](std::uint8_t b) { return b == 0; });
        // Starts again at each record that is not zero, so at the end it holds the length of the
        // run that closes the file.
        trailingZeros_ = zero ? trailingZeros_ + 1 : 0;
        if (zero) {
            // Counted before the row is built, so the number includes a zero record that then
            // stops the dump.
            ++zeros_;
            if (o_.Zeros == ZeroRecords::Skip) return true;
        }
        // Where this row starts in the buffer, so that it can be taken off again if a field stops
        // the dump.
        const std::size_t row = text.size();
        errors_.clear();
        rows_.BeginRow(text, offset);
        std::size_t column = 0;
        for (std::size_t k = 0; k < plan_.Fields.size(); ++k) {
            const records::Field& f = plan_.Fields[k];
            const std::span<const std::uint8_t> bytes = std::span(held_).subspan(f.Offset, f.Type.Size);
            const bool real = f.Type.Kind == records::FieldKind::Real;
            // The same condition as in MakePlan: a lone real always shows its hex, other reals
            // only with --hex. The bytes are shown as stored, also where the value then reads as 0
            // or does not decode.
            if (plan_.Lone || (o_.Hex && real)) {
                rows_.OpenPlainCell(text, column);
                records::AppendHex(text, bytes);
                rows_.ClosePlainCell(text);
                ++column;
            }
            if (f.Type.Kind == records::FieldKind::Text) {
                // A text is decoded apart from the row because its cell may need quoting or
                // escaping; the other kinds go straight into the row.
                scratch_.clear();
                const bool decoded = records::DecodeField(f, held_, scratch_, error_);
                if (decoded) ShowZeroBytes();
                if (!decoded) {
                    if (!Undecoded(out, text, row, n, offset, k, zero, column)) return false;
                } else if (o_.Format == DumpFormat::Tsv && scratch_.find_first_of("\t\r\n") != std::string::npos) {
                    // This text did decode, so neither --lenient nor --errors column applies: no
                    // cell of a TSV row can hold it, and the dump stops.
                    text.resize(row);
                    Write(out, text);
                    out.Flush();
                    std::fprintf(
                        err_,
                        "decreal dump: %s: %s: the text holds a tab or a line end, which TSV cannot carry: CSV and JSON can\n",
                        name_.c_str(), Where(n, offset, k).c_str());
                    return false;
                } else {
                    rows_.AppendCell(text, column, scratch_, true);
                }
                // Undecoded has written one cell as well, so the count moves on either way.
                ++column;
                continue;
            }
            const std::size_t cell = text.size();
            rows_.OpenPlainCell(text, column);
            // Only reals are replaced. Integers, texts and gaps of a zero record decode as they
            // stand.
            if (zero && real && o_.Zeros == ZeroRecords::Zero) {
                text += '0';
            } else if (!records::DecodeField(f, held_, text, error_)) {
                // Takes off the opened cell and whatever the decoder had added, because Undecoded
                // writes the cell anew with its prefix.
                text.resize(cell);
                if (!Undecoded(out, text, row, n, offset, k, zero, column)) return false;
                ++column;
                continue;
            }
            rows_.ClosePlainCell(text);
            ++column;
        }
        // `column` has now reached the last one. A record without errors gives null in JSON and an
        // empty text in the other formats.
        if (o_.Errors == OnError::Column) {
            rows_.AppendCell(
                text, column,
                errors_.empty() && o_.Format == DumpFormat::Json ? std::nullopt : std::optional<std::string_view>(errors_));
        }
        rows_.EndRow(text);
        return true;
    }

    // A text's zero bytes in CSV and TSV as ␀, which pack reads back as zero bytes; JSON and the
    // listing escape them (\u0000).
    void ShowZeroBytes() {
        if (o_.Format == DumpFormat::Csv || o_.Format == DumpFormat::Tsv) records::ShowZeroBytes(scratch_);
    }

    // The offset given is the field's, not the record's: for record 3 at 188 and a field balance
    // at 4 it reads "record 3 at offset 192 (field 'balance')".
    std::string Where(std::uint64_t n, std::uint64_t offset, std::size_t k) const {
        std::string where = "record " + std::to_string(n) + " at offset " + std::to_string(offset + plan_.At[k]);
        if (!plan_.Lone) where += " (field '" + plan_.Fields[k].Name + "')";
        return where;
    }

    // Field k does not decode, its error in error_: its cell (the row so far from `row` in
    // `text`) is in the listing what is wrong in place of its value; in the data formats its
    // stored bytes with the error in the errors column, or an empty value reported (--lenient);
    // or the dump stops there (false).
    bool Undecoded(Output& out, std::string& text, std::size_t row, std::uint64_t n, std::uint64_t offset, std::size_t k,
                   bool zero, std::size_t column) {
        const records::Field& f = plan_.Fields[k];
        const std::span<const std::uint8_t> bytes = std::span(held_).subspan(f.Offset, f.Type.Size);
        const bool real = f.Type.Kind == records::FieldKind::Real;
        scratch_.clear();
        // The listing has room to say what is wrong in the cell itself, so it goes on after a bad
        // field, with or without --lenient. Only --errors column makes it write stored bytes like
        // the data formats.
        if (o_.Format == DumpFormat::Text && o_.Errors != OnError::Column) {
            if (real) {
                AppendDecoded(scratch_, Real::FromBytes(bytes.first<kReal>()));
            } else {
                scratch_ += "not decoded: " + error_;
            }
            rows_.AppendCell(text, column, scratch_);
            return true;
        }
        if (o_.Errors == OnError::Column) {
            if (real) {
                // The r: marks the digits as stored bytes; pack refuses sixteen bare hex digits,
                // which could also be a number.
                scratch_ += "r:";
                records::AppendHex(scratch_, bytes);
            } else {
                records::FieldType asRead = f.Type;
                // The ASCII restriction is lifted for a second reading, so that the characters it
                // refused can be shown. The outcome of that reading goes into `ignored`, because
                // error_ must keep the first error for the errors column.
                asRead.Ascii = false;
                std::string ignored;
                records::DecodeField(records::Field{f.Name, f.Offset, asRead, false}, held_, scratch_, ignored);
                ShowZeroBytes();
            }
            rows_.AppendCell(text, column, scratch_, !real);
            // One record may have several bad fields; their errors share the cell, each after its
            // field's name, parted by semicolons.
            if (!errors_.empty()) errors_ += "; ";
            errors_ += (plan_.Lone ? std::string() : f.Name + ": ") + error_;
            return true;
        }
        // --lenient comes first, as the dump goes on there. For a zero record the hint names
        // --zero-records, which deals with the whole record and not just this field.
        const std::string hint =
            o_.Errors == OnError::Lenient ? "written with an empty value"
            : zero ? "the record is zero bytes only, never written: --zero-records zero reads its reals as 0, "
                     "--zero-records skip leaves it out"
                   : std::string("--errors column writes its bytes") + (real ? " (r:HEX, which pack reads back)" : "") +
                         " and the error in a column and goes on";
        // The rows before it go out first, so that the report follows them.
        const std::string partial = text.substr(row);
        text.resize(row);
        Write(out, text);
        out.Flush();
        std::fprintf(err_, "decreal dump: %s: %s: %s; %s\n", name_.c_str(), Where(n, offset, k).c_str(), error_.c_str(),
                     hint.c_str());
        if (o_.Errors != OnError::Lenient) return false;
        text = partial;
        rows_.AppendCell(text, column, std::nullopt);
        return true;
    }

    const DumpOptions& o_;
    // Must stay declared before rows_ and held_: members are initialised in the order of
    // declaration, and both are built from the plan.
    Plan plan_;
    std::string name_;
    std::FILE* err_;
    DumpRows rows_;
    std::vector<std::uint8_t> held_;
    // Reused from field to field; whoever needs it clears it first.
    std::string scratch_;
    // The error of the latest field that did not decode, read by Undecoded right after the
    // failure.
    std::string error_;
    // The errors column of the current row, emptied as each row begins.
    std::string errors_;
    std::uint64_t zeros_ = 0;
    std::uint64_t trailingZeros_ = 0;  // of them since the last record that is not
};

// Finish comes after Run, so that it gets the status of the reading and settles the exit status
// along with what became of the output.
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
    // `in` belongs to the caller and is not closed here, unlike a file opened below.
    if (options.File == "-") return Dump(options, kStandardInput, in, out, err);
    const std::string path(options.File);
    // Binary mode, because on Windows text mode would translate line ends and shift every offset
    // after them.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        // Saved at once, since the calls that build and print the message may change errno.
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
