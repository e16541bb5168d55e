#pragma once
// `decreal` without a subcommand: one expression a line from standard input, one result a line.

#include <cstdio>
#include <span>
#include <string_view>

namespace decreal::tool {

// Reads expressions from `in` until its end: blank lines and lines starting with # are skipped,
// every other line prints its result on `out` or what failed on `err` (with its line number),
// and the run goes on. Takes the options of `decreal eval` (--direct, --hex). Returns 0 when
// every line gave a result, 1 when one failed or the input could not be read, 2 for a bad
// command line.
int RunLines(std::span<const std::string_view> args, std::FILE* in, std::FILE* out, std::FILE* err);

// The same on standard input; on a terminal with a prompt, line editing and history.
int RunReplCommand(std::span<const std::string_view> args);

}  // namespace decreal::tool
