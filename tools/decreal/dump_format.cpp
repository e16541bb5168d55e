#include "tools/decreal/dump_format.hpp"

#include <charconv>

#include "tools/decreal/delimited.hpp"
#include "tools/decreal/json.hpp"

namespace decreal::tool {

namespace {

void AppendOffset(std::string& out, std::uint64_t offset) {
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
        std::string key = ",";
        AppendJsonString(key, c);
        key += ':';
        jsonKeys_.push_back(std::move(key));
    }
}

void DumpRows::AppendHeader(std::string& out) const {
    if (format_ != DumpFormat::Csv && format_ != DumpFormat::Tsv) return;
    const Delimited d = format_ == DumpFormat::Csv ? Delimited::Csv : Delimited::Tsv;
    out += "offset";
    for (const std::string& c : columns_) {
        out += Separator(d);
        AppendField(out, d, c);
    }
    out += RecordEnd(d);
}

void DumpRows::AppendRow(std::string& out, std::uint64_t offset, std::span<const Cell> cells) const {
    if (format_ == DumpFormat::Json) {
        out += "{\"offset\":";
        AppendOffset(out, offset);
        for (std::size_t k = 0; k < cells.size(); ++k) {
            out += jsonKeys_[k];
            if (cells[k].Text) {
                records::AppendJsonText(out, *cells[k].Text);
            } else {
                out += "null";
            }
        }
        out += "}\n";
        return;
    }
    AppendOffset(out, offset);
    if (format_ == DumpFormat::Text) {
        for (std::size_t k = 0; k < cells.size(); ++k) {
            out += "  ";
            if (labelled_) out += columns_[k] + "=";
            if (!cells[k].Text) {
                out += '-';
            } else if (cells[k].Quoted) {
                records::AppendJsonText(out, *cells[k].Text);
            } else {
                out += *cells[k].Text;
            }
        }
        out += '\n';
        return;
    }
    const Delimited d = format_ == DumpFormat::Csv ? Delimited::Csv : Delimited::Tsv;
    for (const Cell& cell : cells) {
        out += Separator(d);
        if (cell.Text) AppendField(out, d, *cell.Text);
    }
    out += RecordEnd(d);
}

}  // namespace decreal::tool
