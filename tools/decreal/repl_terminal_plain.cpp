// A build without libedit: the prompt, then the line as the terminal delivers it, a byte at a
// time so that nothing is held back from one line to the next.

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "tools/decreal/repl_terminal.hpp"

namespace decreal::tool {

TerminalRead ReadTerminalLine(const char* prompt, std::string& line, InterruptCatcher& interrupts) {
    std::fputs(prompt, stdout);
    std::fflush(stdout);
    line.clear();
    for (;;) {
        const InputWait wait = interrupts.WaitForInput(STDIN_FILENO);
        if (wait == InputWait::Interrupted) {
            std::fputs("\n", stdout);
            return TerminalRead::Interrupted;
        }
        char c = 0;
        ssize_t got = 0;
        if (wait == InputWait::Ready) {
            do {
                got = read(STDIN_FILENO, &c, 1);
            } while (got < 0 && errno == EINTR);
        }
        if (got <= 0) return line.empty() ? TerminalRead::End : TerminalRead::Line;
        if (c == '\n') return TerminalRead::Line;
        line += c;
    }
}

}  // namespace decreal::tool

namespace decreal::tool {

// Without line editing there is no history to keep.
void LoadHistory(const std::string& /*path*/) {}
int SaveHistory(const std::string& /*path*/) { return 0; }

}  // namespace decreal::tool
