// Line editing and history through libedit's readline interface.

#include <editline/readline.h>

#include <cstdlib>
#include <memory>

#include "tools/decreal/repl_terminal.hpp"

namespace decreal::tool {

bool ReadTerminalLine(const char* prompt, std::string& line) {
    const std::unique_ptr<char, decltype(&std::free)> read(readline(prompt), &std::free);
    if (!read) return false;
    line = read.get();
    if (line.find_first_not_of(" \t") != std::string::npos) add_history(read.get());
    return true;
}

}  // namespace decreal::tool
