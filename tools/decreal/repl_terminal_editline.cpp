// Line editing and history through libedit's readline interface. The tool reads the keys itself,
// so that Ctrl-C can cancel the line being typed and is let through only while it waits for one.
// (libedit's callback interface is not used: it copies the whole line after every key, which
// makes a pasted line quadratic.)

#include <editline/readline.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "tools/decreal/repl_terminal.hpp"

namespace decreal::tool {

namespace {

// How the read of a line ended when libedit was handed the end of the input.
struct Reading {
    InterruptCatcher* Interrupts = nullptr;
    bool Interrupted = false;
    bool End = false;
};
// rl_getc_function passes no user data, so the read in progress is found through this pointer,
// set only while ReadTerminalLine runs.
Reading* reading = nullptr;

// One byte from the terminal, or -1 (noted in `reading`) for Ctrl-C or the end of the input.
int ReadByte() {
    const InputWait wait = reading->Interrupts->WaitForInput(STDIN_FILENO);
    if (wait == InputWait::Interrupted) {
        reading->Interrupted = true;
        return -1;
    }
    // A terminal that does not echo (an editor's shell window) is not edited: it keeps its
    // lines, and a Ctrl-D at the start of one is readable with nothing to read, which libedit
    // would pass over without a word.
    int waitingBytes = 0;
    if (wait == InputWait::Ready && ioctl(STDIN_FILENO, FIONREAD, &waitingBytes) == 0 && waitingBytes > 0) {
        unsigned char c = 0;
        ssize_t got = 0;
        do {
            got = read(STDIN_FILENO, &c, 1);
        } while (got < 0 && errno == EINTR);
        if (got == 1) return c;
    }
    reading->End = true;
    return -1;
}

// One character for libedit, which takes what this gives as a wide character: the bytes of one
// character in the user's locale, decoded. A byte that starts no character is dropped, as
// libedit's own reading drops it. -1 (the end, to libedit) for Ctrl-C or the end of the input.
extern "C" int ReadKey(std::FILE* /*stream*/) {
    if (reading == nullptr) return -1;
    constexpr std::size_t kIncomplete = static_cast<std::size_t>(-2);
    constexpr std::size_t kInvalid = static_cast<std::size_t>(-1);
    std::mbstate_t state{};
    bool started = false;
    for (;;) {
        const int b = ReadByte();
        if (b < 0) return -1;
        const char c = static_cast<char>(b);
        wchar_t wide = 0;
        std::size_t used = std::mbrtowc(&wide, &c, 1, &state);
        if (used == kInvalid && started) {  // a sequence cut short: this byte may start the next
            state = std::mbstate_t{};
            used = std::mbrtowc(&wide, &c, 1, &state);
        }
        if (used == kInvalid) {
            state = std::mbstate_t{};
            started = false;
            continue;
        }
        started = used == kIncomplete;
        if (!started) return static_cast<int>(wide);
    }
}

// Before any other call into libedit: the first one sets it up with these.
void Configure() {
    rl_catch_signals = 0;       // Ctrl-C is the tool's own: libedit would re-raise it to the whole group
    rl_inhibit_completion = 1;  // a tab is a blank: file names have no place in an expression
    rl_getc_function = ReadKey;
    stifle_history(kHistoryLength);
}

}  // namespace

TerminalRead ReadTerminalLine(const char* prompt, std::string& line, InterruptCatcher& interrupts) {
    Configure();
    Reading state;
    state.Interrupts = &interrupts;
    reading = &state;
    // The terminal leaves line mode before the prompt shows, not at the first key: a key typed
    // in between would otherwise be read in line mode, where a Ctrl-D is lost.
    rl_prep_terminal(1);
    char* text = readline(prompt);
    rl_deprep_terminal();
    reading = nullptr;
    if (state.Interrupted) {
        std::free(text);
        std::fputs("\n", stdout);
        std::fflush(stdout);
        return TerminalRead::Interrupted;
    }
    if (text == nullptr || state.End) {
        std::free(text);
        return TerminalRead::End;
    }
    line = text;
    std::free(text);
    if (line.find_first_not_of(" \t") != std::string::npos) add_history(line.c_str());
    return TerminalRead::Line;
}

void LoadHistory(const std::string& path) {
    Configure();
    if (!path.empty()) read_history(path.c_str());
}

int SaveHistory(const std::string& path) {
    if (path.empty()) return 0;
    errno = 0;
    const int error = write_history(path.c_str());
    return error == 0 ? 0 : error > 0 ? error : errno != 0 ? errno : EIO;
}

}  // namespace decreal::tool
