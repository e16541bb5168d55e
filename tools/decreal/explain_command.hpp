/*
 * Holds the help text of the explain subcommand as a compile-time constant and declares two entry
 * points for it. Both take the arguments as a span of string views, so the strings behind them
 * stay the caller's and must live through the call. One entry point is also handed an output and
 * an error stream, the other takes the arguments alone.
 */
#pragma once
// `decreal explain EXPR ...`: for each request an expression makes, the steps the library's
// literal path takes, and whether they give the library's result.

#include <cstdio>
#include <span>
#include <string_view>

namespace decreal::tool {

// The raw string needs its own delimiter: the example at the end contains LN(10) followed by a
// quote, and a parenthesis followed by a quote would end a plain raw literal there. The text
// starts right after the opening parenthesis, so no blank line comes before "usage:", and it ends
// with a newline.
inline constexpr std::string_view kExplainHelp =
    R"help(usage: decreal explain [--json] [--] EXPR ...

Evaluates each EXPR as decreal eval does and prints, for every request it makes
of the library (a number read by TONUM, each operator and function), the call
with its operands and result, and then the steps the algorithm took, run again
on the library's literal path with each step recorded: for LN and LOG the
first estimate, every operation of each step of the iteration with its working
length and the estimate after it, the check at full length and whether the
iteration runs again; for EXP its series and power; for SQRT the seed and the
steps on the working form; for the division its reciprocal's steps; for the
integer power its squarings, products and reciprocal; for SIN and ARCSIN every
operation of the reduction and the series; for TONUM each character read, with
its position, as what it was taken (a blank, the sign, a digit kept or cut, the
point) and where the reading stopped; for TOSTR and TOTEXT each character
written. A last line says whether the steps give the library's result (for
TOSTR and TOTEXT the host is handed the text less the blanks before it beyond
the width, or asterisks where a digit or the sign stands there). Requests whose
steps are not recorded (the other conversions, the sums and products) say so.
The request that fails ends the expression: it shows as a failure with the
library's code, and its steps as a refusal or an overflow to the largest
magnitude; an expression without a request (an integer) says so.

Each step is a line: its name, its number in its loop ([0], [1], ...), its
working length in bytes, its operands and its result as exact texts.

Options:
  --json   one JSON object a line for each EXPR: {"expression", "requests":
           [{"call", "operands", "result", "explained", "steps": [{"what",
           "index", "length", "a", "b", "result"}], "steps_give", "agrees"}]},
           the values as exact texts; a failed request has "result": null
           and "failure", the library's code

Exit status: 0 when every expression gave a result and every recorded run its
result, 1 otherwise, 2 for a bad command line.

example:
  decreal explain "LN(10)"
)help";

// The caller names both streams, so the output can go to a file as well as to the terminal.
int RunExplain(std::span<const std::string_view> args, std::FILE* out, std::FILE* err);
int RunExplainCommand(std::span<const std::string_view> args);

}  // namespace decreal::tool
