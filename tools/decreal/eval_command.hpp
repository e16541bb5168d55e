#pragma once
// `decreal eval EXPR ...`, and the evaluation of one expression line that the line-by-line mode
// shares with it.

#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/decreal/expression_eval.hpp"
#include "tools/decreal/library_session.hpp"

namespace decreal::tool {

// The text of `decreal help eval`.
inline constexpr std::string_view kEvalHelp =
    R"help(usage: decreal eval [--direct] [--hex] [--true] [--] EXPR ...
       decreal [--direct] [--hex] [--true] (expressions from standard input)

A calculator over the library. Each EXPR is evaluated and its result printed
on a line of its own. Without a subcommand, decreal reads one expression a
line from standard input: on a terminal with a prompt, line editing and
history (Ctrl-C cancels the line, Ctrl-D or quit ends), from a pipe or file,
or with the output going to one, plainly. A failing line does not end the run.

Results are shown exactly; they are the original library's, not true values.
Digits past the 14th are cut; no exponents; 16-bit integers; integer powers.

Every step is a request to the library, loaded by a sample host program in a
simulated DOS machine: a number in the expression is read by TONUM, each
operator and function is the library's own row of its function table. The
library stays loaded for the whole run, so RAND goes on from line to line.

Expressions:
  2   -7   1.5   .25       numbers: digits with at most one point, no exponent,
                           as TONUM reads them (write 1.5E-05 as 1.5 * 10 ^ -5).
                           A number without a point from -32768 to 32767 is
                           an integer, any other a real
  "text"                   a text; \" \\ and \xHH inside the quotes. Its bytes
                           go to the library as typed: a letter beyond ASCII
                           typed at a UTF-8 terminal is two bytes or more, and
                           \xHH gives a byte of code page 437 (\x82 is e acute)
  a + b   a - b            sum, difference
  a * b   a / b   a MOD b  product, quotient, remainder of a and b rounded to
  a % b                    integers (% is MOD)
  x ^ n                    x to the integer power n (n a 16-bit integer); an n
                           with a fraction is refused, as the library would
                           cut it: write EXP(y * LN(x)) for a real power y
  -x   (x)                 sign change, grouping
  NAME(a, ...)             a function of the library (see 'decreal functions'):
                           ABS EXP LOG LN MAX MIN RAND SQRT TRUNC SIN ARCSIN
                           TONUM TOSTR, and ADD CMP DIV REM MUL NEG COPY SUB
                           TOWORD TOINT FROMINT FROMWORD TOTEXT ABS52 CHR
                           ARGWORD ASC POW for the rows without a name
  ans                      the last result
  name = EXPR              keeps the value of EXPR under a name for the lines
                           after it (shown nothing; up to 1000 names); no name
                           may be that of a function, MOD, ans, help, quit or
                           exit
  # ...                    a comment, to the end of the line (not in a text)
Precedence, highest first: ^ (right to left), unary -, * / MOD %, + -.
Names are read without regard to case. A line that is only `help` prints a
short page; `quit`, `exit`, quit() or exit() ends the lines.

Values are typed as the host types them: reals, 16-bit integers and texts.
Integers go into any function that takes a number; FROMINT and FROMWORD take
only integers; CMP, TOINT and TOWORD give integers; TONUM and ASC take texts;
TOSTR, TOTEXT and CHR give texts.

Output: a real with exactly its significant digits (1.4142135623731,
9.9999999999998E+27, 1E-64), an integer in decimal, a text in double quotes.

Options:
  --direct   make the requests in direct mode (arguments at host addresses,
             the result written at the address in CX) instead of stack mode
             (arguments as descriptors on the host's argument stack). Both
             give the same bytes. TOSTR, TOTEXT and ARGWORD stay in stack
             mode: their direct forms mean something else or do not exist.
  --hex      print the stored bytes after each result: a real's 8 bytes
             (byte 0 first), an integer's 2 (low byte first), a text's bytes
  --true     print beside each result the true value of its last request on
             the operands as the library stored them (exact, or correctly
             rounded to 30 digits), the error in units of the 14th digit and
             relative, and whether the result is the correctly rounded or the
             truncated value. A line `:true` in the calculator turns it on or
             off.

Errors go to standard error. A request the library refuses prints the part of
the expression that failed and the library's result code:
  SQRT(-1): FunctionError (15)
  1/0: FunctionError (15): division by zero
(12 ArgumentTypeError: not a number; 14 ArgumentFormError: not a text;
15 FunctionError: the operation failed or left the range.) A syntax error
prints its column and a caret under it.

Exit status: 0 when every expression gave a result, 1 when one failed (at a
terminal: 0, unless the output could not be written), 2 for a bad command
line.

examples:
  decreal eval "SQRT(2)" "2/3" "1/3*3"
  decreal eval --hex "-1.5"
  echo 'TOSTR(3.14159, 6, 2)' | decreal
)help";

struct EvalOptions {
    RequestMode Mode = RequestMode::Stack;
    bool Hex = false;
    bool True = false;
};

// Reads --direct and --hex from anywhere in `args` up to a `--`; the other arguments go to
// `rest`. An argument that starts with "--" and is no option is an error: false, with a message
// in `error`.
bool ReadEvalOptions(std::span<const std::string_view> args, EvalOptions& options, std::vector<std::string_view>& rest,
                     std::string& error);

// A calculator session: the loaded library, and the values kept from line to line.
struct Calculator {
    LibrarySession Session;
    KeptValues Kept;
    bool ShowTrue = false;  // toggled by a line `:true`
};

// Parses and evaluates one line. On success appends the result and a newline to `out` and keeps
// it as ANS, or for `name = expression` keeps the value under the name and appends nothing;
// otherwise appends to `err` what failed (a syntax error with the line and a caret under its
// column), after `where` when it is not empty ("line 3: 1/0: ...", "line 3, column 2: ..."),
// and returns false.
bool EvaluateLine(Calculator& calculator, std::string_view line, const EvalOptions& options, std::string_view where,
                  std::string& out, std::string& err);

// The whole subcommand on the given streams: 0 when every expression gave a result, 1 when one
// failed, 2 for a bad command line.
int RunEval(std::span<const std::string_view> args, std::FILE* out, std::FILE* err);
int RunEvalCommand(std::span<const std::string_view> args);

}  // namespace decreal::tool
