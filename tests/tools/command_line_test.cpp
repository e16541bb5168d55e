// The option parser every subcommand shares.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tools/decreal/command_line.hpp"

namespace decreal::tool {
namespace {

// Checks the shared option parser against two sample options, a flag and one that takes a value.
// Split runs the parser and folds the outcome, parsed or refused, into one string, so a table of
// arguments and expected strings covers both. A second test covers Quoted, which shortens and
// escapes the texts shown in error messages.
constexpr std::array<OptionSpec, 2> kSpecs{{{"--hex"}, {"--count", true}}};

// The options as NAME=VALUE and the operands, or the error.
std::string Split(std::vector<std::string_view> args) {
    CommandLine line;
    std::string error;
    std::string out;
    if (!SplitCommandLine(args, kSpecs, line, error)) return out.append("error: ").append(error);
    // A flag has an empty value and shows as "--hex=". Repeated options are listed one by one in
    // the order given, and the bar is written even when there are no operands.
    for (const auto& [name, value] : line.Options) out.append(name).append("=").append(value).append(" ");
    out += "|";
    for (const std::string_view operand : line.Operands) out.append(" ").append(operand);
    return out;
}

struct SplitCase {
    std::vector<std::string_view> Args;
    std::string Expected;
};

TEST(CommandLine, SplitsOptionsFromOperands) {
    // The cases hold only views, so this string must live as long as they do. Its error text shows
    // the name cut after 40 characters.
    const std::string longName = "--" + std::string(100000, 'y');
    const std::vector<SplitCase> cases{
        {{"1", "--hex", "2"}, "--hex= | 1 2"},  // options anywhere
        {{"--count", "3", "x"}, "--count=3 | x"},
        {{"--count=3", "--count", "4"}, "--count=3 --count=4 |"},
        {{"-1", "-", "-x"}, "| -1 - -x"},                 // one dash: an operand
        {{"--", "--hex", "--bogus"}, "| --hex --bogus"},  // -- ends the options
        {{"--hex", "--", "--"}, "--hex= | --"},
        {{"--bogus"}, "error: unknown option '--bogus'"},
        {{"--bogus=1"}, "error: unknown option '--bogus'"},
        {{"--count"}, "error: option '--count' needs a value"},
        {{"--hex=1"}, "error: option '--hex' takes no value"},
        {{"--he"}, "error: unknown option '--he'"},  // no abbreviations
        {{longName}, "error: unknown option '--yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy...'"},
    };
    for (const SplitCase& c : cases) {
        std::string shown;
        // Keeps the failure label short for the very long name.
        for (const std::string_view a : c.Args) shown += std::string(a.substr(0, 20)) + " ";
        EXPECT_EQ(Split(c.Args), c.Expected) << shown;
    }
}

TEST(CommandLine, QuotesAShortPrefixWithControlBytesShown) {
    EXPECT_EQ(Quoted("abc"), "'abc'");
    // The length of 4 carries the text past its zero byte.
    EXPECT_EQ(Quoted(std::string_view("a\0\x1F\x7F", 4)), "'a\\x00\\x1F\\x7F'");
    EXPECT_EQ(Quoted(std::string(41, 'z')), "'" + std::string(40, 'z') + "...'");
    EXPECT_EQ(Quoted("abcdef", 3), "'abc...'");
    // The literal is split before the 1 because a hex escape takes every hex digit that follows,
    // and \xFE1 would be one escape.
    EXPECT_EQ(Quoted("M\xC3\xBCller \xFF\xFE"
                     "1"),
              "'M\xC3\xBCller \\xFF\\xFE1'");                        // UTF-8 kept, other bytes shown
    // The limit counts bytes: 3 of them hold one whole two-byte character and half of the next,
    // whose lone first byte is then shown as an escape.
    EXPECT_EQ(Quoted("\xC3\xBC\xC3\xBC", 3), "'\xC3\xBC\\xC3...'");  // a character cut at the end
}

}  // namespace
}  // namespace decreal::tool
