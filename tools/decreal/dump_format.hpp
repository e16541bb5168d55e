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

// The rows of one format, written a cell at a time: BeginRow, one cell a column in order, EndRow.
class DumpRows {
public:
    // `columns` follow the offset column. `labelled` writes the listing's cells as NAME=VALUE.
    DumpRows(DumpFormat format, std::vector<std::string> columns, bool labelled);

    // CSV and TSV: "offset,COLUMN,..."; the others have no header.
    void AppendHeader(std::string& out) const;

    void BeginRow(std::string& out, std::uint64_t offset) const;
    // A cell of UTF-8 text, or none (an empty CSV or TSV field, null in JSON, "-" in the
    // listing). `quoted`: the text of a text field, written in the listing as a JSON string so
    // that blanks and line ends in it stay readable. In TSV a cell holds no tab, CR or LF.
    void AppendCell(std::string& out, std::size_t column, std::optional<std::string_view> text, bool quoted = false) const;
    // A cell whose text needs quoting or escaping in no format (a number, hex digits): the
    // caller appends it between the two.
    void OpenPlainCell(std::string& out, std::size_t column) const;
    void ClosePlainCell(std::string& out) const;
    void EndRow(std::string& out) const;

private:
    DumpFormat format_;
    std::vector<std::string> columns_;
    std::vector<std::string> prefixes_;  // what goes before each column's cell
    bool labelled_;
};

}  // namespace decreal::tool
