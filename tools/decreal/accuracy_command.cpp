/*
 * Measures a library function against its true value at a spread of arguments, then reports the
 * errors as text, a table row or a gnuplot picture. RunAccuracy reads the command line into an
 * AccuracyRun, SampleArguments turns that into stored reals, and TrueValue yields a report for
 * each. The same sample list goes to Summarise or SummaryRow and, with --plot, to PlotScript,
 * whose script RunGnuplot runs. These three take their figures from Measure, so the printed text
 * and the picture's title agree. Arguments pass through double to be spaced, but the stored real
 * is what is measured and printed.
 */
#include "tools/decreal/accuracy_command.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "api/exact_text_reading.hpp"
#include "tools/decreal/command_line.hpp"
#include "tools/decreal/expression_syntax.hpp"
#include "tools/decreal/gnuplot.hpp"
#include "tools/decreal/output.hpp"

namespace decreal::tool {

namespace {

// The message for a bad --samples and the help text spell this number out, so they change with it.
constexpr int kMaxSamples = 100000;

struct FunctionName {
    std::string_view Name;
    Operation Op;
};

// Names are upper case because RunAccuracy folds the operand to upper case before it compares. The
// two messages there list the same six names by hand.
constexpr std::array<FunctionName, 6> kFunctions{{
    {"SQRT", Operation::Sqrt},
    {"EXP", Operation::Exp},
    {"LN", Operation::Ln},
    {"LOG", Operation::Log},
    {"SIN", Operation::Sin},
    {"ARCSIN", Operation::Arcsin},
}};

// The format must consume exactly one double. A text longer than 47 characters would be cut, not
// overrun the buffer.
std::string Figure(double x, const char* format = "%.4G") {
    std::array<char, 48> text{};
    std::snprintf(text.data(), text.size(), format, x);
    return text.data();
}

std::string Text(const Real& x) { return std::string(x.ToText().view()); }

// The stored real nearest to a double, by its 14 significant digits.
Real RealNear(double x) {
    // %.13E writes one digit before the point and 13 after it, 14 in all: 2.0/3 becomes
    // 6.6666666666667E-01. A text the parser refuses becomes a default Real.
    std::array<char, 48> text{};
    std::snprintf(text.data(), text.size(), "%.13E", x);
    return api::ParseWithExponent(text.data()).value_or(Real{});
}

// Goes through the decimal text, so the double is the one nearest to what ToText prints.
double ToDouble(const Real& x) { return std::strtod(Text(x).c_str(), nullptr); }

// What a run measured.
struct Figures {
    std::size_t Measured = 0;  // samples with an error in units
    // Positions in the sample list rather than values, so that the argument and the full report
    // can be looked up again. Each stays empty when no sample had that figure.
    std::optional<std::size_t> WorstUnits, WorstRelative, WorstAbsolute;
    double MedianUnits = 0;
    // Each sample lands in exactly one of these five, so they add up to the number of samples.
    std::size_t Exact = 0, Rounded = 0, Truncated = 0, Neither = 0, NoValue = 0;
};

// One pass sorts the samples into the five counts, tracks the three worst positions and collects
// the errors in units; the median comes from that collection afterwards.
Figures Measure(std::span<const AccuracySample> samples) {
    Figures f;
    std::vector<double> units;
    // Compares magnitudes, so errors below the true value count like those above it. The strict
    // comparison keeps the earliest of equal errors, and a NaN never becomes the worst, against
    // which no later value could win.
    const auto worse = [&](std::optional<std::size_t>& at, std::size_t k, double (*of)(const TrueReport&)) {
        const double v = std::fabs(of(samples[k].Report));
        if (std::isnan(v)) return;
        if (!at || v > std::fabs(of(samples[*at].Report))) at = k;
    };
    for (std::size_t k = 0; k < samples.size(); ++k) {
        const TrueReport& r = samples[k].Report;
        // Without a true value or a library result there is nothing to compare, so the sample
        // stays out of the worst errors and the median too.
        if (!r.Defined || r.Legacy.empty()) {
            ++f.NoValue;
            continue;
        }
        // The order decides where flags overlap: a result that is both correctly rounded and
        // truncated counts as rounded, and an exact one counts as exact whatever else is set.
        if (r.IsExact) {
            ++f.Exact;
        } else if (r.IsCorrectlyRounded) {
            ++f.Rounded;
        } else if (r.IsTruncated) {
            ++f.Truncated;
        } else {
            ++f.Neither;
        }
        worse(f.WorstUnits, k, [](const TrueReport& x) { return x.Units; });
        worse(f.WorstRelative, k, [](const TrueReport& x) { return x.Relative; });
        worse(f.WorstAbsolute, k, [](const TrueReport& x) { return x.Absolute; });
        // NaN must stay out of this list, since nth_element needs values that can be ordered.
        if (!std::isnan(r.Units)) units.push_back(std::fabs(r.Units));
    }
    f.Measured = units.size();
    if (!units.empty()) {
        // nth_element puts the upper middle value in place with nothing larger before it, without
        // a full sort. For an even count the lower middle is then the largest of the front part:
        // for 4, 1, 3, 2 the middle is 3, the largest before it is 2, and the median is 2.5.
        const auto middle = units.begin() + static_cast<std::ptrdiff_t>(units.size() / 2);
        std::nth_element(units.begin(), middle, units.end());
        f.MedianUnits = *middle;
        if (units.size() % 2 == 0) f.MedianUnits = (f.MedianUnits + *std::max_element(units.begin(), middle)) / 2;
    }
    return f;
}

std::string Range(const AccuracyRun& run) { return Text(run.From) + " .. " + Text(run.To); }

// Gives the magnitude and the argument where it occurs, or a dash when no sample had the figure.
// The accessor passed must match the one that chose the position, or the text shows another error
// than the worst.
std::string At(std::span<const AccuracySample> samples, const std::optional<std::size_t>& k, double (*of)(const TrueReport&)) {
    if (!k) return "-";
    return Figure(std::fabs(of(samples[*k].Report))) + " at " + Text(samples[*k].X);
}

double UnitsOf(const TrueReport& r) { return r.Units; }
double RelativeOf(const TrueReport& r) { return r.Relative; }
double AbsoluteOf(const TrueReport& r) { return r.Absolute; }

// Leaves x untouched when the text is refused.
bool ReadNumber(std::string_view text, Real& x) {
    const Result<Real> r = api::ParseWithExponent(text);
    if (!r.ok()) return false;
    x = r.value();
    return true;
}

}  // namespace

// Log spacing needs From and To nonzero and of one sign, which RunAccuracy checks before it sets
// Log. Neighbours that lie closer than 14 digits can tell apart come out as the same real, and
// such duplicates are kept.
std::vector<Real> SampleArguments(const AccuracyRun& run) {
    const double a = ToDouble(run.From);
    const double b = ToDouble(run.To);
    std::vector<Real> xs;
    xs.reserve(static_cast<std::size_t>(run.Samples));
    for (int k = 0; k < run.Samples; ++k) {
        // The ends are copied as they are, which spares them the trip through double. It also
        // means the division below runs only with three samples or more, so its divisor is at
        // least 2.
        if (k == 0 || k == run.Samples - 1) {
            xs.push_back(k == 0 ? run.From : run.To);
            continue;
        }
        const double t = static_cast<double>(k) / (run.Samples - 1);
        // Log spacing interpolates the logarithms of the magnitudes and puts the sign of From
        // back. From 1 to 10000 with 5 samples, k = 1 gives t = 0.25 and a magnitude of about 10;
        // linear spacing would give 2500.75.
        xs.push_back(RealNear(
            run.Log ? std::copysign(std::exp(std::log(std::fabs(a)) + t * (std::log(std::fabs(b)) - std::log(std::fabs(a)))), a)
                    : a + t * (b - a)));
    }
    return xs;
}

std::string Summarise(const AccuracyRun& run, std::span<const AccuracySample> samples) {
    const Figures f = Measure(samples);
    std::string out = run.Name + " over " + Range(run) + ": " + std::to_string(samples.size()) + " arguments, " +
                      (run.Log ? "log-spaced" : "evenly spaced") + "\n";
    out += "error in units of the 14th digit: max " + At(samples, f.WorstUnits, UnitsOf) + ", median " +
           (f.Measured == 0 ? std::string("-") : Figure(f.MedianUnits)) + "\n";
    out += "largest relative error: " + At(samples, f.WorstRelative, RelativeOf) + "\n";
    out += "largest absolute error: " + At(samples, f.WorstAbsolute, AbsoluteOf) + "\n";
    out += "results: " + std::to_string(f.Exact) + " exact, " + std::to_string(f.Rounded) + " correctly rounded, " +
           std::to_string(f.Truncated) + " truncated, " + std::to_string(f.Neither) + " neither, " + std::to_string(f.NoValue) +
           " without a value\n";
    // The line needs a sample with an error in units; without one there is no worst case to quote.
    if (f.WorstUnits) {
        const AccuracySample& w = samples[*f.WorstUnits];
        out += "worst: " + run.Name + "(" + Text(w.X) + ") gives " + w.Report.Legacy + ", true " + w.Report.True + "\n";
    }
    return out;
}

// One row of seven cells, in the order function, range, arguments, worst units, median, worst
// relative, worst absolute. The table's heading is not written here, so a change of order must be
// matched there.
std::string SummaryRow(const AccuracyRun& run, std::span<const AccuracySample> samples) {
    const Figures f = Measure(samples);
    return "| `" + run.Name + "` | " + Range(run) + " | " + std::to_string(samples.size()) + " | " +
           At(samples, f.WorstUnits, UnitsOf) + " | " + (f.Measured == 0 ? std::string("-") : Figure(f.MedianUnits)) + " | " +
           At(samples, f.WorstRelative, RelativeOf) + " | " + At(samples, f.WorstAbsolute, AbsoluteOf) + " |\n";
}

namespace {

// gnuplot's terminal for each format --plot writes, chosen by the file's suffix. The cairo
// terminals are optional in a gnuplot build: PNG falls back to the plain png terminal, and a
// gnuplot without either says so and exits with status 3.
constexpr std::array<PlotFormat, 3> kPlotFormats{{
    {".svg", "set terminal svg size 1000,560 font 'sans,12' background rgb 'white'\n"},
    {".png",
     "if (strstrt(' '.GPVAL_TERMINALS.' ', ' pngcairo ') > 0) {\n"
     "  set terminal pngcairo size 1000,560 font 'sans,11' background rgb 'white'\n"
     "} else { if (strstrt(' '.GPVAL_TERMINALS.' ', ' png ') > 0) {\n"
     "  set terminal png size 1000,560 background rgb 'white'\n"
     "} else {\n"
     "  print 'this gnuplot has no terminal for PNG (pngcairo or png): draw an .svg'\n"
     "  exit status 3\n"
     "} }\n"},
    {".pdf",
     "if (strstrt(' '.GPVAL_TERMINALS.' ', ' pdfcairo ') == 0) {\n"
     "  print 'this gnuplot has no terminal for PDF (pdfcairo): draw an .svg'\n"
     "  exit status 3\n"
     "}\n"
     "set terminal pdfcairo size 10in,5.6in font 'sans,11' background rgb 'white'\n"},
}};

}  // namespace

// The result points into the static table, so it stays valid and the caller does not own it.
const PlotFormat* PlotFormatOf(std::string_view output) {
    const std::size_t dot = output.rfind('.');
    // A slash after the last dot means the dot belongs to a directory: plots.d/ln has no suffix,
    // while out/ln.v2.SVG has .SVG, which matches in any case.
    if (dot == std::string_view::npos || output.find('/', dot) != std::string_view::npos) return nullptr;
    const std::string suffix = UpperCase(output.substr(dot));
    const auto at = std::find_if(kPlotFormats.begin(), kPlotFormats.end(),
                                 [&](const PlotFormat& f) { return UpperCase(f.Suffix) == suffix; });
    return at == kPlotFormats.end() ? nullptr : &*at;
}

// Both refusals come before the first write to script, so a false return leaves it as it was.
bool PlotScript(const AccuracyRun& run, std::span<const AccuracySample> samples, std::string_view output, std::string& script) {
    std::string file;
    if (!GnuplotQuoted(output, file)) return false;
    const Figures f = Measure(samples);
    const PlotFormat* format = PlotFormatOf(output);
    if (format == nullptr) return false;
    // Two lines: what was measured, and the figures of the summary.
    std::string what;
    std::string figures;
    GnuplotQuoted(run.Name + " against its true value: " + std::to_string(samples.size()) + " arguments from " + Text(run.From) +
                      " to " + Text(run.To),
                  what);
    GnuplotQuoted("max " + At(samples, f.WorstUnits, UnitsOf) + ", median " +
                      (f.Measured == 0 ? std::string("-") : Figure(f.MedianUnits)) + " units of the 14th digit",
                  figures);
    // The terminal comes before the output file, because gnuplot wants it chosen before the file
    // is opened.
    script = format->Terminal;
    script += "set output " + file + "\n";
    // The line break is a double-quoted string of its own, joined with gnuplot's dot operator,
    // because gnuplot expands \n in double quotes but not in single ones.
    script += "set title " + what + " . \"\\n\" . " + figures + " noenhanced\n";
    script += "set xlabel 'x' noenhanced\nset ylabel '|error| in units of the 14th digit' noenhanced\n";
    // A log-spaced run below zero keeps a linear x axis, as negative arguments have no place on a
    // logarithmic one.
    if (run.Log && ToDouble(run.From) > 0) script += "set logscale x\nset format x '%.0E'\n";
    script += "set logscale y\nset format y '%.0E'\nset grid\nset key top left box opaque\nset datafile missing '-'\n";
    // The points travel inside the script as a named data block, so no temporary file is needed.
    // The block must be complete before the plot command that reads it.
    script += "$errors << EOD\n";
    std::size_t plotted = 0;
    for (const AccuracySample& s : samples) {
        const double u = s.Report.Units;
        // Zero has no place on the logarithmic y axis. The sign of the others is kept in the data,
        // as the plot command splits the colours by it.
        if (std::isnan(u) || u == 0) continue;
        script += Text(s.X) + " " + Figure(u, "%.6E") + "\n";
        ++plotted;
    }
    // A row of missing values keeps the block from being empty when no sample has a nonzero error.
    if (plotted == 0) script += "- -\n";
    script += "EOD\n";
    // 1/0 is undefined in gnuplot and draws nothing, so each pass shows the errors of one sign.
    // The second negates its values to fit the logarithmic axis.
    script +=
        "plot $errors using 1:($2 > 0 ? $2 : 1/0) with points pt 7 ps 0.35 lc rgb '#1f5fa8' title 'above the true value', \\\n"
        "     $errors using 1:($2 < 0 ? -$2 : 1/0) with points pt 7 ps 0.35 lc rgb '#c0392b' title 'below the true value'\n";
    return true;
}

// The whole command line is checked before the first sample is measured, so a mistake in it
// returns 2 without the wait. Status 1 means that true values were unavailable or the plot failed.
int RunAccuracy(std::span<const std::string_view> args, std::FILE* outFile, std::FILE* err) {
    static constexpr std::array<OptionSpec, 6> kSpecs{{
        {"--from", true},
        {"--to", true},
        {"--samples", true},
        {"--spacing", true},
        {"--plot", true},
        {"--markdown"},
    }};
    CommandLine line;
    if (!ReadCommandLine(args, kSpecs, "accuracy", err, line)) return 2;
    const auto bad = [&](const std::string& message) { return BadCommandLine(err, "accuracy", message); };
    if (line.Operands.size() != 1) return bad("give one FUNC: SQRT, EXP, LN, LOG, SIN or ARCSIN");
    AccuracyRun run;
    run.Name = UpperCase(line.Operands.front());
    const auto fn = std::find_if(kFunctions.begin(), kFunctions.end(), [&](const FunctionName& f) { return f.Name == run.Name; });
    if (fn == kFunctions.end())
        return bad("no function " + Quoted(line.Operands.front()) + ": give SQRT, EXP, LN, LOG, SIN or ARCSIN");
    run.Function = fn->Op;
    const auto from = line.Value("--from");
    const auto to = line.Value("--to");
    if (!from || !to) return bad("give the range with --from A --to B");
    if (!ReadNumber(*from, run.From))
        return bad("--from takes a number a real can hold (of magnitude below 1E63), not " + Quoted(*from));
    if (!ReadNumber(*to, run.To)) return bad("--to takes a number a real can hold (of magnitude below 1E63), not " + Quoted(*to));
    if (const auto n = line.Value("--samples")) {
        int value = 0;
        // strtol needs a terminated string, which a string_view does not promise. The end pointer
        // rejects trailing characters such as 10x, and a number too large for long comes back as
        // its limit and fails the range test.
        const std::string text(*n);
        char* end = nullptr;
        const long parsed = std::strtol(text.c_str(), &end, 10);
        if (text.empty() || *end != '\0' || parsed < 2 || parsed > kMaxSamples)
            return bad("--samples takes a whole number from 2 to 100000");
        value = static_cast<int>(parsed);
        run.Samples = value;
    }
    const double a = ToDouble(run.From);
    const double b = ToDouble(run.To);
    const bool oneSign = (a > 0 && b > 0) || (a < 0 && b < 0);
    // Both quotients are tried so that the order of A and B does not matter: 1 to 100 and -200 to
    // -2 each give 100 and choose log, 1 to 50 stays linear. Testing oneSign first keeps a zero
    // out of the division.
    run.Log = oneSign && std::max(a / b, b / a) >= 100;
    if (const auto spacing = line.Value("--spacing")) {
        if (*spacing == "log") {
            // Zero has no logarithm, and a range across it cannot be spaced by one.
            if (!oneSign) return bad("--spacing log needs A and B of one sign, neither 0");
            run.Log = true;
        } else if (*spacing == "linear") {
            run.Log = false;
        } else {
            return bad("--spacing takes log or linear");
        }
    }
    const auto plot = line.Value("--plot");
    std::string quotedPlot;
    // The quoted text is thrown away; just the verdict matters here. PlotScript makes the same two
    // checks again, so they pass there.
    if (plot && !GnuplotQuoted(*plot, quotedPlot)) return bad("--plot takes a file name without line ends or control characters");
    if (plot && PlotFormatOf(*plot) == nullptr) {
        return bad("--plot draws the format its name ends in, .svg, .png or .pdf: " + Quoted(*plot) + " ends in none of them");
    }
    std::vector<AccuracySample> samples;
    for (const Real& x : SampleArguments(run)) samples.push_back({x, TrueValue(run.Function, x)});
    // When true values are unavailable, the first sample's reason stands for the run. Otherwise an
    // undefined sample is no failure and is counted as one without a value.
    if (!samples.empty() && !samples.front().Report.Defined && !TrueValuesAvailable()) {
        std::fprintf(err, "decreal accuracy: %s\n", samples.front().Report.Why.c_str());
        return 1;
    }
    Output out(outFile);
    out.Write(line.Has("--markdown") ? SummaryRow(run, samples) : Summarise(run, samples));
    int status = 0;
    std::string script;
    if (plot && PlotScript(run, samples, *plot, script)) {
        // The summary goes out before gnuplot starts, so it does not wait for the drawing and is
        // printed even when that fails.
        out.Flush();
        std::string problem = RunGnuplot(script);
        // gnuplot does not report every failed write: the picture must be there, and not empty.
        struct stat drawn {};
        if (problem.empty() && (stat(std::string(*plot).c_str(), &drawn) != 0 || drawn.st_size == 0))
            problem = "gnuplot wrote nothing";
        if (!problem.empty()) {
            std::fprintf(err, "decreal accuracy: cannot draw %s: %s\n", Quoted(*plot, 200).c_str(), problem.c_str());
            status = 1;
        }
    }
    return out.Finish(err, "accuracy", status);
}

int RunAccuracyCommand(std::span<const std::string_view> args) { return RunAccuracy(args, stdout, stderr); }

}  // namespace decreal::tool
