// A build without libedit: the prompt, then the line as the terminal delivers it.

#include <array>
#include <cstdio>

#include "tools/decreal/repl_terminal.hpp"

namespace decreal::tool {

bool ReadTerminalLine(const char* prompt, std::string& line) {
    std::fputs(prompt, stdout);
    std::fflush(stdout);
    line.clear();
    std::array<char, 4096> chunk{};
    while (std::fgets(chunk.data(), static_cast<int>(chunk.size()), stdin) != nullptr) {
        line += chunk.data();
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            return true;
        }
    }
    return !line.empty();
}

}  // namespace decreal::tool
