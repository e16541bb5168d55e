/*
 * Chooses what a whole command line runs: the tool's overview, its version, the calculator, or a
 * subcommand looked up in one constant table. RunCommandLine makes these tests in a fixed order,
 * and the first that fits wins. The same table supplies the overview's list, the help texts and
 * the functions to call, so a row added there appears in all three. Help is answered here, before
 * a subcommand sees its arguments. The int that a handler returns is passed back unchanged as the
 * exit status.
 */
#include "tools/decreal/commands.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include <decreal/decreal.hpp>

#include "tools/decreal/accuracy_command.hpp"
#include "tools/decreal/batch_command.hpp"
#include "tools/decreal/call_command.hpp"
#include "tools/decreal/command_line.hpp"
#include "tools/decreal/dump_pack.hpp"
#include "tools/decreal/encode_decode.hpp"
#include "tools/decreal/eval_command.hpp"
#include "tools/decreal/explain_command.hpp"
#include "tools/decreal/functions_command.hpp"
#include "tools/decreal/output.hpp"
#include "tools/decreal/repl.hpp"

namespace decreal::tool {

namespace {

// "decreal VERSION", the library's version as the build writes it from the project's.
std::string VersionLine() { return "decreal " + std::string(Version()) + "\n"; }

// Printed unchanged both by `decreal help batch` and by `decreal batch --help`. In a raw string
// the backslashes and quotes stand as typed, so \xHH reaches the user as four characters; a
// closing parenthesis directly followed by a double quote would end the text early.
constexpr std::string_view kBatchHelp =
    R"(usage: decreal batch [--check] [--] [FILE ...]

Runs test vectors: one case a line, `OP ARG ...`, read from the files named or
from standard input ("-" reads standard input too). Blank lines and lines
starting with # are skipped. Each case prints one line, `STATUS RESULT`:
STATUS is the operation's status (0 success, 1 failure); RESULT is the result
real as 16 upper-case hex digits (its stored bytes, byte 0 first), an integer
in decimal, a text in double quotes, or - when the operation failed and left
its result area untouched. For cmp, RESULT is -1, 0 or 1.

Arguments: a real is 16 hex digits (the stored bytes, byte 0 first; r: may
stand before them), or else a number in decimal, read as tonum reads it
(digits after the 14th significant one cut, below 1E-65 read as 0): an
optional sign, digits and at most one point, and optionally an exponent as
dump writes it (2, -0.5, 123.45, 1.5E-05); any other token, and a number of
1E63 or more, is an error.
A token of exactly 16 hex digits is always the stored bytes, also when all
of them are decimal digits: 1234567890123456 is the bytes 12 34 56 78 90 12
34 56. Write a 16-digit number with a sign or a point (+1234567890123456,
1234567890123456.). An integer is decimal, optionally signed; a text is
written in double quotes with \xHH, \" and \\ escapes.

Operations:
  add sub mul div rem max min cmp    two reals
  neg abs copy trunc round toint toword rand
                                     one real (rand: the seed; 0 keeps the state)
  sqrt exp ln log sin arcsin         one real
  pow                                a real and an integer
  fromint fromword                   a 16-bit value (-32768 to 65535)
  tonum TEXT                         the number at the start of a text
  totext X D W VARIANT               X with D decimals in W digit positions;
                                     VARIANT 1 writes 0.5 as "0.5" (TOSTR),
                                     0 as " .5" (any other VARIANT: 1 -);
                                     RESULT is the text, or - when nothing
                                     was written

A case `true OP ARG ...` prints after STATUS RESULT the true value of OP on
the same operands (exact, or correctly rounded to 30 digits), the error in
units of the 14th digit, the relative error (- where the true value is 0),
and where the result stands: exact, rounded (the correctly rounded value),
truncated, rounded+truncated or neither; where there is no true value (a
zero divisor, rand, ...) four dashes. mul, div and pow take it only at
length 8.

A line can end in `-> EXPECTED`: with --check, the output of each case is
compared with it and only the cases that differ are printed, as FILE:LINE:
and what was expected and got; a case without `-> EXPECTED` is printed as
unchecked, and a summary of the counts goes to standard error.

A line `length: N` (N from 2 to 8) sets the working length in bytes at which
mul, div and pow form their products on the lines after it, as the logarithm's
shorter steps do; a run starts at 8, the length of a stored real. It prints
nothing.

A malformed line prints `error: REASON` in its place; the run goes on. A line
longer than 1048576 bytes, or with `->` but no operation before it, is
malformed. The exit status is 1 if any line was malformed, differed or a file
was unreadable (unchecked lines do not count), 2 for a bad command line.

example:
  echo "add C110000000000000 C120000000000000" | decreal batch
  0 C130000000000000
)";

// Declared ahead because the table below stores its address, while its body needs the table
// through Overview and Find.
int RunHelp(std::span<const std::string_view> args);

// The arguments of a subcommand that takes none.
bool NoArguments(std::span<const std::string_view> args, std::string_view command) {
    // The empty option list makes every argument that starts with "--", other than a lone "--", an
    // unknown option. On either kind of mistake the message is already on standard error when this
    // returns false, so the caller only has to return 2.
    CommandLine line;
    if (!ReadCommandLine(args, {}, command, stderr, line)) return false;
    if (line.Operands.empty()) return true;
    BadCommandLine(stderr, command, "takes no arguments");
    return false;
}

// Writes a whole text to standard output, checked.
int Print(std::string_view command, std::string_view text) {
    // The status comes from Finish, not a constant 0, so what it finds wrong with the output can
    // reach the exit status.
    Output out(stdout);
    out.Write(text);
    return out.Finish(stderr, command, 0);
}

int RunVersion(std::span<const std::string_view> args) {
    if (!NoArguments(args, "version")) return 2;
    return Print("version", VersionLine());
}

// The array's size follows from its rows. They stand in alphabetical order, which is the order the
// overview lists them in; the lookup does not depend on it. Being a namespace constant, the table
// lives as long as the program, so the span from Commands() and the pointers from Find stay valid.
constexpr std::array kCommands{
    Command{"accuracy", "measure a function against its true value over a range, and plot it", kAccuracyHelp, RunAccuracyCommand},
    Command{"batch", "run test vectors of the value-level operations", kBatchHelp, RunBatchCommand},
    Command{"call", "make one request of the library as a host does, and show what crossed", kCallHelp, RunCallCommand},
    Command{"decode", "print the value of stored bytes, or what makes them not canonical", kDecodeHelp, RunDecodeCommand},
    Command{"dump", "list the reals in a binary data file, or write them as CSV, TSV or JSON", kDumpHelp, RunDumpCommand},
    Command{"encode", "print the stored bytes of numbers", kEncodeHelp, RunEncodeCommand},
    Command{"eval", "evaluate expressions through the library: decreal eval \"SQRT(2)\"", kEvalHelp, RunEvalCommand},
    Command{"explain", "show the steps the library takes for each request of an expression", kExplainHelp, RunExplainCommand},
    Command{"functions", "list the library's 31 functions: names, codes, arguments", kFunctionsHelp, RunFunctionsCommand},
    Command{"help", "show the help of a subcommand", "usage: decreal help [SUBCOMMAND]\n", RunHelp},
    Command{"pack", "write numbers, one a line or a CSV column, as a binary file of 8-byte reals", kPackHelp, RunPackCommand},
    Command{"version", "print the version", "usage: decreal version\n", RunVersion},
};

// The match is exact, case included: "Eval" or "ev" finds nothing. Null means an unknown name, and
// both callers test for it before using the row.
const Command* Find(std::string_view name) {
    const auto it = std::find_if(kCommands.begin(), kCommands.end(), [&](const Command& c) { return c.Name == name; });
    return it == kCommands.end() ? nullptr : &*it;
}

std::string Overview() {
    std::string text =
        "decreal: the packed-decimal function library and its tools\n\n"
        "usage: decreal [--direct] [--hex] [--true]\n"
        "                                     the calculator: one expression a line from\n"
        "                                     standard input, e.g. SQRT(2) or 2/3\n"
        "       decreal SUBCOMMAND [ARG ...]\n"
        "       decreal --help | --version\n\nsubcommands:\n";
    for (const Command& c : kCommands) {
        std::string name(c.Name);
        // Pads names to 10 columns so that the summaries line up: "eval" gets six spaces,
        // "functions" one. Taking the larger size matters for a longer name, which resize would
        // otherwise cut to 10.
        name.resize(std::max<std::size_t>(name.size(), 10), ' ');
        text += "  " + name + " " + std::string(c.Summary) + "\n";
    }
    return text + "\n'decreal help SUBCOMMAND' explains one of them.\n";
}

// Without an operand this prints the overview, with one the help of that row. `decreal help
// --help` does not come here: RunCommandLine answers it first with this command's own usage line.
int RunHelp(std::span<const std::string_view> args) {
    CommandLine line;
    if (!ReadCommandLine(args, {}, "help", stderr, line)) return 2;
    if (line.Operands.empty()) return Print("help", Overview());
    if (line.Operands.size() > 1) return BadCommandLine(stderr, "help", "give one SUBCOMMAND");
    const Command* c = Find(line.Operands.front());
    if (c == nullptr) return BadCommandLine(stderr, "help", "no subcommand " + Quoted(line.Operands.front()));
    return Print("help", c->Help);
}

// --help before any `--`, or -h first: the subcommand's help in place of running it.
bool AsksForHelp(std::span<const std::string_view> args) {
    // -h counts only in first place, since an argument with a single dash is otherwise an operand
    // to the option parser.
    if (!args.empty() && args.front() == "-h") return true;
    // Without a "--", `end` is the end of the arguments and all of them are searched. With one, as
    // in `batch -- --help`, the search stops before it and --help is left to the subcommand as an
    // operand.
    const auto end = std::find(args.begin(), args.end(), "--");
    return std::find(args.begin(), end, "--help") != end;
}

}  // namespace

std::span<const Command> Commands() { return kCommands; }

int RunCommandLine(std::span<const std::string_view> args) {
    // The scan for --help covers the whole line only when the first argument is itself an option:
    // `--hex --help` gives the overview, while `eval --help` goes on to the subcommand's own help
    // below.
    if (!args.empty() && (args[0] == "-h" || (args[0].starts_with("--") && AsksForHelp(args)))) return Print("", Overview());
    // Has to come before the next test, which would hand --version to the calculator because it
    // starts with "--" too.
    if (!args.empty() && args[0] == "--version") return Print("", VersionLine());
    // No subcommand: the calculator, which reports an unknown option itself.
    if (args.empty() || args[0].starts_with("--")) return RunReplCommand(args);
    // A first argument with a single dash, such as -x, is looked up here like any other word and
    // refused as an unknown subcommand.
    const Command* c = Find(args[0]);
    if (c == nullptr) return BadCommandLine(stderr, "", "unknown subcommand " + Quoted(args[0]));
    const auto rest = args.subspan(1);
    // Tested before Run, so help is printed even beside options or operands that the subcommand
    // would refuse.
    if (AsksForHelp(rest)) return Print(c->Name, c->Help);
    return c->Run(rest);
}

}  // namespace decreal::tool
