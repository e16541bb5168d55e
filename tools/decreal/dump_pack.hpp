#pragma once
// `decreal dump` and `decreal pack`: files of stored reals, read and written as a stream of
// 8-byte records in constant memory.

#include <cstdio>
#include <span>
#include <string_view>

namespace decreal::tool {

// `dump FILE [--offset N] [--stride N] [--count N]`: one line per record, `OFFSET  HEX  VALUE`,
// the value replaced by "not canonical: ..." for bytes the library never produces. FILE "-" is
// `in`. 0 when the records were read, 1 when the file could not be read or ends inside a
// record, 2 for a bad command line.
int RunDump(std::span<const std::string_view> args, std::FILE* in, std::FILE* out, std::FILE* err);
int RunDumpCommand(std::span<const std::string_view> args);

// `pack [FILE ...]`: one number or r: and 16 hex digits a line (from `in` without FILE), the
// 8-byte records written to `out`; blank lines and # lines skipped; 16 hex digits without r:
// are refused (they could be a number). 0 when every line packed, 1 when
// one did not (it is reported and left out) or a file could not be read, 2 for a bad command
// line. `outIsTerminal` refuses to write binary records to a terminal.
int RunPack(std::span<const std::string_view> args, std::FILE* in, std::FILE* out, std::FILE* err, bool outIsTerminal);
int RunPackCommand(std::span<const std::string_view> args);

inline constexpr std::string_view kDumpHelp =
    R"help(usage: decreal dump [--offset N] [--stride N] [--count N] [--] FILE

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

The file streams through in constant memory, whatever its size.

Exit status: 0 when the records were read, 1 when the file cannot be read or
ends inside a record (reported on standard error), 2 for a bad command line.

example:
  printf '1\n-2.5\n' | decreal pack > reals.bin && decreal dump reals.bin
  0  C110000000000000  1
  8  3E75000000000000  -2.5
)help";

inline constexpr std::string_view kPackHelp =
    R"help(usage: decreal pack [--] [FILE ...] > OUTPUT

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

Exit status: 0 when every line was packed, 1 when one was not or a file
cannot be read, 2 for a bad command line.

example:
  printf '1\n-2.5\nr:C114142135623731\n' | decreal pack > reals.bin
)help";

}  // namespace decreal::tool
