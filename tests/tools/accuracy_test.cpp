// decreal accuracy: the sampling, the summary, the table row, bad command lines, and the plot,
// the README's picture included.

#include <decreal/true_value.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/streams.hpp"
#include "tools/decreal/accuracy_command.hpp"
#include "tools/decreal/gnuplot.hpp"

namespace decreal::tool {
namespace {

using test::Ran;

// Drives the accuracy command in-process: RunWith hands it two output streams and gathers its exit
// status, normal output and error text into a Ran, which the tests compare with exact text. Tests
// that need true values use the AccuracyTest fixture, while sampling, bad command lines and
// gnuplot quoting use plain tests and run in every build. The plot tests draw into the temporary
// directory, read the file back with Slurp and check its leading bytes or, through TitleLines, its
// title.
Ran Accuracy(std::vector<std::string_view> args) {
    return test::RunWith([&](std::FILE*, std::FILE* out, std::FILE* err) { return RunAccuracy(args, out, err); }, "");
}

class AccuracyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip raised in SetUp keeps the test body from running, so the bodies can count on true
        // values being there.
        if (!TrueValuesAvailable()) GTEST_SKIP() << "built without MPFR";
    }
};

TEST_F(AccuracyTest, SummaryOfARange) {
    const Ran r = Accuracy({"sqrt", "--from", "1", "--to", "100", "--samples", "5"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    // SQRT(1) is off by 2E-13 and SQRT(100) by 2E-12. Both are 2 units of the 14th digit and 2E-13
    // relative, so these ties are reported at the first argument, 1, and only the absolute error
    // is largest at 100. The five result counts add up to the number of arguments.
    EXPECT_EQ(r.Out,
              "SQRT over 1 .. 100: 5 arguments, log-spaced\n"
              "error in units of the 14th digit: max 2 at 1, median 0.2861\n"
              "largest relative error: 2E-13 at 1\n"
              "largest absolute error: 2E-12 at 100\n"
              "results: 0 exact, 3 correctly rounded, 0 truncated, 2 neither, 0 without a value\n"
              "worst: SQRT(1) gives 1.0000000000002, true 1\n");
    // The function name is taken in either case, and the row must carry the same figures as the
    // summary above.
    const Ran row = Accuracy({"SQRT", "--from", "1", "--to", "100", "--samples", "5", "--markdown"});
    EXPECT_EQ(row.Out, "| `SQRT` | 1 .. 100 | 5 | 2 at 1 | 0.2861 | 2E-13 at 1 | 2E-12 at 100 |\n");
    // Arguments without a value are counted; where the true value is 0 only the absolute error counts.
    const Ran ln = Accuracy({"LN", "--from", "-1", "--to", "1", "--samples", "3"});
    // The three arguments are -1, 0 and 1. The first two have no logarithm, and LN(1) has the true
    // value 0, so no argument is left to give a maximum or a median and both show a dash.
    EXPECT_NE(ln.Out.find("max -, median -"), std::string::npos) << ln.Out;
    EXPECT_NE(ln.Out.find("largest absolute error: 3.028E-13 at 1\n"), std::string::npos) << ln.Out;
    EXPECT_NE(ln.Out.find("1 neither, 2 without a value"), std::string::npos) << ln.Out;
}

// Log-spaced where the range spans two decades or more of one sign, else even; the ends are the
// numbers given, every argument a stored real.
TEST(AccuracySampling, SpacingAndEnds) {
    // Log is set by hand here, so the two halves test the spacing itself: first a constant factor,
    // 10 from 1 to 10000 in four steps.
    AccuracyRun run;
    run.From = Real::FromInt(1);
    run.To = Real::FromInt(10000);
    run.Samples = 5;
    run.Log = true;
    std::vector<std::string> texts;
    for (const Real& x : SampleArguments(run)) texts.emplace_back(x.ToText().view());
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "10", "100", "1000", "10000"}));
    // The range now crosses zero, where a constant factor cannot work. The step is (1 - -1) / 4 =
    // 0.5, and the middle argument must come out as exactly 0.
    run.Log = false;
    run.From = Real::FromInt(-1);
    run.To = Real::FromInt(1);
    texts.clear();
    for (const Real& x : SampleArguments(run)) texts.emplace_back(x.ToText().view());
    EXPECT_EQ(texts, (std::vector<std::string>{"-1", "-0.5", "0", "0.5", "1"}));
}

TEST(AccuracyCommandLine, BadOnesExitTwo) {
    // Each entry breaks one rule. Sample counts of 1 and 100001 are both out of range, log spacing
    // cannot start at a negative number, and the newline in "a\nb.svg" is refused although the
    // suffix is good. In "plots.svg/x" the suffix belongs to the directory, so it does not count.
    const std::vector<std::vector<std::string_view>> cases{
        {},
        {"TAN", "--from", "1", "--to", "2"},
        {"LN", "--to", "2"},
        {"LN", "--from", "x", "--to", "2"},
        {"LN", "--from", "1", "--to", "1E70"},
        {"LN", "--from", "1", "--to", "2", "--samples", "1"},
        {"LN", "--from", "1", "--to", "2", "--samples", "100001"},
        {"LN", "--from", "1", "--to", "2", "--samples", "5x"},
        {"LN", "--from", "-1", "--to", "2", "--spacing", "log"},
        {"LN", "--from", "1", "--to", "2", "--spacing", "cubic"},
        {"LN", "--from", "1", "--to", "2", "--plot", "a\nb.svg"},
        {"LN", "--from", "1", "--to", "2", "--plot", "x.txt"},
        {"LN", "--from", "1", "--to", "2", "--plot", "plot"},
        {"LN", "--from", "1", "--to", "2", "--plot", "plots.svg/x"},
        {"LN", "SIN", "--from", "1", "--to", "2"},
    };
    for (const auto& args : cases) {
        const Ran r = Accuracy(args);
        std::string shown;
        for (const auto a : args) shown += std::string(a) + " ";
        // Status 2 marks a refused command line, as against 1 for a plot that cannot be drawn. The
        // empty output shows that nothing was computed and printed before the refusal.
        EXPECT_EQ(r.Status, 2) << shown;
        EXPECT_EQ(r.Out, "") << shown;
        EXPECT_NE(r.Err.find("decreal accuracy: "), std::string::npos) << shown;
    }
    EXPECT_EQ(Accuracy({"LN", "--from", "1", "--to", "2", "--plot", "x.txt"}).Err,
              "decreal accuracy: --plot draws the format its name ends in, .svg, .png or .pdf: 'x.txt' ends in none of "
              "them (see 'decreal help accuracy')\n");
    // 1E70 is a well-formed number but too large for a stored real, so the message has to name the
    // limit.
    const Ran beyond = Accuracy({"LN", "--from", "1", "--to", "1E70"});
    EXPECT_NE(beyond.Err.find("(of magnitude below 1E63), not '1E70'"), std::string::npos) << beyond.Err;
}

TEST(Gnuplot, QuotedTexts) {
    std::string q;
    EXPECT_TRUE(GnuplotQuoted("it's a.svg", q));
    // Inside gnuplot's single quotes a quote is written twice, so the one in "it's" becomes two.
    EXPECT_EQ(q, "'it''s a.svg'");
    EXPECT_FALSE(GnuplotQuoted("a\nb", q));
    // The length is given because a plain literal would end at the zero byte and the text would
    // pass as "a".
    EXPECT_FALSE(GnuplotQuoted(std::string_view("a\0b", 3), q));
}

// Without gnuplot on the PATH the plot fails clearly, after the summary.
TEST_F(AccuracyTest, WithoutGnuplot) {
    const char* saved = std::getenv("PATH");
    // Copied before setenv runs, since changing the environment may invalidate the pointer getenv
    // returned.
    const std::string path = saved != nullptr ? saved : "";
    setenv("PATH", "/nonexistent", 1);
    const Ran r = Accuracy({"LN", "--from", "1", "--to", "2", "--samples", "3", "--plot", "never.svg"});
    // PATH belongs to the whole process, so it is put back before the checks; the plot tests that
    // run later need it to find gnuplot.
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Out.find("LN over 1 .. 2"), std::string::npos);
    EXPECT_EQ(r.Err,
              "decreal accuracy: cannot draw 'never.svg': gnuplot is not installed (Debian: gnuplot-nox) or not on the PATH\n");
}

// Reads in binary so that PNG and PDF bytes arrive unchanged. A file that cannot be opened gives
// an empty string, which then fails the caller's comparison.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each suffix, in any case, draws its own format.
TEST_F(AccuracyTest, ThePlotsFormatFollowsItsName) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"p.svg", "<?xml"}, {"p.SVG", "<?xml"}, {"p.png", "\x89PNG"}, {"p.Png", "\x89PNG"}, {"p.pdf", "%PDF"}};
    for (const auto& [name, magic] : cases) {
        const std::string drawn = testing::TempDir() + std::string(name);
        const Ran r = Accuracy({"SQRT", "--from", "1", "--to", "2", "--samples", "20", "--plot", drawn});
        // Without gnuplot no format can be drawn, so the whole test is skipped. A gnuplot lacking
        // one terminal only passes over that format, and the others are still checked.
        if (r.Err.find("gnuplot is not installed") != std::string::npos) GTEST_SKIP() << "no gnuplot";
        if (r.Err.find("this gnuplot has no terminal") != std::string::npos) continue;
        EXPECT_EQ(r.Status, 0) << name << ": " << r.Err;
        EXPECT_TRUE(Slurp(drawn).starts_with(magic)) << name;
        std::remove(drawn.c_str());
    }
}

// The title's two lines, which carry the summary's figures.
std::vector<std::string> TitleLines(const std::string& svg) {
    std::vector<std::string> lines;
    // The outer group takes the whole text up to the next tag. The regex is a named variable
    // because the iterators keep a pointer to it.
    const std::regex text("<text>((LN against|max )[^<]*)</text>");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator(); ++it)
        lines.push_back((*it)[1]);
    return lines;
}

// The README's picture: drawn again, its summary figures are those of the image in the
// repository and of the summary the command prints.
TEST_F(AccuracyTest, TheReadmesPicture) {
    const std::string drawn = testing::TempDir() + "accuracy-ln.svg";
    // No --samples is given, so the 1000 in the title below is the command's default count.
    const Ran r = Accuracy({"LN", "--from", "1E-5", "--to", "1E5", "--plot", drawn});
    if (r.Err.find("gnuplot is not installed") != std::string::npos) GTEST_SKIP() << "no gnuplot";
    ASSERT_EQ(r.Status, 0) << r.Err;
    const std::vector<std::string> lines = TitleLines(Slurp(drawn));
    // A fatal check, because the lines are indexed next.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "LN against its true value: 1000 arguments from 1E-05 to 100000");
    // The matches point into r.Out rather than copying it, so r has to outlive them. For "max 2 at
    // 1, median 0.2861" the groups are "2 at 1" and "0.2861"; with the whole match that makes the
    // size 3, and it is 0 when nothing matches.
    const std::smatch figures = [&] {
        std::smatch m;
        std::regex_search(r.Out, m, std::regex("max ([^ ]+ at [^,]+), median ([^\n]+)\n"));
        return m;
    }();
    ASSERT_EQ(figures.size(), 3u) << r.Out;
    EXPECT_EQ(lines[1], "max " + figures[1].str() + ", median " + figures[2].str() + " units of the 14th digit");
    // Only the title lines are compared, so the two images may differ elsewhere, for instance in
    // what another gnuplot writes around the curve.
    EXPECT_EQ(TitleLines(Slurp(DECREAL_SOURCE_DIR "/docs/accuracy-ln.svg")), lines)
        << "docs/accuracy-ln.svg is not the picture the command draws: redraw it with\n"
           "  decreal accuracy LN --from 1E-5 --to 1E5 --plot docs/accuracy-ln.svg";
}

}  // namespace
}  // namespace decreal::tool
