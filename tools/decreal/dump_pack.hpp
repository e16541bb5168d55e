#pragma once
// `decreal dump` and `decreal pack`: files of stored reals, read and written as a stream of
// 8-byte records in constant memory.

#include <cstdio>
#include <span>
#include <string_view>

namespace decreal::tool {

// `dump [OPTIONS] FILE`: the records of a file, one row a record, as a listing or as CSV, TSV or
// JSON Lines: one real a record (`OFFSET HEX VALUE`), several (`--field NAME:OFFSET`), or every
// field of a record layout (`--layout FILE`, gaps included). A field that does not decode (a real
// that is not canonical) stops a data dump with its record and offset, unless --lenient (an empty
// value, reported) or --errors column (its bytes, r:HEX for a real, and the error in a column).
// Records of zero bytes only are counted in one line on `err`; --zero-records zero reads their
// reals as 0, skip leaves them out. FILE "-" is `in`. 0 when the records were read, 1 when the
// file could not be read, ends inside a record or holds a field that stopped the dump, 2 for a
// bad command line.
int RunDump(std::span<const std::string_view> args, std::FILE* in, std::FILE* out, std::FILE* err);
int RunDumpCommand(std::span<const std::string_view> args);

// `pack [OPTIONS] [FILE ...]`: one value a line (a number, E notation included, or r: and 16 hex
// digits), one a row of a CSV or TSV column, or whole records of a layout from CSV, TSV or JSON
// Lines; the records written to `out` in the order of their lines. A bad line stops the run with
// every record before it written, or with --placeholder is written as that value; no record ever
// moves. Numbers with more than 14 significant digits or below 1E-65 are refused unless --cut,
// which reads them as TONUM does and counts them. 0 when every line packed, 1 when one did not
// or a file could not be read, 2 for a bad command line. `outIsTerminal` refuses to write binary
// records to a terminal.
int RunPack(std::span<const std::string_view> args, std::FILE* in, std::FILE* out, std::FILE* err, bool outIsTerminal);
int RunPackCommand(std::span<const std::string_view> args);

inline constexpr std::string_view kDumpHelp =
    R"help(usage: decreal dump [--offset N] [--stride N] [--count N] [--format F]
                    [--field NAME:OFFSET ... | --layout FILE] [--hex]
                    [--lenient | --errors stop|column]
                    [--zero-records zero|skip|as-stored] [--] FILE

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
  --layout FILE
               every field of each record, as the record layout in FILE (JSON)
               describes it, in place of --offset, --stride and --field:
                 {"stride": 20, "header": 0, "fields": [
                   {"name": "account", "offset": 0, "type": "int32"},
                   {"name": "balance", "offset": 4, "type": "real"},
                   {"name": "name", "offset": 12, "type": "text:8"}]}
               header: bytes before the first record. Types: real, int8,
               uint8, int16, uint16, int32, uint32 (little-endian), bytes:N (in
               hex), text:N (code page 437, trailing blanks dropped; :zero for
               trailing zero bytes, :ascii for ASCII only). Bytes no field
               covers get a column gap@OFFSET of their hex, so that
               'decreal pack --layout' rebuilds each record byte for byte
  --hex        with --field or --layout, a column NAME_hex of each real's
               stored bytes before its value
  --lenient    in csv, tsv and json, write a field that does not decode with
               an empty value (null in json), reported, instead of stopping
  --errors column
               in csv, tsv and json, write a field that does not decode with
               its bytes (a real as r:HEX, which pack writes back as it
               stands) and add a column errors, empty or saying what did not
               decode in the record; --errors stop (the default) stops there
  --zero-records zero|skip|as-stored
               records of zero bytes only (never written, in many DOS files):
               zero reads their reals as 0, skip leaves them out: 'decreal
               pack --restore-zero-records' writes them back where the
               offsets show the gap; plain pack refuses the gap (in one
               column of reals, where two rows before it show the step of
               the offsets). as-stored (the default) reads them as they
               stand: such a real is not canonical. Their number is reported
               on standard error whenever there are any

Formats: csv (RFC 4180: a header row, lines ending in CR LF) and tsv (a
header row, tab-separated) have the columns offset,hex,value, or offset and
one column a field; json writes one object a record (JSON Lines), values as
strings to keep every digit: {"offset":0,"hex":"C110000000000000","value":"1"}.
In these a field that does not decode stops the dump with its record number
and offset on standard error (exit status 1), unless --lenient or --errors
column. A text holding a tab or a line end stops a tsv dump: csv and json
carry it. A zero byte in a text (a field never written) is written in csv
and tsv as U+2400, the sign for NUL, which code page 437 lacks, and in json
as \u0000; 'decreal pack' reads either back as a zero byte. The listing
writes texts as JSON strings ("AB c"), and with --errors column a real that
is not canonical as r:HEX, so that 'decreal pack --layout --format text'
reads it back too.

The file streams through in constant memory, whatever its size.

Exit status: 0 when the records were read, 1 when the file cannot be read,
ends before --offset or inside a record, or holds a field that stopped the
dump, reported on standard error; 2 for a bad command line.

examples:
  printf '1\n-2.5\n' | decreal pack > reals.bin && decreal dump reals.bin
  0  C110000000000000  1
  8  3E75000000000000  -2.5
  decreal dump --format csv reals.bin | decreal pack --format csv > again.bin
  decreal dump --stride 20 --field balance:4 --field rate:12 --format csv \
    accounts.dat
  decreal dump --layout accounts.json --format csv --errors column accounts.dat
)help";

inline constexpr std::string_view kPackHelp =
    R"help(usage: decreal pack [--format lines|text|csv|tsv|json] [--column NAME]
                    [--bytes] [--layout FILE]
                    [--header-from FILE | --zero-header]
                    [--ignore-extra-columns] [--restore-zero-records]
                    [--placeholder VALUE] [--cut] [--] [FILE ...] > OUTPUT

Reads one value a line, from the FILEs or standard input, and writes each as
the 8 stored bytes of a real to standard output: a file of records that
'decreal dump' reads back and the original host's data files hold.

A line is either a number (an optional sign, digits with at most one point,
and optionally an exponent as dump writes it: 1.5E-05) or, after r:, the
stored bytes themselves as 16 hex digits, byte 0 first, written as they
stand (r:C114142135623731; blanks and colons may stand between the digits).
Sixteen hex digits without r: are refused, because a line such as
1234567890123456 could be either: write r:1234567890123456 for the bytes, or
1234567890123456. for the number. Blank lines and lines starting with # are
skipped. Standard output must not be a terminal.

Nothing is lost or moved silently. Each record goes where its line puts it:
a line that is neither (or a row that does not fit) stops the run there,
reported with its line number, with every record before it written and
nothing after it; --placeholder VALUE writes VALUE in its place instead and
goes on. A number with more than the 14 significant digits a real holds, or
below the smallest real (1E-65), is refused unless --cut, which reads it as
the library's TONUM does (digits after the 14th dropped, 0 below 1E-65) and
reports how many were cut. Lines that hold commas or tabs get a hint to give
--format csv.

Options:
  --format F     lines (the default, as above), or csv or tsv: the first row
                 names the columns (after a UTF-8 byte order mark, if any; a
                 name given twice is refused) and each further row gives one
                 value; quoted CSV fields may hold anything, line ends
                 included, at any length. json (with --layout): one object a
                 record, as 'decreal dump --format json' writes it. With
                 --layout, lines (or text) reads the listing 'decreal dump
                 --layout' writes: OFFSET  NAME=VALUE  ...
  --column NAME  the column that holds the values (default value, as
                 'decreal dump --format csv' writes it)
  --bytes        the column holds the stored bytes as 16 hex digits (the
                 hex column of dump), written as they stand
  --layout FILE  whole records of the record layout in FILE (see 'decreal help
                 dump'), one a row: a column (or key) for each field by name;
                 a gap@OFFSET column gives a gap's bytes in hex (zero bytes
                 without it); a real may be r:HEX, its bytes as they stand.
                 An offset column, where there is one, must say where the
                 record goes: a row missing or out of order is refused. A
                 column (key, cell) that names no field is refused, as its
                 data would be lost; those dump writes beside the fields
                 (offset, NAME_hex of a real, errors) are not data
  --ignore-extra-columns
                 with --layout, drop the columns that name no field instead
  --restore-zero-records
                 where a row's offset lies whole records past where its record
                 goes, write records of zero bytes up to it (as 'decreal dump
                 --zero-records skip' left them out), and count them. With
                 --layout the offsets are the file's; with --format csv or tsv
                 and no layout, an offset column must give each real's place
                 in a file of 8-byte records from 0, as 'decreal dump --format
                 csv' without --offset or --stride writes it. Without this
                 option, rows of dump's one real a record (offset,hex,value)
                 whose offsets break the step of those before them are
                 refused, with any --offset and --stride the dump had
  --header-from FILE, --zero-header
                 for a layout with a header: its bytes are the first bytes of
                 FILE (the original file, say), or zeros
  --placeholder VALUE
                 a number or r:HEX written in place of each line that is
                 refused (not with --layout); the count is reported
  --cut          read numbers as TONUM does instead of refusing lost digits

A CSV or TSV file without the column is refused, and so is a quoted field
the input ends inside, or text after a closing quote (where a broken record
ends is not known, so nothing after it is read).

Exit status: 0 when every value was packed, 1 when a line was refused or a
file cannot be read, 2 for a bad command line.

examples:
  printf '1\n-2.5\nr:C114142135623731\n' | decreal pack > reals.bin
  decreal dump --format csv reals.bin | decreal pack --format csv > again.bin
  decreal dump --format csv --errors column reals.bin |
    decreal pack --format csv > same.bin
  decreal dump --layout accounts.json --format csv --errors column \
    accounts.dat | decreal pack --layout accounts.json --format csv > again.dat
)help";

}  // namespace decreal::tool
