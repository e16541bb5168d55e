#pragma once
// The tool's subcommands and their help.

#include <span>
#include <string_view>

namespace decreal::tool {

struct Command {
    std::string_view Name;
    std::string_view Summary;  // one line for `decreal --help`
    std::string_view Help;     // the full text for `decreal help NAME`
    int (*Run)(std::span<const std::string_view> args);
};

std::span<const Command> Commands();

// Dispatches a whole command line (without the program name); returns the exit status.
int RunCommandLine(std::span<const std::string_view> args);

}  // namespace decreal::tool
