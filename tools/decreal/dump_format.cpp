/*
 * Builds the rows of a dump as text at the end of a string the caller owns. A DumpRows works out
 * once what stands before each column's cell, and the row methods then only append, keeping no
 * state between calls. The caller must therefore keep the order: BeginRow, the cells by rising
 * column number, EndRow. In JSON a row grows as {"offset":8 then ,"value":"-2.5" and at last the
 * closing brace.
 */
#include "tools/decreal/dump_format.hpp"

#include <charconv>

#include "tools/decreal/delimited.hpp"
#include "tools/decreal/json.hpp"

namespace decreal::tool {

namespace {

void AppendOffset(std::string& out, std::uint64_t offset) {
    // The largest 64-bit number has 20 digits, so to_chars cannot run out of room. It writes no
    // terminating zero, hence the append up to r.ptr.
    char digits[24];
    const auto r = std::to_chars(digits, digits + sizeof digits, offset);
    out.append(digits, r.ptr);
}

}  // namespace

std::optional<DumpFormat> ParseDumpFormat(std::string_view name) {
    if (name == "text") return DumpFormat::Text;
    if (name == "csv") return DumpFormat::Csv;
    if (name == "tsv") return DumpFormat::Tsv;
    if (name == "json") return DumpFormat::Json;
    return std::nullopt;
}

DumpRows::DumpRows(DumpFormat format, std::vector<std::string> columns, bool labelled)
    : format_(format), columns_(std::move(columns)), labelled_(labelled) {
    for (const std::string& c : columns_) {
        std::string prefix;
        switch (format_) {
            case DumpFormat::Json:
                prefix = ",";
                // The name is escaped once here, giving for example ,"value": with the comma that
                // parts it from the offset.
                AppendJsonString(prefix, c);
                prefix += ':';
                break;
            case DumpFormat::Text: prefix = labelled_ ? "  " + c + "=" : "  "; break;
            case DumpFormat::Csv:
            case DumpFormat::Tsv: prefix = Separator(format_ == DumpFormat::Csv ? Delimited::Csv : Delimited::Tsv); break;
        }
        prefixes_.push_back(std::move(prefix));
    }
}

void DumpRows::AppendHeader(std::string& out) const {
    if (format_ != DumpFormat::Csv && format_ != DumpFormat::Tsv) return;
    const Delimited d = format_ == DumpFormat::Csv ? Delimited::Csv : Delimited::Tsv;
    out += "offset";
    for (const std::string& c : columns_) {
        out += Separator(d);
        // Names go through the same quoting as the cells.
        AppendField(out, d, c);
    }
    out += RecordEnd(d);
}

void DumpRows::BeginRow(std::string& out, std::uint64_t offset) const {
    if (format_ == DumpFormat::Json) out += "{\"offset\":";
    AppendOffset(out, offset);
}

void DumpRows::AppendCell(std::string& out, std::size_t column, std::optional<std::string_view> text, bool quoted) const {
    out += prefixes_[column];
    switch (format_) {
        case DumpFormat::Json:
            // An empty text and no text differ in JSON: "" against null.
            if (text) {
                records::AppendJsonText(out, *text);
            } else {
                out += "null";
            }
            return;
        case DumpFormat::Text:
            if (!text) {
                out += '-';
            } else if (quoted) {
                records::AppendJsonText(out, *text);
            } else {
                out += *text;
            }
            return;
        case DumpFormat::Csv:
        case DumpFormat::Tsv:
            // Without a text only the separator stands, so the later columns keep their places.
            if (text) AppendField(out, format_ == DumpFormat::Csv ? Delimited::Csv : Delimited::Tsv, *text);
            return;
    }
}

void DumpRows::OpenPlainCell(std::string& out, std::size_t column) const {
    out += prefixes_[column];
    // Numbers are quoted as well, so that a JSON reader keeps every digit.
    if (format_ == DumpFormat::Json) out += '"';
}

void DumpRows::ClosePlainCell(std::string& out) const {
    if (format_ == DumpFormat::Json) out += '"';
}

void DumpRows::EndRow(std::string& out) const {
    switch (format_) {
        case DumpFormat::Json: out += "}\n"; return;
        case DumpFormat::Csv: out += RecordEnd(Delimited::Csv); return;
        case DumpFormat::Tsv:
        case DumpFormat::Text: out += '\n'; return;
    }
}

}  // namespace decreal::tool
