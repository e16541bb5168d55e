#pragma once
// Drawing with gnuplot: the script written to a file of our own, and gnuplot run on it as a child
// process with a fixed argument vector (no shell), found on the PATH.

#include <string>
#include <string_view>

namespace decreal::tool {

// A text as a gnuplot string in single quotes (in which only '' stands for a quote). False for a
// text gnuplot cannot hold that way (a line end or another control byte).
bool GnuplotQuoted(std::string_view text, std::string& quoted);

// Runs gnuplot on `script`. Returns "" on success, else why not: gnuplot is not installed, could
// not be started, or failed (its own messages went to standard error).
std::string RunGnuplot(std::string_view script);

}  // namespace decreal::tool
