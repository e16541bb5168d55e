#pragma once
// The one option parser of every subcommand, and how its messages quote what they were given.

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace decreal::tool {

struct OptionSpec {
    std::string_view Name;  // with its dashes: "--count"
    bool TakesValue = false;
};

struct CommandLine {
    std::vector<std::pair<std::string_view, std::string_view>> Options;  // name and value, in order
    std::vector<std::string_view> Operands;

    bool Has(std::string_view name) const;
    // The value given last for `name`.
    std::optional<std::string_view> Value(std::string_view name) const;
};

// Splits `args` into options and operands. An argument starting with "--" is an option wherever
// it stands until a lone "--", which ends the options; one that takes a value has it in the next
// argument or after '=' (--count=3). Every other argument, "-" and negative numbers included, is
// an operand. False for an unknown option, a value missing or given to an option without one,
// with the message in `error` ("unknown option '--x'").
bool SplitCommandLine(std::span<const std::string_view> args, std::span<const OptionSpec> specs, CommandLine& line,
                      std::string& error);

// SplitCommandLine for `decreal COMMAND`, with a bad command line reported on `err`.
bool ReadCommandLine(std::span<const std::string_view> args, std::span<const OptionSpec> specs, std::string_view command,
                     std::FILE* err, CommandLine& line);

// Prints "decreal COMMAND: MESSAGE (see 'decreal help COMMAND')" on `err` ("decreal: MESSAGE
// (see 'decreal --help')" for an empty command, and the overview for `help` too) and returns 2,
// the status of a bad command line.
int BadCommandLine(std::FILE* err, std::string_view command, std::string_view message);

// `text` in single quotes for a message: cut after `shown` bytes ("...'"), control bytes as \xHH.
std::string Quoted(std::string_view text, std::size_t shown = 40);

}  // namespace decreal::tool
