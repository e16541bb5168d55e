/*
 * Turns the rows of a dump into text for the chosen format. A DumpRows holds the format and the
 * column names; AppendHeader and AppendRow add to the caller's string and keep nothing between
 * calls, so the caller has to ask for the header once, before the rows. The offset leads each row
 * in all formats.
 */
#include "tools/decreal/dump_format.hpp"

#include "tools/decreal/delimited.hpp"
#include "tools/decreal/json.hpp"

namespace decreal::tool {

std::optional<DumpFormat> ParseDumpFormat(std::string_view name) {
    if (name == "text") return DumpFormat::Text;
    if (name == "csv") return DumpFormat::Csv;
    if (name == "tsv") return DumpFormat::Tsv;
    if (name == "json") return DumpFormat::Json;
    return std::nullopt;
}

DumpRows::DumpRows(DumpFormat format, std::vector<std::string> columns, bool labelled)
    : format_(format), columns_(std::move(columns)), labelled_(labelled) {}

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

// cells[k] belongs to columns_[k], so there must be no more cells than columns.
void DumpRows::AppendRow(std::string& out, std::uint64_t offset, std::span<const Cell> cells) const {
    if (format_ == DumpFormat::Json) {
        out += "{\"offset\":" + std::to_string(offset);
        for (std::size_t k = 0; k < cells.size(); ++k) {
            out += ',';
            AppendJsonString(out, columns_[k]);
            out += ':';
            if (cells[k]) {
                // A value is written as a JSON string, unlike the offset, so a reader that keeps
                // numbers as doubles does not round it.
                AppendJsonString(out, *cells[k]);
            } else {
                out += "null";
            }
        }
        out += "}\n";
        return;
    }
    out += std::to_string(offset);
    if (format_ == DumpFormat::Text) {
        for (std::size_t k = 0; k < cells.size(); ++k) {
            out += "  ";
            if (labelled_) out += columns_[k] + "=";
            out += cells[k].value_or("-");
        }
        out += '\n';
        return;
    }
    const Delimited d = format_ == DumpFormat::Csv ? Delimited::Csv : Delimited::Tsv;
    for (const Cell& cell : cells) {
        out += Separator(d);
        // The separator is written even without a cell, which keeps later cells in their columns;
        // a missing cell looks the same as an empty one.
        if (cell) AppendField(out, d, *cell);
    }
    out += RecordEnd(d);
}

}  // namespace decreal::tool
