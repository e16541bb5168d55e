#pragma once
// The rows `decreal dump` prints, in each of its formats: the plain listing, CSV and TSV with
// a header row, and JSON Lines (one object a record).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace decreal::tool {

enum class DumpFormat : std::uint8_t { Text, Csv, Tsv, Json };

// "text", "csv", "tsv" or "json"; nullopt for anything else.
std::optional<DumpFormat> ParseDumpFormat(std::string_view name);

// A cell: its text (UTF-8), or none (an empty CSV or TSV field, null in JSON, "-" in the
// listing). `Quoted` cells (the texts of text fields) are written in the listing as JSON
// strings, so that blanks and line ends in them stay readable.
struct Cell {
    std::optional<std::string_view> Text;
    bool Quoted = false;
};

class DumpRows {
public:
    // `columns` follow the offset column. `labelled` writes the listing's cells as NAME=VALUE.
    DumpRows(DumpFormat format, std::vector<std::string> columns, bool labelled);

    // CSV and TSV: "offset,COLUMN,..."; the others have no header.
    void AppendHeader(std::string& out) const;
    // One record: its offset and one cell a column. In TSV a cell holds no tab, CR or LF.
    void AppendRow(std::string& out, std::uint64_t offset, std::span<const Cell> cells) const;

private:
    DumpFormat format_;
    std::vector<std::string> columns_;
    std::vector<std::string> jsonKeys_;  // ,"COLUMN": for each column
    bool labelled_;
};

}  // namespace decreal::tool
