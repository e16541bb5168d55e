// The built tool as a user meets it: failed output, bad command lines, bad input.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/tool_process.hpp"

namespace decreal::tool {
namespace {

using test::Process;
using test::RunTool;

// Runs the built decreal through RunTool, each time as a fresh process, and checks its exit status
// and the text it leaves on standard output and standard error. One constant table of command
// lines from EveryCommand drives the first three tests: with output to a full device, with output
// captured, and with an unknown option slipped in. The later tests pick their own command lines.
// Where they pin a failing status, 2 means the command line was not understood, and 1 means the
// work failed: unwritten output, a bad value, an unreadable input or a differing case.
struct ToolCase {
    // Without the program's name. An empty list starts the calculator, which reads its lines from
    // Input.
    std::vector<std::string> Args;
    std::string Input;
    std::string Command;  // as the message names it: "eval", or "" for decreal itself
};

// Names the case in failure messages: {"eval", "--hex", "SQRT(2)"} gives "decreal eval --hex
// SQRT(2)". Input is left out.
std::string Shown(const ToolCase& c) {
    std::string shown = "decreal";
    for (const std::string& a : c.Args) shown += " " + a;
    return shown;
}

// The length is passed because the bytes hold NULs: built from the literal alone, the string would
// stop after two bytes, and dump reports input that ends inside a record.
const std::string kOneRecord("\xC1\x10\0\0\0\0\0\0", 8);

// Every subcommand, and the calculator, with output to write.
const std::vector<ToolCase>& EveryCommand() {
    // Built on the first call, from inside a test, so kOneRecord is already constructed when it is
    // copied in. A line that matches under --check prints nothing, so that case needs its second,
    // differing line to have output to write.
    static const std::vector<ToolCase> cases{
        {{"eval", "1"}, "", "eval"},
        {{"eval", "--hex", "SQRT(2)"}, "", "eval"},
        {{"encode", "1"}, "", "encode"},
        {{"decode", "C110000000000000"}, "", "decode"},
        {{"call", "SQRT", "2"}, "", "call"},
        {{"call", "SQRT", "2", "--json"}, "", "call"},
        {{"batch"}, "add 1 2\n", "batch"},
        {{"batch", "--check"}, "add 1 2 -> 0 C130000000000000\nadd 1 2 -> 0 1\n", "batch"},
        {{}, "1+1\n", ""},
        {{"--hex"}, "1+1\n", ""},
        {{"--help"}, "", ""},
        {{"--version"}, "", ""},
        {{"help"}, "", "help"},
        {{"help", "eval"}, "", "help"},
        {{"eval", "--help"}, "", "eval"},
        {{"version"}, "", "version"},
        {{"functions"}, "", "functions"},
        {{"pack"}, "1\n", "pack"},
        {{"dump", "-"}, kOneRecord, "dump"},
    };
    return cases;
}

TEST(Tool, EveryCommandFailsLoudlyWhenItsOutputCannotBeWritten) {
    for (const ToolCase& c : EveryCommand()) {
        // Writes to /dev/full fail with "No space left on device", so a command that ignored the
        // failure would exit with 0 here.
        const Process p = RunTool(c.Args, c.Input, "/dev/full");
        const std::string name = c.Command.empty() ? "decreal" : "decreal " + c.Command;
        EXPECT_EQ(p.Status, 1) << Shown(c);
        // Searched for, not compared whole, since standard error can carry more: batch --check
        // also puts its tally there.
        EXPECT_NE(p.Err.find(name + ": writing output: No space left on device\n"), std::string::npos) << Shown(c) << "\n"
                                                                                                       << p.Err;
    }
}

TEST(Tool, EveryCommandSucceedsWithItsOutputWritten) {
    for (const ToolCase& c : EveryCommand()) {
        const Process p = RunTool(c.Args, c.Input);
        // The size test comes first and keeps Args[1] from being read for the calculator's empty
        // list.
        const bool differs = c.Args.size() == 2 && c.Args[1] == "--check";  // its second case differs
        EXPECT_EQ(p.Status, differs ? 1 : 0) << Shown(c) << "\n" << p.Err;
        EXPECT_FALSE(p.Out.empty()) << Shown(c);
    }
}

TEST(Tool, EveryCommandRefusesAnUnknownOptionWithStatusTwo) {
    for (const ToolCase& c : EveryCommand()) {
        // Leaves out the cases with no subcommand to put the option after, which the second loop
        // covers, and the one that asks for help. It also guarantees the Args[0] and begin() + 1
        // used below.
        if (c.Args.empty() || c.Args[0].starts_with("--") || c.Args.back() == "--help") continue;
        std::vector<std::string> args{c.Args[0], "--frob"};
        // The option lands between the subcommand and its operands: "call SQRT 2 --json" becomes
        // "call --frob SQRT 2 --json".
        args.insert(args.end(), c.Args.begin() + 1, c.Args.end());
        const Process p = RunTool(args, c.Input);
        EXPECT_EQ(p.Status, 2) << Shown(c);
        EXPECT_NE(p.Err.find("unknown option '--frob'"), std::string::npos) << Shown(c) << "\n" << p.Err;
    }
    // The first list spells out its type because the loop deduces the element type from it; the
    // bare lists after it convert. With the option ahead of "eval", the message comes from decreal
    // itself, not from the subcommand.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--frob"}, {"--frob", "eval"}}) {
        const Process p = RunTool(args, "1\n");
        EXPECT_EQ(p.Status, 2);
        EXPECT_EQ(p.Err, "decreal: unknown option '--frob' (see 'decreal --help')\n");
    }
}

TEST(Tool, AnErrorQuotesOnlyAShortPrefix) {
    // Far longer than the 300 bytes allowed for a message, so echoing the argument whole in any
    // position fails the test: as option, subcommand, number, record, function argument, code or
    // count.
    const std::string huge(100000, 'q');
    for (const std::vector<std::string>& args : {std::vector<std::string>{"encode", "--" + huge},
                                                 {"eval", "--" + huge},
                                                 {"--" + huge},
                                                 {huge},
                                                 {"encode", huge},
                                                 {"decode", huge},
                                                 {"call", "SQRT", huge},
                                                 {"call", "--code", huge},
                                                 {"help", huge},
                                                 {"dump", "--count", huge, "-"}}) {
        const Process p = RunTool(args);
        EXPECT_NE(p.Status, 0) << args[0];
        EXPECT_LT(p.Err.size(), 300u) << args[0] << ": " << p.Err.substr(0, 100);
    }
}

TEST(Tool, HelpIsAnOptionOfEveryCommand) {
    // The last list checks that --help still wins after another option.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"-h"}, {"--hex", "--help"}}) {
        const Process p = RunTool(args);
        EXPECT_EQ(p.Status, 0) << args.back();
        EXPECT_TRUE(p.Out.starts_with("decreal: the packed-decimal function library")) << args.back();
    }
    for (const char* command : {"eval", "encode", "decode", "dump", "pack", "functions", "batch", "call", "version"}) {
        // The third form puts an operand before --help: help must be given with status 0 even
        // where the operand means nothing to the command.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{command, "--help"}, {command, "-h"}, {command, "1", "--help"}}) {
            const Process p = RunTool(args);
            EXPECT_EQ(p.Status, 0) << command;
            EXPECT_TRUE(p.Out.starts_with(std::string("usage: decreal ") + command)) << command << ": " << p.Out.substr(0, 60);
        }
    }
}

TEST(Tool, HelpOfAnUnknownSubcommandPointsAtTheList) {
    // An unknown name after help counts as a bad command line, hence 2, and the message carries
    // the "decreal help" prefix.
    const Process p = RunTool({"help", "bogus"});
    EXPECT_EQ(p.Status, 2);
    EXPECT_EQ(p.Err, "decreal help: no subcommand 'bogus' (see 'decreal --help')\n");
}

TEST(Tool, DoubleDashEndsTheOptions) {
    EXPECT_EQ(RunTool({"encode", "--", "-2.5"}).Out, "3E75000000000000  -2.5\n");
    // After "--" the text reaches the number parser, so the complaint is about a number, with
    // status 1, and not about an unknown option, with status 2.
    const Process dashes = RunTool({"encode", "--", "--5"});
    EXPECT_EQ(dashes.Status, 1);
    EXPECT_NE(dashes.Err.find("'--5' is not a number"), std::string::npos) << dashes.Err;
    EXPECT_EQ(RunTool({"decode", "--", "C110000000000000"}).Out, "1\n");
    // The same text is a valid expression to eval: two minus signs applied to 5.
    EXPECT_EQ(RunTool({"eval", "--", "--5"}).Out, "5\n");
}

TEST(Tool, BatchSaysWhyItCannotReadAnInput) {
    // A directory can be opened but not read, so this failure comes at the first read; the missing
    // file below fails at opening. The two messages are worded differently for that reason.
    const Process directory = RunTool({"batch", "/"});
    EXPECT_EQ(directory.Status, 1);
    EXPECT_EQ(directory.Err, "decreal batch: reading /: Is a directory\n");
    const Process missing = RunTool({"batch", "/nonexistent/cases.vec"});
    EXPECT_EQ(missing.Status, 1);
    EXPECT_EQ(missing.Err, "decreal batch: cannot read '/nonexistent/cases.vec': No such file or directory\n");
}

TEST(Tool, BatchCheckTellsMalformedDifferingAndUncheckedLinesApart) {
    const Process p = RunTool({"batch", "--check"},
                              "-> 0 1\n"
                              "add 1 2 -> 0 C130000000000000\n"
                              "add 1 2 -> 0 C140000000000000\n"
                              "neg 1\n");
    EXPECT_EQ(p.Status, 1);
    EXPECT_EQ(p.Out,
              "<stdin>:1: -> got error: no operation before '->'\n"
              "<stdin>:3: add 1 2 -> expected 0 C140000000000000, got 0 C130000000000000\n"
              "<stdin>:4: neg 1 -> unchecked (no '-> EXPECTED'), got 0 3E90000000000000\n");
    EXPECT_EQ(p.Err, "decreal batch: 1 case(s) differ, 1 line(s) malformed, 1 unchecked\n");
    // Run alone, because the differing and malformed lines above would hide what an unchecked line
    // does to the status.
    const Process unchecked = RunTool({"batch", "--check"}, "neg 1\n");
    EXPECT_EQ(unchecked.Status, 0) << "an unchecked line is not a failure";
}

TEST(Tool, StandardInputHasOneNameEverywhere) {
    // Three bytes cannot fill an 8-byte record, so the incomplete record starts at offset 0.
    EXPECT_EQ(RunTool({"dump", "-"}, "abc").Err, "decreal dump: <stdin> ends inside a record: 3 byte(s) at offset 0\n");
    EXPECT_NE(RunTool({"pack"}, "x\n", "/dev/null").Err.find("decreal pack: <stdin>:1: "), std::string::npos);
    EXPECT_NE(RunTool({"batch", "--check"}, "add 1 2 -> 0 1\n").Out.find("<stdin>:1: "), std::string::npos);
}

}  // namespace
}  // namespace decreal::tool
