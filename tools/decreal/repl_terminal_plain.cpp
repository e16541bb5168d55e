// A build without libedit: the prompt, then the line as the terminal delivers it.

#include <array>
#include <cstdio>

#include "tools/decreal/repl_terminal.hpp"

namespace decreal::tool {

TerminalRead ReadTerminalLine(const char* prompt, std::string& line, InterruptCatcher& interrupts) {
    std::fputs(prompt, stdout);
    std::fflush(stdout);
    line.clear();
    std::array<char, 4096> chunk{};
    for (;;) {
        // A line longer than 4095 bytes comes in several pieces, joined until one ends in a
        // newline.
        if (std::fgets(chunk.data(), static_cast<int>(chunk.size()), stdin) == nullptr) {
            if (interrupts.Take()) {
                // The interrupted read leaves the error flag set on stdin, so it is cleared before
                // the next prompt.
                std::clearerr(stdin);
                std::fputs("\n", stdout);
                return TerminalRead::Interrupted;
            }
            // Text cut off by the end of input still counts as a line.
            return line.empty() ? TerminalRead::End : TerminalRead::Line;
        }
        line += chunk.data();
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            return TerminalRead::Line;
        }
    }
}

}  // namespace decreal::tool
