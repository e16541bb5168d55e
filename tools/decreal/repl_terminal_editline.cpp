// Line editing and history through libedit's readline interface, in its callback form: the
// tool waits for input itself, so that Ctrl-C can cancel the line being typed.

#include <editline/readline.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tools/decreal/repl_terminal.hpp"

namespace decreal::tool {

namespace {

// What the line callback hands over. The callback interface passes no user data, so the read in
// progress is found through this pointer, set only while ReadTerminalLine runs.
struct Pending {
    bool Done = false;
    bool End = false;
    std::string Line;
};
Pending* pending = nullptr;

// libedit (3.1-20221030) ends each key's work by writing a zero at rl_line_buffer[rl_end], but
// rl_line_buffer keeps pointing at its first 1024-byte copy of the line, freed once the line
// outgrows it. So rl_line_buffer points here instead, at room for more than one key can make
// of the longest line so far: a history entry or a yank brings at most that much, a key a
// character. Process-wide as rl_line_buffer itself is; only the zero is ever written to it.
struct LineBufferRoom {
    std::vector<char> Room;
    std::size_t Longest = 0;

    void Ensure() {
        if (rl_end > 0) Longest = std::max(Longest, static_cast<std::size_t>(rl_end));
        const std::size_t needed = 2 * Longest + 4096;
        if (Room.size() < needed) Room.assign(2 * needed, '\0');
        rl_line_buffer = Room.data();
    }
};
LineBufferRoom room;

extern "C" void OnLine(char* text) {
    if (pending == nullptr) {
        std::free(text);
        return;
    }
    pending->Done = true;
    pending->End = text == nullptr;
    if (text != nullptr) pending->Line = text;
    std::free(text);
}

}  // namespace

TerminalRead ReadTerminalLine(const char* prompt, std::string& line, InterruptCatcher& interrupts) {
    rl_catch_signals = 0;  // Ctrl-C is the tool's own: libedit would re-raise it to the whole group
    rl_inhibit_completion = 1;  // a tab is a blank: file names have no place in an expression
    stifle_history(1000);
    Pending read;
    pending = &read;
    // Ctrl-C is let through only while waiting for a key, so that it never lands between a key
    // being read and the line being cancelled.
    sigset_t interrupt;
    sigset_t before;
    sigemptyset(&interrupt);
    sigaddset(&interrupt, SIGINT);
    sigprocmask(SIG_BLOCK, &interrupt, &before);
    sigset_t waiting = before;
    sigdelset(&waiting, SIGINT);
    rl_callback_handler_install(prompt, OnLine);
    TerminalRead result = TerminalRead::End;
    while (!read.Done) {
        if (interrupts.Take()) {
            result = TerminalRead::Interrupted;
            break;
        }
        pollfd input{STDIN_FILENO, POLLIN, 0};
        const int ready = ppoll(&input, 1, nullptr, &waiting);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0 || (input.revents & POLLIN) == 0 || (input.revents & (POLLHUP | POLLERR)) != 0) break;  // hung up
        // A terminal that does not echo (an editor's shell window) is not edited: it keeps its
        // lines, and a Ctrl-D at the start of one is readable with nothing to read, which
        // libedit would pass over without a word.
        int waiting_bytes = 0;
        if (ioctl(STDIN_FILENO, FIONREAD, &waiting_bytes) == 0 && waiting_bytes == 0) break;
        room.Ensure();
        rl_callback_read_char();
    }
    room.Ensure();
    rl_callback_handler_remove();
    sigprocmask(SIG_SETMASK, &before, nullptr);
    pending = nullptr;
    if (result == TerminalRead::Interrupted) {
        std::fputs("\n", stdout);
        std::fflush(stdout);
        return result;
    }
    if (!read.Done || read.End) return TerminalRead::End;
    line = std::move(read.Line);
    if (line.find_first_not_of(" \t") != std::string::npos) add_history(line.c_str());
    return TerminalRead::Line;
}

}  // namespace decreal::tool
