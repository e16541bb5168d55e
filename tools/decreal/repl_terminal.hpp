#pragma once
// Reading a line from a person at a terminal.

#include <string>

namespace decreal::tool {

// Shows `prompt`, reads one line with line editing where the build has it, and keeps a
// non-blank line in the session's history. False at the end of the input (Ctrl-D).
bool ReadTerminalLine(const char* prompt, std::string& line);

}  // namespace decreal::tool
