#pragma once
// `decreal batch`: runs vector lines from files or standard input.

#include <cstdio>
#include <span>
#include <string_view>

namespace decreal::tool {

// Returns the process exit status: 0 when every line ran (and, with --check, matched), 1 when a
// line was malformed, differed or a file could not be read, 2 for a bad command line.
// The same with "-" (or no file) reading `in`, the results on `out` and the messages on `err`.
int RunBatch(std::span<const std::string_view> args, std::FILE* in, std::FILE* out, std::FILE* err);
int RunBatchCommand(std::span<const std::string_view> args);

}  // namespace decreal::tool
