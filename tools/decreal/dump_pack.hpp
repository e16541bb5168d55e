#pragma once
// `decreal dump` and `decreal pack`: files of stored reals, read and written as a stream of
// 8-byte records in constant memory.

#include <cstdio>
#include <span>
#include <string_view>

namespace decreal::tool {

// `dump [OPTIONS] FILE`: the reals of a file of records, one row a record, as a listing
// (`OFFSET  HEX  VALUE`, "not canonical: ..." in place of a value the library never produces)
// or as CSV, TSV or JSON Lines; `--field NAME:OFFSET` reads several reals a record, one column
// a field (and with --hex a NAME_hex column before each). In the data formats a real that is not canonical stops the dump with its record
// and offset, unless --lenient, which writes an empty value (null) and goes on. FILE "-" is
// `in`. 0 when the records were read, 1 when the file could not be read, ends inside a record
// or holds a real that stopped the dump, 2 for a bad command line.
int RunDump(std::span<const std::string_view> args, std::FILE* in, std::FILE* out, std::FILE* err);
int RunDumpCommand(std::span<const std::string_view> args);

// `pack [--format lines|csv|tsv] [--column NAME] [--bytes] [FILE ...]`: one number or r: and
// 16 hex digits a line, or a row, in the CSV or TSV column NAME ("value" by default, where E
// notation is read too; with --bytes 16 hex digits, the stored bytes); the 8-byte records written to `out`; blank lines and, in lines, #
// lines skipped; 16 hex digits without r: are refused (they could be a number). 0 when every
// value packed, 1 when one did not (it is reported and left out), a file could not be read or
// has no such column, 2 for a bad command line. `outIsTerminal` refuses to write binary
// records to a terminal.
int RunPack(std::span<const std::string_view> args, std::FILE* in, std::FILE* out, std::FILE* err, bool outIsTerminal);
int RunPackCommand(std::span<const std::string_view> args);

inline constexpr std::string_view kDumpHelp =
    R"help(usage: decreal dump [--offset N] [--stride N] [--count N] [--format F]
                    [--field NAME:OFFSET ...] [--hex] [--lenient] [--] FILE

Reads stored reals, 8 bytes each, from a binary file (FILE - is standard
input) and prints one line per record:

  OFFSET  HEX  VALUE

OFFSET is the record's position in the file in bytes (decimal), HEX its 8
bytes (byte 0 first) and VALUE its exact value. Bytes that the library never
produces (a digit nibble above 9, a mantissa whose first digit is 0, a zero
other than 8000000000000000) show "not canonical: " and what is wrong in
place of the value.

Options (N in decimal, or hex after 0x):
  --offset N   start at byte N (default 0): skip a header
  --stride N   N bytes from the start of one record to the next (default 8,
               at least 8): read a real out of longer records
  --count N    read at most N records (default: to the end of the file)
  --format F   text (the listing above), csv, tsv or json
  --field NAME:OFFSET
               a real at OFFSET in each record of --stride bytes, in a column
               NAME (letters, digits and _); give one for each real. The
               offset column then holds the record's position, and a record
               that the file ends inside is an error
  --hex        with --field, a column NAME_hex of each field's stored bytes
               before its value
  --lenient    in csv, tsv and json, write a real that is not canonical with
               an empty value (null in json) instead of stopping

Formats: csv (RFC 4180: a header row, lines ending in CR LF) and tsv (a
header row, tab-separated) have the columns offset,hex,value, or offset and
one column a field; json writes one object a record (JSON Lines), values as
strings to keep every digit: {"offset":0,"hex":"C110000000000000","value":"1"}.
In these a real that is not canonical stops the dump with its record number
and offset on standard error (exit status 1); with --lenient it is reported
there and the dump goes on (the hex column keeps its bytes, and
'decreal pack --column hex --bytes' writes them back as they stand).

The file streams through in constant memory, whatever its size.

Exit status: 0 when the records were read, 1 when the file cannot be read,
ends before --offset or inside a record, or holds a real that is not
canonical (without --lenient), reported on standard error; 2 for a bad
command line.

examples:
  printf '1\n-2.5\n' | decreal pack > reals.bin && decreal dump reals.bin
  0  C110000000000000  1
  8  3E75000000000000  -2.5
  decreal dump --format csv reals.bin | decreal pack --format csv > again.bin
  decreal dump --stride 20 --field balance:4 --field rate:12 --format csv accounts.dat
)help";

inline constexpr std::string_view kPackHelp =
    R"help(usage: decreal pack [--format lines|csv|tsv] [--column NAME] [--bytes] [--] [FILE ...] > OUTPUT

Reads one value a line, from the FILEs or standard input, and writes each as
the 8 stored bytes of a real to standard output: a file of records that
'decreal dump' reads back and the original host's data files hold.

A line is either a number as TONUM reads it (an optional sign, digits with
at most one point, no exponent; see 'decreal help encode') or, after r:, the
stored bytes themselves as 16 hex digits, byte 0 first, written as they
stand (r:C114142135623731; blanks and colons may stand between the digits).
Sixteen hex digits without r: are refused, because a line such as
1234567890123456 could be either: write r:1234567890123456 for the bytes, or
1234567890123456. for the number. Blank lines and lines starting with # are
skipped. A line that is neither is reported on standard error with its line
number and writes nothing; the run goes on. Standard output must not be a
terminal.

Options:
  --format F     lines (the default, as above), or csv or tsv: the first row
                 names the columns (after a UTF-8 byte order mark, if
                 any) and each further row gives one value
  --column NAME  the column that holds the values (default value, as
                 'decreal dump --format csv' writes it); a value there may
                 also be in the E notation dump writes (1.5E-05)
  --bytes        the column holds the stored bytes as 16 hex digits (the
                 hex column of dump), written as they stand

A CSV or TSV file without the column is refused; a row with another number
of fields than the header, or an empty value, is reported with its line and
left out.

Exit status: 0 when every value was packed, 1 when one was not or a file
cannot be read, 2 for a bad command line.

examples:
  printf '1\n-2.5\nr:C114142135623731\n' | decreal pack > reals.bin
  decreal dump --format csv reals.bin | decreal pack --format csv > again.bin
  decreal dump --format csv --lenient reals.bin | decreal pack --format csv --column hex --bytes > same.bin
)help";

}  // namespace decreal::tool
