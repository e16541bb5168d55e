#include <signal.h>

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
    action.sa_flags = 0;  // no SA_RESTART: a read or a wait in progress returns, and the line is cancelled
    interrupted = 0;
    sigaction(SIGINT, &action, &previous);
}

InterruptCatcher::~InterruptCatcher() { sigaction(SIGINT, &previous, nullptr); }

bool InterruptCatcher::Take() {
    const bool caught = interrupted != 0;
    interrupted = 0;
    return caught;
}

}  // namespace decreal::tool
