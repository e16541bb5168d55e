#pragma once
// Reading a line from a person at a terminal.

#include <cstdint>
#include <string>

namespace decreal::tool {

// Ctrl-C at the terminal, caught for as long as one of these lives (one at a time): it cancels
// the line being typed instead of ending the program. A signal reaches a program only through
// process-wide state, so this holds the one flag the tool keeps there.
class InterruptCatcher {
public:
    InterruptCatcher();
    ~InterruptCatcher();
    InterruptCatcher(const InterruptCatcher&) = delete;
    InterruptCatcher& operator=(const InterruptCatcher&) = delete;

    // Whether Ctrl-C came since the last call; clears it.
    bool Take();
};

enum class TerminalRead : std::uint8_t {
    Line,         // a line was entered
    Interrupted,  // Ctrl-C cancelled the line being typed
    End,          // the end of the input (Ctrl-D)
};

// Shows `prompt` and reads one line, with line editing where the build has it, keeping a
// non-blank line in the session's history.
TerminalRead ReadTerminalLine(const char* prompt, std::string& line, InterruptCatcher& interrupts);

}  // namespace decreal::tool
