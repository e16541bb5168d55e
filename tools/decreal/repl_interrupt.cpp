/*
 * Turns Ctrl-C into a flag: the constructor installs the handler and then blocks SIGINT,
 * WaitForInput admits it during ppoll, and Take reads and clears the flag.
 */
#include <poll.h>
#include <signal.h>

#include <cerrno>
#include <csignal>

#include "tools/decreal/repl_terminal.hpp"

namespace decreal::tool {

namespace {

volatile std::sig_atomic_t interrupted = 0;
struct sigaction previous {};

extern "C" void OnInterrupt(int) { interrupted = 1; }

}  // namespace

InterruptCatcher::InterruptCatcher() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    interrupted = 0;
    sigaction(SIGINT, &action, &previous);
    sigset_t interrupt;
    sigemptyset(&interrupt);
    sigaddset(&interrupt, SIGINT);
    sigprocmask(SIG_BLOCK, &interrupt, &before_);
    waiting_ = before_;
    sigdelset(&waiting_, SIGINT);
}

InterruptCatcher::~InterruptCatcher() {
    // The mask goes back first, so a pending SIGINT that it admits reaches OnInterrupt and not the
    // previous action, which may end the program.
    sigprocmask(SIG_SETMASK, &before_, nullptr);
    sigaction(SIGINT, &previous, nullptr);
}

bool InterruptCatcher::Take() {
    const bool caught = interrupted != 0;
    interrupted = 0;
    return caught;
}

InputWait InterruptCatcher::WaitForInput(int fd) {
    for (;;) {
        if (Take()) return InputWait::Interrupted;
        pollfd input{fd, POLLIN, 0};
        // ppoll changes the mask and waits as one step, so a Ctrl-C arriving just after Take still
        // ends the wait.
        const int ready = ppoll(&input, 1, nullptr, &waiting_);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0 || (input.revents & POLLIN) == 0 || (input.revents & (POLLHUP | POLLERR)) != 0) return InputWait::HungUp;
        return InputWait::Ready;
    }
}

}  // namespace decreal::tool
