// `decreal pack`: numbers, one a line or one a row of a CSV or TSV column, or whole records of
// a layout from CSV, TSV or JSON Lines, written as a file of records, in constant memory.

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "batch/batch.hpp"
#include "records/field_codec.hpp"
#include "records/json.hpp"
#include "records/number_text.hpp"
#include "tools/decreal/byte_stream.hpp"
#include "tools/decreal/command_line.hpp"
#include "tools/decreal/data_layout.hpp"
#include "tools/decreal/delimited.hpp"
#include "tools/decreal/dump_pack.hpp"
#include "tools/decreal/encode_decode.hpp"
#include "tools/decreal/line_reader.hpp"
#include "tools/decreal/output.hpp"
#include "tools/decreal/pack_output.hpp"

namespace decreal::tool {

namespace {

constexpr std::size_t kMaxLine = 4096;
// A line of JSON Lines longer than this is refused.
constexpr std::size_t kMaxJsonLine = 16u << 20;
constexpr std::string_view kStandardInput = "<stdin>";

enum class PackFormat : std::uint8_t { Lines, Csv, Tsv, Json };

struct PackOptions {
    PackFormat Format = PackFormat::Lines;
    std::string_view Column = "value";
    bool Bytes = false;  // the column holds stored bytes, 16 hex digits
    records::NumberRules Numbers;
    std::optional<std::string_view> Placeholder;
    std::optional<records::Layout> Layout;
    std::optional<std::string_view> HeaderFrom;
    bool ZeroHeader = false;
    bool IgnoreExtra = false;         // columns a layout does not name are dropped, not refused
    bool RestoreZeroRecords = false;  // a gap in the offsets is filled with records of zero bytes
};

// The largest gap --restore-zero-records fills, in bytes: more than the largest file DOS holds.
constexpr std::uint64_t kMaxRestoredGap = std::uint64_t{1} << 32;

// Where the row whose offset column says `offset` is written, the next record of this input
// going at byte `expected`: the number of records of zero bytes to write before it (0 where it
// is in its place), or why it cannot go there. Only --restore-zero-records fills a gap, a
// whole number of records long, as 'dump --zero-records skip' leaves it.
std::string ZeroRecordsBefore(std::string_view offset, std::uint64_t expected, std::uint64_t size, const PackOptions& o,
                              std::uint64_t& zeros) {
    zeros = 0;
    if (offset == std::to_string(expected)) return {};
    std::uint64_t at = 0;
    const auto [end, ec] = std::from_chars(offset.data(), offset.data() + offset.size(), at);
    const bool number = !offset.empty() && end == offset.data() + offset.size() && ec == std::errc();
    const std::string where = "the row's offset " + Quoted(offset) + " is not where its record goes, " + std::to_string(expected);
    if (!number || at < expected || (at - expected) % size != 0)
        return where + ": a row before it is missing, or the rows are out of order";
    if (!o.RestoreZeroRecords) {
        return where + ": " + std::to_string((at - expected) / size) +
               " record(s) before it are missing ('dump --zero-records skip' leaves out records of zero bytes only: "
               "--restore-zero-records writes them back)";
    }
    if (at - expected > kMaxRestoredGap)
        return where + ": a gap of more than " + std::to_string(kMaxRestoredGap) + " bytes is not filled";
    zeros = (at - expected) / size;
    return {};
}

// Also true for an empty text, but the caller asks only about text that ParseHexReal has accepted.
bool AllDecimalDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool LooksDelimited(std::string_view line) { return line.find_first_of(",\t") != std::string_view::npos; }

// One value of pack's input: a number (in E notation too), or stored bytes marked r:. Sixteen
// hex digits without the marker could be either (1234567890123456 is a number and 8 bytes),
// so they are refused.
std::string ReadPackValue(std::string_view value, const PackOptions& o, Real& x, bool& cut) {
    cut = false;
    const std::size_t first = value.find_first_not_of(" \t");
    if (first == std::string_view::npos) return "the value is blank";
    const std::string_view text = value.substr(first, value.find_last_not_of(" \t") - first + 1);
    if (text.starts_with("r:")) {
        if (ParseHexReal(text.substr(2), x)) return {};
        return Quoted(text) + " is not r: and 16 hex digits (the stored bytes, byte 0 first)";
    }
    const records::NumberRead number = records::ReadNumber(text, o.Numbers);
    if (Real bytes; ParseHexReal(text, bytes)) {
        std::string hex;
        batch::AppendHex(hex, bytes.ToBytes());
        if (!AllDecimalDigits(text) && number.Reading != records::NumberReading::Ok) {
            return Quoted(text) + " is 16 hex digits: write r:" + hex + " for the stored bytes";
        }
        return Quoted(text) + " could be a number or 16 hex digits: write r:" + hex + " for the stored bytes, or " +
               std::string(text) + (AllDecimalDigits(text) ? "." : " with a sign") + " for the number";
    }
    if (number.Reading == records::NumberReading::NotANumber) {
        return Quoted(text) +
               " is neither a number (an optional sign, digits and at most one point, and an exponent such as E-05) "
               "nor r: and 16 hex digits";
    }
    if (number.Reading != records::NumberReading::Ok) {
        const bool lost = number.Reading != records::NumberReading::BeyondRange;
        return records::NumberProblem(text, number.Reading, o.Numbers) +
               (lost ? " (--cut reads it as TONUM does, and counts it)" : "");
    }
    x = number.Value;
    cut = number.Cut;
    return {};
}

std::span<const std::uint8_t> BytesOf(const Real& x) { return x.ToBytes(); }

// Whether `line` is a line of dump's listing of reals: OFFSET  HEX  VALUE.
bool LooksListed(std::string_view line) {
    const std::size_t digits = line.find_first_not_of("0123456789");
    if (digits == 0 || digits == std::string_view::npos || line.substr(digits, 2) != "  ") return false;
    const std::string_view hex = line.substr(digits + 2, 16);
    return hex.size() == 16 && hex.find_first_not_of("0123456789ABCDEF") == std::string_view::npos &&
           line.substr(digits + 18, 2) == "  ";
}

void PackLines(LineReader& reader, std::string_view name, const PackOptions& o, PackedRecords& records) {
    std::string line;
    bool cut = false;
    long number = 0;
    while (!records.Stopped() && reader.Next(line, cut)) {
        ++number;
        const std::size_t first = line.find_first_not_of(" \t");
        if (!cut && (first == std::string::npos || line[first] == '#')) continue;
        Real x;
        bool lost = false;
        std::string error = cut ? "longer than " + std::to_string(kMaxLine) + " bytes" : ReadPackValue(line, o, x, lost);
        if (!error.empty() && LooksListed(line)) {
            error +=
                " (a line of dump's listing, which is for reading: 'decreal dump --format csv FILE | decreal pack --format "
                "csv' packs the reals again)";
        }
        if (!error.empty()) {
            records.Refuse(name, number, error, LooksDelimited(line));
            continue;
        }
        if (lost) records.CountCut();
        records.Add(BytesOf(x));
    }
}

// The header's names, for a message; a header of one name that holds the other format's
// separator gets a hint.
std::string HeaderList(const std::vector<std::string>& header, Delimited format) {
    std::string list;
    for (const std::string& h : header) list += (list.empty() ? "" : ", ") + Quoted(h, 20);
    if (list.size() > 200) list = list.substr(0, 200) + "...";
    const char other = format == Delimited::Csv ? '\t' : ',';
    if (header.size() == 1 && header.front().find(other) != std::string::npos)
        list += format == Delimited::Csv ? ": it holds tabs: give --format tsv" : ": it holds commas: give --format csv";
    return list;
}

// The header row of CSV or TSV: false, reported, for none, a malformed one or a repeated name.
// Where the input could not be read at all, that failure alone is reported, by the caller.
bool ReadHeader(const ByteStream& stream, DelimitedReader& reader, std::string_view name, PackedRecords& records,
                std::vector<std::string>& header) {
    std::string error;
    if (!reader.Next(header, error)) {
        if (!stream.Failed()) records.Fail(name, 0, "no header row naming the columns");
        return false;
    }
    if (!error.empty()) {
        records.Fail(name, reader.Line(), "the header row: " + error);
        return false;
    }
    std::vector<std::string_view> sorted(header.begin(), header.end());
    std::sort(sorted.begin(), sorted.end());
    if (const auto twice = std::adjacent_find(sorted.begin(), sorted.end()); twice != sorted.end()) {
        records.Fail(name, reader.Line(), "the header names the column " + Quoted(*twice) + " twice");
        return false;
    }
    return true;
}

std::optional<std::size_t> ColumnOf(const std::vector<std::string>& header, std::string_view column) {
    const auto at = std::find(header.begin(), header.end(), column);
    if (at == header.end()) return std::nullopt;
    return static_cast<std::size_t>(at - header.begin());
}

// One cell of the column: a value, or with --bytes the stored bytes.
std::string ReadCell(std::string_view cell, const PackOptions& o, Real& x, bool& cut) {
    cut = false;
    const std::string column = "column " + Quoted(o.Column);
    if (cell.empty())
        return column + " is empty (dump --lenient leaves a real that is not canonical empty; its hex column keeps it)";
    if (!o.Bytes) {
        const std::string error = ReadPackValue(cell, o, x, cut);
        return error.empty() ? error : column + ": " + error;
    }
    if (ParseHexReal(cell, x)) return {};
    return column + ": " + Quoted(cell) + " is not 16 hex digits (the stored bytes, byte 0 first)";
}

// Whether `header` is that of dump's rows of one real each: offset,hex,value (and errors).
bool DumpedReals(const std::vector<std::string>& header) {
    static const std::vector<std::string> kPlain{"offset", "hex", "value"};
    static const std::vector<std::string> kWithErrors{"offset", "hex", "value", "errors"};
    return header == kPlain || header == kWithErrors;
}

// The offsets of dump's rows of one real each lie one stride apart, whatever --offset and
// --stride it was given. A row whose offset breaks the step follows rows left out (by
// --zero-records skip, say), and the column packed as it stands would close the gap up.
class OffsetSteps {
public:
    // Why the offset of row `row` of the input (from 0) does not follow those before it, or "".
    std::string Check(std::string_view offset, std::uint64_t row) {
        std::uint64_t at = 0;
        const auto [end, ec] = std::from_chars(offset.data(), offset.data() + offset.size(), at);
        if (offset.empty() || end != offset.data() + offset.size() || ec != std::errc())
            return "the row's offset " + Quoted(offset) + " is not a number of bytes";
        if (row == 0) first_ = at;
        if (row == 1 && at > first_) step_ = at - first_;
        if (row == 0 || (row == 1 && step_ > 0) || (step_ > 0 && at == first_ + row * step_)) return {};
        return "the row's offset " + Quoted(offset) + " breaks the step of the offsets before it" +
               (step_ > 0 ? " (" + std::to_string(first_ + row * step_) + " was next)" : std::string()) +
               ": rows before it are missing, or out of order ('dump --zero-records skip' leaves out records of zero "
               "bytes only: --restore-zero-records writes them back, in a dump of 8-byte records)";
    }

private:
    std::uint64_t first_ = 0;
    std::uint64_t step_ = 0;
};

// The named column of every row after the header row.
void PackColumn(ByteStream& stream, Delimited format, std::string_view name, const PackOptions& o, PackedRecords& records) {
    DelimitedReader reader(stream, format);
    std::vector<std::string> header;
    if (!ReadHeader(stream, reader, name, records, header)) return;
    const std::optional<std::size_t> index = ColumnOf(header, o.Column);
    if (!index) {
        return records.Fail(name, reader.Line(),
                            "no column " + Quoted(o.Column) + " in the header (" + HeaderList(header, format) + ")");
    }
    // The records of one real each that 'dump --format csv' writes: its offsets count from 0.
    const std::optional<std::size_t> offset = o.RestoreZeroRecords ? ColumnOf(header, "offset") : std::nullopt;
    if (o.RestoreZeroRecords && !offset) {
        return records.Fail(name, reader.Line(),
                            "--restore-zero-records reads the offset column dump writes, and the header has none (" +
                                HeaderList(header, format) + ")");
    }
    std::optional<OffsetSteps> steps;
    if (!o.RestoreZeroRecords && DumpedReals(header)) steps.emplace();
    std::vector<std::string> fields;
    std::string error;
    std::uint64_t rows = 0;  // records written from this input
    while (!records.Stopped() && reader.Next(fields, error)) {
        if (!error.empty()) return records.Fail(name, reader.Line(), error + "; nothing after it is read");
        Real x;
        bool cut = false;
        std::uint64_t zeros = 0;
        if (fields.size() != header.size()) {
            error = std::to_string(fields.size()) + " field(s) where the header has " + std::to_string(header.size());
        } else {
            if (offset) error = ZeroRecordsBefore(fields[*offset], rows * RealSize, RealSize, o, zeros);
            if (steps) error = steps->Check(fields[0], rows);
            if (error.empty()) error = ReadCell(fields[*index], o, x, cut);
        }
        if (!error.empty()) {
            if (records.Refuse(name, reader.Line(), error)) ++rows;  // the placeholder
            continue;
        }
        if (cut) records.CountCut();
        records.AddZeroRecords(zeros);
        records.Add(BytesOf(x));
        rows += zeros + 1;
    }
}

// Whether `text`, refused for a real, is a number that --cut would read.
bool CutWouldRead(std::string_view text) {
    const records::NumberReading reading = records::ReadNumber(text).Reading;
    return reading == records::NumberReading::TooManyDigits || reading == records::NumberReading::BelowSmallest;
}

// Whether dump writes a column `name` beside the layout's fields, which pack reads as no field:
// the record's offset, a real's stored bytes before its value (--hex), the errors (--errors
// column).
bool DumpsBesideFields(const records::Layout& layout, std::string_view name) {
    if (name == "offset" || name == "errors") return true;
    if (!name.ends_with("_hex")) return false;
    const std::string_view field = name.substr(0, name.size() - 4);
    return std::any_of(layout.Fields.begin(), layout.Fields.end(),
                       [&](const records::Field& f) { return f.Name == field && f.Type.Kind == records::FieldKind::Real; });
}

// Whether a column (or key) of the input is one whose data pack would drop: it names no field
// of the layout, nor is it one dump writes beside them. Such a column is refused, unless
// --ignore-extra-columns.
bool Dropped(const PackOptions& o, std::string_view name) {
    if (o.IgnoreExtra || DumpsBesideFields(*o.Layout, name)) return false;
    return std::none_of(o.Layout->Fields.begin(), o.Layout->Fields.end(),
                        [&](const records::Field& f) { return f.Name == name; });
}

std::string DroppedColumn(std::string_view what, std::string_view name) {
    return "no field of the layout is named " + Quoted(name) + ", so the data of that " + std::string(what) +
           " would be lost: name a field, leave it out, or give --ignore-extra-columns";
}

// Whole records of a layout, from rows that give each field's text.
class LayoutRows {
public:
    LayoutRows(const PackOptions& o, PackedRecords& records)
        : o_(o), layout_(*o.Layout), records_(records), record_(layout_.Stride), cells_(layout_.Fields.size()) {}

    // The cells of the next row, one a field of the layout: none for a gap left out (its
    // bytes are zero).
    std::span<std::optional<std::string_view>> Cells() { return cells_; }

    // The row whose cells were set: its record written, or why it is refused. `offset`, where
    // the row gives one, must be where its record stood in the file its rows were dumped from:
    // the header, then one stride a row before it in this input.
    std::string Write(std::optional<std::string_view> offset) {
        std::uint64_t zeros = 0;
        if (offset) {
            const std::string error =
                ZeroRecordsBefore(*offset, layout_.Header + rows_ * layout_.Stride, layout_.Stride, o_, zeros);
            if (!error.empty()) return error;
        }
        std::fill(record_.begin(), record_.end(), std::uint8_t{0});
        bool anyCut = false;
        for (std::size_t k = 0; k < layout_.Fields.size(); ++k) {
            if (!cells_[k]) continue;
            const records::Field& f = layout_.Fields[k];
            std::string error;
            bool cut = false;
            if (!records::EncodeField(f, *cells_[k], record_, records::EncodeRules{o_.Numbers}, error, cut)) {
                const bool hint = f.Type.Kind == records::FieldKind::Real && !o_.Numbers.Cut && CutWouldRead(*cells_[k]);
                return "field " + Quoted(f.Name) + ": " + error + (hint ? " (--cut reads it as TONUM does, and counts it)" : "");
            }
            anyCut = anyCut || cut;
        }
        if (anyCut) records_.CountCut();
        records_.AddZeroRecords(zeros);
        rows_ += zeros;
        records_.Add(record_);
        ++rows_;
        return {};
    }

private:
    const PackOptions& o_;
    const records::Layout& layout_;
    PackedRecords& records_;
    std::vector<std::uint8_t> record_;
    std::vector<std::optional<std::string_view>> cells_;
    std::uint64_t rows_ = 0;  // written from this input
};

void PackLayoutDelimited(ByteStream& stream, Delimited format, std::string_view name, const PackOptions& o,
                         PackedRecords& records) {
    DelimitedReader reader(stream, format);
    std::vector<std::string> header;
    if (!ReadHeader(stream, reader, name, records, header)) return;
    std::vector<std::optional<std::size_t>> columns;  // which column holds each field
    for (const records::Field& f : o.Layout->Fields) {
        columns.push_back(ColumnOf(header, f.Name));
        if (!columns.back() && !f.Gap) {
            return records.Fail(name, reader.Line(),
                                "no column " + Quoted(f.Name) + " for the layout's field of that name (the header has " +
                                    HeaderList(header, format) + ")");
        }
    }
    if (const auto extra = std::find_if(header.begin(), header.end(), [&](const std::string& h) { return Dropped(o, h); });
        extra != header.end()) {
        return records.Fail(name, reader.Line(), DroppedColumn("column", *extra));
    }
    const std::optional<std::size_t> offset = ColumnOf(header, "offset");
    LayoutRows rows(o, records);
    std::vector<std::string> fields;
    std::string error;
    while (!records.Stopped() && reader.Next(fields, error)) {
        if (!error.empty()) return records.Fail(name, reader.Line(), error + "; nothing after it is read");
        if (fields.size() != header.size()) {
            error = std::to_string(fields.size()) + " field(s) where the header has " + std::to_string(header.size());
        } else {
            for (std::size_t k = 0; k < columns.size(); ++k) {
                rows.Cells()[k] = columns[k] ? std::optional<std::string_view>(fields[*columns[k]]) : std::nullopt;
            }
            error = rows.Write(offset ? std::optional<std::string_view>(fields[*offset]) : std::nullopt);
        }
        if (!error.empty()) records.Refuse(name, reader.Line(), error);
    }
}

// The text of a JSON value that stands for a cell: a string, or a number as written.
std::optional<std::string_view> CellText(const records::JsonValue& v) {
    if (v.Type == records::JsonValue::Kind::String || v.Type == records::JsonValue::Kind::Number) return v.Text;
    return std::nullopt;
}

// JSON Lines: one object a record, its keys the fields' names, values as dump writes them
// (strings; a number is taken as written).
std::string JsonRow(std::string_view line, const PackOptions& o, LayoutRows& rows) {
    const records::Layout& layout = *o.Layout;
    records::JsonValue object;
    std::string error;
    if (!records::ReadJson(line, object, error)) return "not JSON: " + error;
    if (object.Type != records::JsonValue::Kind::Object) return "not a JSON object {\"NAME\": \"VALUE\", ...}";
    for (std::size_t k = 0; k < layout.Fields.size(); ++k) {
        const records::Field& f = layout.Fields[k];
        const records::JsonValue* v = object.Find(f.Name);
        rows.Cells()[k].reset();
        if (v == nullptr && f.Gap) continue;
        if (v == nullptr) return "no key " + Quoted(f.Name) + " for the layout's field of that name";
        rows.Cells()[k] = CellText(*v);
        if (!rows.Cells()[k])
            return "the value of " + Quoted(f.Name) + " is not a string (dump writes null for a value it could not read)";
    }
    for (const records::JsonMember& m : object.Members) {
        if (Dropped(o, m.Key)) return DroppedColumn("key", m.Key);
    }
    const records::JsonValue* offset = object.Find("offset");
    return rows.Write(offset == nullptr ? std::nullopt : std::optional<std::string_view>(CellText(*offset).value_or("?")));
}

// The listing dump writes with a layout: OFFSET, then NAME=VALUE cells two blanks apart (a
// text field's value as a JSON string, - for none), errors= running to the end of the line.
class ListingRows {
public:
    explicit ListingRows(const PackOptions& o) : o_(o), layout_(*o.Layout), texts_(layout_.Fields.size()) {}

    std::string Row(std::string_view line, LayoutRows& rows) {
        for (auto& cell : rows.Cells()) cell.reset();
        std::size_t pos = line.find("  ");
        const std::string_view offset = line.substr(0, pos);
        while (pos != std::string_view::npos) {
            pos += 2;
            const std::size_t equals = line.find('=', pos);
            if (equals == std::string_view::npos) return "a cell without NAME=: " + Quoted(line.substr(pos));
            const std::string_view name = line.substr(pos, equals - pos);
            std::string_view value = line.substr(equals + 1);
            pos = std::string_view::npos;
            const auto at = std::find_if(layout_.Fields.begin(), layout_.Fields.end(),
                                         [&](const records::Field& f) { return f.Name == name; });
            const std::size_t k = static_cast<std::size_t>(at - layout_.Fields.begin());
            if (name == "errors") break;  // the last cell: its text runs to the end of the line
            if (value.starts_with('"')) {
                std::size_t end = 1;
                while (end < value.size() && value[end] != '"') end += value[end] == '\\' ? 2 : 1;
                if (end >= value.size()) return "the value of " + Quoted(name) + " is a string that is not closed";
                records::JsonValue text;
                std::string error;
                if (!records::ReadJson(value.substr(0, end + 1), text, error)) {
                    return "the value of " + Quoted(name) + " is not a string as dump writes it";
                }
                if (at != layout_.Fields.end()) texts_[k] = std::move(text.Text);
                value = value.substr(end + 1);
                if (!value.empty() && !value.starts_with("  ")) return "text after the string of " + Quoted(name);
                pos = value.empty() ? std::string_view::npos : equals + 1 + end + 1;
            } else {
                const std::size_t end = value.find("  ");
                pos = end == std::string_view::npos ? end : equals + 1 + end;
                value = value.substr(0, end);
                if (at != layout_.Fields.end()) texts_[k] = value;
            }
            if (at == layout_.Fields.end()) {
                // --hex: the value that follows the bytes is what counts
                if (!Dropped(o_, name)) continue;
                return DroppedColumn("cell", name);
            }
            if (value == "-") return "field " + Quoted(name) + " has no value (-)";
            rows.Cells()[k] = texts_[k];
        }
        for (std::size_t k = 0; k < layout_.Fields.size(); ++k) {
            if (!rows.Cells()[k] && !layout_.Fields[k].Gap) return "no cell " + Quoted(layout_.Fields[k].Name) + "=";
        }
        return rows.Write(offset);
    }

private:
    const PackOptions& o_;
    const records::Layout& layout_;
    std::vector<std::string> texts_;
};

// Layout rows one a line: JSON Lines, or the listing.
void PackLayoutLines(LineReader& lines, std::string_view name, const PackOptions& o, PackedRecords& records) {
    LayoutRows rows(o, records);
    ListingRows listing(o);
    std::string line;
    bool cut = false;
    long number = 0;
    while (!records.Stopped() && lines.Next(line, cut)) {
        ++number;
        if (!cut && line.find_first_not_of(" \t\r") == std::string::npos) continue;
        const std::string error = cut                            ? "longer than " + std::to_string(kMaxJsonLine) + " bytes"
                                  : o.Format == PackFormat::Json ? JsonRow(line, o, rows)
                                                                 : listing.Row(line, rows);
        if (!error.empty()) records.Refuse(name, number, error);
    }
}

void PackFile(std::FILE* in, std::string_view name, const PackOptions& o, PackedRecords& records) {
    if (o.Format == PackFormat::Lines || o.Format == PackFormat::Json) {
        LineReader reader(in, o.Layout ? kMaxJsonLine : kMaxLine);
        if (o.Layout) {
            PackLayoutLines(reader, name, o, records);
        } else {
            PackLines(reader, name, o, records);
        }
        if (reader.Failed())
            records.Fail("", 0, "reading " + std::string(name.substr(0, 200)) + ": " + std::strerror(reader.Error()));
        return;
    }
    ByteStream stream(in);
    const Delimited format = o.Format == PackFormat::Csv ? Delimited::Csv : Delimited::Tsv;
    if (o.Layout) {
        PackLayoutDelimited(stream, format, name, o, records);
    } else {
        PackColumn(stream, format, name, o, records);
    }
    if (stream.Failed())
        records.Fail("", 0, "reading " + std::string(name.substr(0, 200)) + ": " + std::strerror(stream.Error()));
}

bool Refused(std::FILE* err, const std::string& message) {
    BadCommandLine(err, "pack", message);
    return false;
}

bool ReadPackOptions(std::span<const std::string_view> args, std::FILE* err, PackOptions& o, CommandLine& line) {
    static constexpr std::array<OptionSpec, 10> kSpecs{{{"--format", true},
                                                        {"--column", true},
                                                        {"--bytes", false},
                                                        {"--cut", false},
                                                        {"--placeholder", true},
                                                        {"--layout", true},
                                                        {"--header-from", true},
                                                        {"--zero-header", false},
                                                        {"--ignore-extra-columns", false},
                                                        {"--restore-zero-records", false}}};
    if (!ReadCommandLine(args, kSpecs, "pack", err, line)) return false;
    const std::optional<std::string_view> format = line.Value("--format");
    static constexpr std::array<std::pair<std::string_view, PackFormat>, 5> kFormats{{{"lines", PackFormat::Lines},
                                                                                      {"text", PackFormat::Lines},
                                                                                      {"csv", PackFormat::Csv},
                                                                                      {"tsv", PackFormat::Tsv},
                                                                                      {"json", PackFormat::Json}}};
    if (format) {
        const auto at = std::find_if(kFormats.begin(), kFormats.end(), [&](const auto& f) { return f.first == *format; });
        if (at == kFormats.end()) return Refused(err, "--format is lines (or text), csv, tsv or json, not " + Quoted(*format));
        o.Format = at->second;
    }
    const bool delimited = o.Format == PackFormat::Csv || o.Format == PackFormat::Tsv;
    if (const std::optional<std::string_view> column = line.Value("--column")) {
        if (!delimited) return Refused(err, "--column goes with --format csv or --format tsv");
        o.Column = *column;
    }
    o.Bytes = line.Has("--bytes");
    if (o.Bytes && !delimited) return Refused(err, "--bytes goes with --format csv or --format tsv");
    o.Numbers.Cut = line.Has("--cut");
    o.Placeholder = line.Value("--placeholder");
    o.RestoreZeroRecords = line.Has("--restore-zero-records");
    if (o.RestoreZeroRecords && !delimited && !line.Has("--layout")) {
        return Refused(err, "--restore-zero-records reads the offsets of dump's rows: give --format csv or tsv, or --layout");
    }
    if (const std::optional<std::string_view> path = line.Value("--layout")) {
        std::string error;
        if (!LoadLayout(*path, o.Layout.emplace(), error)) return Refused(err, error);
        if (line.Has("--column") || o.Bytes)
            return Refused(err, "--column and --bytes name one column of reals: a layout names every field");
        if (o.Placeholder) return Refused(err, "--placeholder is a value for one real: with --layout a bad row stops the run");
        o.HeaderFrom = line.Value("--header-from");
        o.ZeroHeader = line.Has("--zero-header");
        o.IgnoreExtra = line.Has("--ignore-extra-columns");
        if (o.Layout->Header > 0 && !o.HeaderFrom && !o.ZeroHeader) {
            return Refused(err, "the layout has a header of " + std::to_string(o.Layout->Header) +
                                    " bytes before the records: give --header-from FILE (its first bytes, e.g. the original "
                                    "file's) or --zero-header");
        }
        if (o.Layout->Header == 0 && (o.HeaderFrom || o.ZeroHeader)) return Refused(err, "the layout has no header");
        if (o.HeaderFrom && o.ZeroHeader) return Refused(err, "--header-from and --zero-header are two headers: give one");
    } else if (o.Format == PackFormat::Json) {
        return Refused(err, "--format json goes with --layout");
    } else if (line.Has("--header-from") || line.Has("--zero-header")) {
        return Refused(err, "--header-from and --zero-header go with a --layout that has a header");
    } else if (line.Has("--ignore-extra-columns")) {
        return Refused(err, "--ignore-extra-columns goes with --layout (without it pack reads one column and no other)");
    }
    return true;
}

// The placeholder's record, or false (reported) for a value that is not one.
bool PlaceholderRecord(const PackOptions& o, std::FILE* err, std::optional<std::vector<std::uint8_t>>& record) {
    if (!o.Placeholder) return true;
    Real x;
    bool cut = false;
    const std::string error = ReadPackValue(*o.Placeholder, o, x, cut);
    if (!error.empty()) return Refused(err, "--placeholder: " + error);
    record.emplace(x.ToBytes().begin(), x.ToBytes().end());
    return true;
}

// The layout's header: the first bytes of --header-from, or zeros.
bool LayoutHeader(const PackOptions& o, PackedRecords& records) {
    if (!o.Layout || o.Layout->Header == 0) return true;
    std::vector<std::uint8_t> header(static_cast<std::size_t>(std::min<std::uint64_t>(o.Layout->Header, 1u << 20)));
    if (o.ZeroHeader) {
        for (std::uint64_t left = o.Layout->Header; left > 0; left -= std::min<std::uint64_t>(left, header.size())) {
            records.AddHeader(std::span(header).first(static_cast<std::size_t>(std::min<std::uint64_t>(left, header.size()))));
        }
        return true;
    }
    const std::string path(*o.HeaderFrom);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        records.Fail("", 0, "cannot read " + Quoted(path, 200) + ": " + std::strerror(errno));
        return false;
    }
    ByteStream stream(file);
    std::uint64_t left = o.Layout->Header;
    while (left > 0) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(left, header.size()));
        const std::size_t got = stream.Read(std::span(header).first(want));
        records.AddHeader(std::span(header).first(got));
        left -= got;
        if (got < want) break;
    }
    std::fclose(file);
    if (stream.Failed()) {
        records.Fail("", 0, "reading " + Quoted(path, 200) + ": " + std::strerror(stream.Error()));
        return false;
    }
    if (left > 0) {
        records.Fail(
            "", 0, Quoted(path, 200) + " is shorter than the layout's header of " + std::to_string(o.Layout->Header) + " bytes");
        return false;
    }
    return true;
}

}  // namespace

int RunPack(std::span<const std::string_view> args, std::FILE* in, std::FILE* outFile, std::FILE* err, bool outIsTerminal) {
    CommandLine line;
    PackOptions options;
    if (!ReadPackOptions(args, err, options, line)) return 2;
    std::optional<std::vector<std::uint8_t>> placeholder;
    if (!PlaceholderRecord(options, err, placeholder)) return 2;
    if (outIsTerminal) return BadCommandLine(err, "pack", "standard output is a terminal: send the records to a file");
    Output out(outFile);
    int status = 0;
    {
        PackedRecords records(out, err, options.Layout ? options.Layout->Stride : RealSize, std::move(placeholder),
                              !options.Layout);
        if (line.Operands.empty()) line.Operands.push_back("-");
        if (LayoutHeader(options, records)) {
            for (const std::string_view a : line.Operands) {
                if (records.Stopped()) break;
                if (a == "-") {
                    PackFile(in, kStandardInput, options, records);
                    continue;
                }
                const std::string path(a);
                std::FILE* file = std::fopen(path.c_str(), "rb");
                if (file == nullptr) {
                    records.Fail("", 0, "cannot read " + Quoted(path, 200) + ": " + std::strerror(errno));
                    break;
                }
                PackFile(file, a, options, records);
                std::fclose(file);
            }
        }
        status = records.Finish();
    }
    return out.Finish(err, "pack", status);
}

// The terminal test is made here and passed in, so RunPack itself works with whatever streams it
// is given.
int RunPackCommand(std::span<const std::string_view> args) {
    return RunPack(args, stdin, stdout, stderr, isatty(STDOUT_FILENO) != 0);
}

}  // namespace decreal::tool
