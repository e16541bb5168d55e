#pragma once
// `decreal accuracy FUNC --from A --to B`: the library's error against the true value across a
// range of arguments, summarised, as a table row, and drawn with gnuplot.

#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <decreal/true_value.hpp>

namespace decreal::tool {

inline constexpr std::string_view kAccuracyHelp =
    R"help(usage: decreal accuracy FUNC --from A --to B [--samples N] [--spacing log|linear]
                        [--plot FILE.svg|FILE.png|FILE.pdf] [--markdown]

Measures a function of the library against its true value (exact, or correctly
rounded to 30 digits with GNU MPFR) at N arguments from A to B, and prints
the largest and the median error in units of the 14th significant digit of the
true value, where the error is worst, the largest relative and absolute
errors, and how many results were exact, correctly rounded or truncated.

FUNC is one of SQRT EXP LN LOG SIN ARCSIN (any case). A and B are numbers,
with an exponent if wished (1E-5); each argument is the real the library
stores for it (14 digits), and the true value is that of the stored argument.

Options:
  --samples N       how many arguments, from 2 to 100000 (default 1000), A and
                    B included
  --spacing S       log: spaced evenly in the logarithm (A and B of one sign,
                    the default where B / A is 100 or more); linear: evenly
                    (the default otherwise)
  --plot FILE       draws |error| in units of the 14th digit against the
                    argument, errors above the true value and below it in two
                    colours, with gnuplot (Debian: gnuplot-nox) into FILE, in
                    the format its name ends in: .svg, .png or .pdf (any
                    case; PNG and PDF where the gnuplot build has their
                    terminals). Another name is refused. Arguments where
                    the error is 0 or the true value is 0 are left out.
  --markdown        prints the summary as one row of the README's table

Exit status: 0, 1 when the plot could not be drawn, 2 for a bad command line.

example:
  decreal accuracy LN --from 1E-5 --to 1E5 --plot ln.svg
)help";

// One argument and what the library and the true value give there.
struct AccuracySample {
    Real X;
    TrueReport Report;
};

struct AccuracyRun {
    Operation Function = Operation::Ln;
    std::string Name;  // "LN"
    Real From;
    Real To;
    int Samples = 1000;
    bool Log = false;
};

// The arguments of a run: Samples reals from From to To, both included, as the library stores
// them.
std::vector<Real> SampleArguments(const AccuracyRun& run);

// The summary as text, or as one row of a Markdown table.
std::string Summarise(const AccuracyRun& run, std::span<const AccuracySample> samples);
std::string SummaryRow(const AccuracyRun& run, std::span<const AccuracySample> samples);

// A format --plot draws: the file name's suffix (lower case), and the gnuplot commands that
// set its terminal.
struct PlotFormat {
    std::string_view Suffix;
    std::string_view Terminal;
};

// The format of a plot named `output` (its suffix in any case), or null for a suffix that
// names none.
const PlotFormat* PlotFormatOf(std::string_view output);

// The gnuplot script that draws the samples into `output` (false when the name cannot be given
// to gnuplot, or names no format).
bool PlotScript(const AccuracyRun& run, std::span<const AccuracySample> samples, std::string_view output, std::string& script);

int RunAccuracy(std::span<const std::string_view> args, std::FILE* out, std::FILE* err);
int RunAccuracyCommand(std::span<const std::string_view> args);

}  // namespace decreal::tool
