#pragma once
// Reading a line from a person at a terminal.

#include <signal.h>

#include <cstdint>
#include <string>

namespace decreal::tool {

enum class InputWait : std::uint8_t {
    Ready,        // a key can be read
    Interrupted,  // Ctrl-C came
    HungUp,       // the terminal is gone
};

// Ctrl-C at the terminal, caught for as long as one of these lives (one at a time): it cancels
// the line being typed instead of ending the program. It is held back except while waiting for
// a key, so that no write or read of the program is ever interrupted by it, however many come.
// A signal reaches a program only through process-wide state, so this holds the one flag the
// tool keeps there.
class InterruptCatcher {
public:
    InterruptCatcher();
    ~InterruptCatcher();
    InterruptCatcher(const InterruptCatcher&) = delete;
    InterruptCatcher& operator=(const InterruptCatcher&) = delete;

    // Whether Ctrl-C came since the last call; clears it.
    bool Take();
    // Waits until `fd` can be read, letting Ctrl-C through meanwhile.
    InputWait WaitForInput(int fd);

private:
    sigset_t before_{};
    sigset_t waiting_{};
};

enum class TerminalRead : std::uint8_t {
    Line,         // a line was entered
    Interrupted,  // Ctrl-C cancelled the line being typed
    End,          // the end of the input (Ctrl-D)
};

// The most lines the history keeps, in the session and in its file.
inline constexpr int kHistoryLength = 1000;

// Shows `prompt` and reads one line, with line editing where the build has it, keeping a
// non-blank line in the session's history.
TerminalRead ReadTerminalLine(const char* prompt, std::string& line, InterruptCatcher& interrupts);

// The history from the file at `path` into the session, and back (the last kHistoryLength
// lines); nothing for an empty path. A file that cannot be read is passed over; SaveHistory
// gives the system's reason (an errno value) when the file could not be written, else 0.
void LoadHistory(const std::string& path);
int SaveHistory(const std::string& path);

}  // namespace decreal::tool
