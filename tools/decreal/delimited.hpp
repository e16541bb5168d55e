#pragma once
// CSV (RFC 4180) and TSV as the data commands write and read them: one record a line, fields
// split at a comma or a tab; in CSV a field in double quotes may hold commas, quotes (doubled)
// and line ends. TSV has no quoting: its fields hold no tab and no line end.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/decreal/line_reader.hpp"

namespace decreal::tool {

enum class Delimited : std::uint8_t { Csv, Tsv };

constexpr char Separator(Delimited format) { return format == Delimited::Csv ? ',' : '\t'; }
// RFC 4180 ends a CSV record with CR LF; TSV lines end with LF.
constexpr std::string_view RecordEnd(Delimited format) { return format == Delimited::Csv ? "\r\n" : "\n"; }

// Appends `field`: in CSV in double quotes, its quotes doubled, when it holds a comma, a quote,
// CR or LF. A TSV field must hold no tab, CR or LF (the caller's fields never do).
void AppendField(std::string& out, Delimited format, std::string_view field);

// Records read one at a time through a LineReader, a quoted CSV field across lines included.
class DelimitedReader {
public:
    // A record longer than this (in CSV, over all its lines) is malformed.
    static constexpr std::size_t MaxRecord = 1 << 16;

    DelimitedReader(LineReader& lines, Delimited format) : lines_(lines), format_(format) {}

    // The fields of the next record; false at the end of the input. A malformed record gives
    // true, its fields unread, and why in `error` (empty otherwise): an unclosed quote, a quote
    // inside an unquoted field, text after a closing quote, a record longer than MaxRecord.
    bool Next(std::vector<std::string>& fields, std::string& error);
    // The line on which the last record began, from 1.
    long Line() const { return first_; }

private:
    bool ReadQuoted(std::string_view line, std::vector<std::string>& fields, std::string& error);

    LineReader& lines_;
    Delimited format_;
    std::string line_;
    long line_number_ = 0;
    long first_ = 0;
};

}  // namespace decreal::tool
