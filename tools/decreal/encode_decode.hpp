#pragma once
// `decreal encode` and `decreal decode`: numbers to stored bytes and back, and the readings of
// numbers and hex that `decreal pack` and `decreal dump` share with them.

#include <decreal/decreal.hpp>

#include <array>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace decreal::tool {

// 16 hex digits, byte 0 first; blanks and colons between them are allowed. False otherwise.
bool ParseHexReal(std::string_view text, Real& x);

// A real in E notation for `decreal batch` (batch::Session::ReadNumber): the reading of numbers
// in data, its digits cut as TONUM cuts them, as batch reads plain numbers.
bool ReadBatchNumber(std::string_view token, std::array<std::uint8_t, 8>& bytes, const char*& error);

// Appends the exact value of x, or, when its bytes are not canonical, "not canonical: " and
// what is wrong. Returns whether they were canonical.
bool AppendDecoded(std::string& out, const Real& x);

// The subcommands on the given streams; 0 when every argument converted, 1 when one did not,
// 2 for a bad command line.
int RunEncode(std::span<const std::string_view> args, std::FILE* out, std::FILE* err);
int RunDecode(std::span<const std::string_view> args, std::FILE* out, std::FILE* err);
int RunEncodeCommand(std::span<const std::string_view> args);
int RunDecodeCommand(std::span<const std::string_view> args);

inline constexpr std::string_view kEncodeHelp =
    R"help(usage: decreal encode [--] NUMBER ...

Prints the stored bytes of each NUMBER: 16 hex digits, byte 0 first, then
two blanks and the exact value those bytes hold.

A NUMBER is an optional sign, then digits with at most one point (2, -0.5,
123.45, .5), and optionally an exponent as the exact values are written
(1.5E-05, 2e3). Its digits are read as the library's TONUM reads them: digits
after the 14th significant one are cut, not rounded, and a number below the
smallest real (1E-65) gives 0 (the exact value printed shows what was kept);
one above the largest (9.9999999999999E+62) is refused.

The stored real: byte 0 holds the sign (bit 7 set for a number >= 0) and the
exponent + 64; bytes 1 to 7 hold 14 decimal digits, two to a byte, read as
0.d1d2...d14 x 10^exponent. A negative number is its magnitude with byte 0
inverted and the digits replaced by their ten's complement; zero is
8000000000000000.

Exit status: 0 when every NUMBER converted, 1 when one did not, 2 without
any NUMBER.

examples:
  decreal encode 1 -1 0.5 123456789012345
  C110000000000000  1
  3E90000000000000  -1
  C050000000000000  0.5
  CF12345678901234  1.2345678901234E+14
)help";

inline constexpr std::string_view kDecodeHelp =
    R"help(usage: decreal decode [--] HEX ...

Prints the value of each stored real given as 16 hex digits, byte 0 first
(blanks and colons between the digits are allowed when the HEX is quoted as
one argument: "C1 20 00 00 00 00 00 00"). The value is exact: every
significant digit and none invented.

Bytes that the library never produces are not decoded: a digit nibble above
9, a mantissa whose first digit is 0, or a zero other than 8000000000000000
prints what is wrong on standard error instead of a number.

Exit status: 0 when every HEX decoded, 1 when one did not, 2 without any HEX.

examples:
  decreal decode C114142135623731 3E90000000000000
  1.4142135623731
  -1
)help";

}  // namespace decreal::tool
