/*
 * Runs the built tool with its three standard streams on temporary files rather than pipes, so
 * neither side can block on a full pipe while the parent waits. RunTool writes the input file
 * first, then forks; the child opens the files by path, redirects its streams and executes the
 * tool. The parent reads the output files back only after WaitFor has collected the child, so it
 * sees everything the child wrote.
 */
#include "tests/tools/tool_process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace decreal::tool::test {

namespace {

// A temporary file, removed when done; `content` written at its start.
class TempFile {
public:
    explicit TempFile(std::string_view content = {}) {
        fd_ = mkstemp(path_.data());
        if (fd_ >= 0 && !content.empty() && write(fd_, content.data(), content.size()) < 0) path_[0] = '\0';
    }
    ~TempFile() {
        if (fd_ >= 0) close(fd_);
        unlink(path_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const char* Path() const { return path_.c_str(); }
    std::string Text() const {
        std::string text;
        if (std::FILE* f = std::fopen(path_.c_str(), "rb")) {
            char chunk[4096];
            for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) text.append(chunk, n);
            std::fclose(f);
        }
        return text;
    }

private:
    // mkstemp replaces the X's in place: this is a template before the constructor's body and the
    // real path afterwards.
    std::string path_ = "/tmp/decreal_tool_test_XXXXXX";
    int fd_ = -1;
};

int WaitFor(pid_t child) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) break;
        if (done < 0) return -1;
        // The loop goes on after the kill, so the next waitpid still collects the child; the
        // result is then 128 + 9 = 137.
        if (std::chrono::steady_clock::now() > deadline) kill(child, SIGKILL);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

const char* ToolPath() { return DECREAL_TOOL_PATH; }

Process RunTool(const std::vector<std::string>& args, std::string_view input, const char* outputPath) {
    TempFile in(input);
    TempFile out;
    TempFile err;
    // The pointers refer to the strings in `args`, which outlive the call, and execv needs the
    // closing null.
    std::vector<char*> argv{const_cast<char*>(ToolPath())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const char* outPath = outputPath != nullptr ? outputPath : out.Path();
    const pid_t child = fork();
    if (child == 0) {
        const int i = open(in.Path(), O_RDONLY);
        // Without O_CREAT the output path must already exist, as the temporary file and a device
        // do.
        const int o = open(outPath, O_WRONLY | O_TRUNC);
        const int e = open(err.Path(), O_WRONLY | O_TRUNC);
        // _exit, not exit: the child must not flush stdio buffers or run exit handlers copied from
        // the test process.
        if (i < 0 || o < 0 || e < 0 || dup2(i, 0) < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0) _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    Process p;
    if (child < 0) return p;
    p.Status = WaitFor(child);
    p.Out = outputPath != nullptr ? std::string() : out.Text();
    p.Err = err.Text();
    return p;
}

}  // namespace decreal::tool::test
