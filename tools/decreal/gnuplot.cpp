/*
 * Runs gnuplot on a script held in a temporary file and reports the outcome as a message, empty on
 * success. The ScriptFile in RunGnuplot lives until the function returns, so the file is there
 * while the child reads it and goes on every return path. GnuplotQuoted is a separate helper for
 * putting text into such a script.
 */
#include "tools/decreal/gnuplot.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace decreal::tool {

namespace {

// A file of our own in the temporary directory, removed when it goes.
class ScriptFile {
public:
    ScriptFile() {
        const char* dir = std::getenv("TMPDIR");
        path_ = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/decreal-plot-XXXXXX";
        // mkstemp overwrites the X's in place, so path_ then holds the real name. A failure leaves
        // fd_ at -1, which Write reports and the destructor skips.
        fd_ = mkstemp(path_.data());
    }
    ~ScriptFile() {
        if (fd_ >= 0) {
            close(fd_);
            unlink(path_.c_str());
        }
    }
    ScriptFile(const ScriptFile&) = delete;
    ScriptFile& operator=(const ScriptFile&) = delete;

    bool Write(std::string_view text) {
        if (fd_ < 0) return false;
        // write may take only part of the text, so the loop drops what was taken and goes on; an
        // interrupted call is repeated.
        while (!text.empty()) {
            const ssize_t n = write(fd_, text.data(), text.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            text.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    int fd_ = -1;
};

}  // namespace

bool GnuplotQuoted(std::string_view text, std::string& quoted) {
    quoted.assign(1, '\'');
    for (const char c : text) {
        // The cast keeps bytes from 0x80 up, negative in a signed char, from counting as control
        // bytes. On false, `quoted` holds an unfinished string.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
        quoted += c;
        // Doubling the quote turns it's into 'it''s'.
        if (c == '\'') quoted += '\'';
    }
    quoted += '\'';
    return true;
}

std::string RunGnuplot(std::string_view script) {
    ScriptFile file;
    if (!file.Write(script)) return std::string("cannot write the plot's script to a temporary file: ") + std::strerror(errno);
    std::string program = "gnuplot";
    std::string path = file.Path();
    char* argv[] = {program.data(), path.data(), nullptr};
    pid_t child = 0;
    const int started = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (started == ENOENT) return "gnuplot is not installed (Debian: gnuplot-nox) or not on the PATH";
    // posix_spawnp returns the error number instead of setting errno.
    if (started != 0) return std::string("cannot start gnuplot: ") + std::strerror(started);
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so only other errors end it.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return std::string("cannot wait for gnuplot: ") + std::strerror(errno);
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
    if (WIFEXITED(status)) return "gnuplot failed (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
    return "gnuplot was ended by signal " + std::to_string(WTERMSIG(status));
}

}  // namespace decreal::tool
