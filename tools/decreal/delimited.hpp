#pragma once
// CSV (RFC 4180) and TSV as the data commands write and read them: one record a line, fields
// split at a comma or a tab; in CSV a field in double quotes may hold commas, quotes (doubled)
// and line ends. TSV has no quoting: its fields hold no tab and no line end.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/decreal/byte_stream.hpp"

namespace decreal::tool {

enum class Delimited : std::uint8_t { Csv, Tsv };

constexpr char Separator(Delimited format) { return format == Delimited::Csv ? ',' : '\t'; }
// RFC 4180 ends a CSV record with CR LF; TSV lines end with LF.
constexpr std::string_view RecordEnd(Delimited format) { return format == Delimited::Csv ? "\r\n" : "\n"; }

// Appends `field`: in CSV in double quotes, its quotes doubled, when it holds a comma, a quote,
// CR or LF. A TSV field must hold no tab, CR or LF (the caller's fields never do).
void AppendField(std::string& out, Delimited format, std::string_view field);

// Records read one at a time from a stream, as Python's csv module reads them with strict=True
// (and, for TSV, delimiter='\t' and quoting=QUOTE_NONE): a record ends at LF, CR LF or a lone
// CR; a field that starts with a quote runs to its closing quote, whatever it holds (line ends
// kept as they stand, "" for a quote), and any length; a quote inside a field that does not
// start with one is a character like any other; a line with nothing on it is no record. A
// byte order mark at the start of the stream is not part of the first field. Memory: the
// record being read, nothing more.
class DelimitedReader {
public:
    // More fields than this in one record make it malformed.
    static constexpr std::size_t MaxFields = 1 << 16;

    DelimitedReader(ByteStream& in, Delimited format) : in_(in), format_(format) {}

    // The fields of the next record; false at the end of the input (or once reading has
    // failed: see the stream). A malformed record gives true with why in `error` (empty
    // otherwise) and its fields unread: text after a closing quote, a quoted field that the
    // input ends inside, more than MaxFields fields. Where a malformed record ends is not
    // known, so nothing after it is read: Next then gives false.
    bool Next(std::vector<std::string>& fields, std::string& error);
    // The line on which the last record began, from 1.
    long Line() const { return first_; }

private:
    // Takes a line end that starts with `c` (CR, LF, CR LF).
    void EndLine(int c);

    ByteStream& in_;
    Delimited format_;
    long line_ = 1;  // the line of the next byte
    long first_ = 0;
    bool started_ = false;
    bool broken_ = false;
};

}  // namespace decreal::tool
