// The tool driven as a coprocess over two pipes, one line at a time: each answer must arrive
// before the next line is written, as a host, an emulator or a script waits for it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/tools/tool_process.hpp"

namespace decreal::tool {
namespace {

// Starts the real tool as a child process with its standard input and output on pipes, then talks
// to it a line at a time. Write sends text as it is, and Answer returns the next whole output
// line, or gives up after a time limit so that an answer held back in a buffer fails the test
// instead of hanging it. The table cases run such exchanges for the calculator and the batch mode,
// and a last test sends a line in two parts. The destructor ends the child however the test
// finished.
class Coprocess {
public:
    explicit Coprocess(const std::vector<std::string>& args) {
        int toChild[2] = {-1, -1};
        int fromChild[2] = {-1, -1};
        // Returning here leaves child_ at -1, which Started reports as a failure.
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
        std::vector<char*> argv{const_cast<char*>(test::ToolPath())};
        // The pointers refer to the caller's strings, which stay alive through the constructor.
        // The cast is needed because execv takes pointers to non-const characters, and the list
        // has to end in a null pointer.
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        child_ = fork();
        if (child_ == 0) {
            const int null = open("/dev/null", O_WRONLY);
            // Errors go to /dev/null, so failing lines leave nothing for Answer to read.
            if (dup2(toChild[0], 0) < 0 || dup2(fromChild[1], 1) < 0 || dup2(null, 2) < 0) _exit(127);
            // The originals are closed once duplicated. If the child kept the write end of its own
            // input, it could never see that input end.
            for (const int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(fd);
            execv(argv[0], argv.data());
            // Reached only when execv fails. _exit skips the exit handlers and stream buffers
            // copied from the test process, which exit would run and flush a second time.
            _exit(127);
        }
        // The parent drops the child's ends. While it held the write end of the output pipe, a
        // read would wait instead of reporting the end after the tool exits.
        close(toChild[0]);
        close(fromChild[1]);
        in_ = toChild[1];
        out_ = fromChild[0];
    }
    ~Coprocess() {
        if (in_ >= 0) close(in_);
        if (out_ >= 0) close(out_);
        if (child_ > 0) {
            // Killing first means the wait cannot block on a tool that is still busy, and waitpid
            // then removes the zombie.
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
    }
    Coprocess(const Coprocess&) = delete;
    Coprocess& operator=(const Coprocess&) = delete;

    // Tells that the pipes and the fork worked. A failed execv shows only later, when no answer
    // comes.
    bool Started() const { return child_ > 0 && in_ >= 0 && out_ >= 0; }
    bool Write(std::string_view text) { return write(in_, text.data(), text.size()) == static_cast<ssize_t>(text.size()); }

    // The next line of the answers, or "(no answer)" when none comes within 10 s.
    std::string Answer() {
        // One deadline for the whole answer, so output trickling in without a newline cannot
        // extend the wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            // Looks at the kept text before reading, since one read can bring several lines or
            // part of one; what follows the newline stays for the next call.
            if (const std::size_t nl = seen_.find('\n'); nl != std::string::npos) {
                std::string line = seen_.substr(0, nl);
                seen_.erase(0, nl + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd fd{out_, POLLIN, 0};
            if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0) return "(no answer)";
            char chunk[4096];
            const ssize_t n = read(out_, chunk, sizeof chunk);
            // Zero is the end of the output, as when the tool has exited.
            if (n <= 0) return "(no answer)";
            seen_.append(chunk, static_cast<std::size_t>(n));
        }
    }

private:
    pid_t child_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string seen_;
};

// One write and the answer expected for it. Line carries its own newlines and may hold more than
// one input line.
struct Exchange {
    std::string Line;
    std::string Answer;  // empty for a line that answers nothing on standard output
};

struct CoprocessCase {
    const char* Name;
    std::vector<std::string> Args;
    std::vector<Exchange> Exchanges;
};

// Found by GoogleTest through the argument's namespace, so that a failing case is shown by its
// name.
void PrintTo(const CoprocessCase& c, std::ostream* os) { *os << c.Name; }

class AnswersOnAPipe : public testing::TestWithParam<CoprocessCase> {};

// In the batch cases C110000000000000 is 1 and C120000000000000 is 2, so the sum is 3 and the
// quotient 0.5, stored as C050000000000000. The calculator must still know x after the failing
// 1/0.
INSTANTIATE_TEST_SUITE_P(Tool, AnswersOnAPipe,
                         testing::Values(CoprocessCase{"calculator",
                                                       {},
                                                       {{"1+2\n", "3"},
                                                        {"x = SQRT(2)\n", ""},
                                                        {"# a comment, then a failing line\n1/0\n", ""},
                                                        {"x\n", "1.4142135623731"}}},
                                         CoprocessCase{"batch",
                                                       {"batch"},
                                                       {{"add C110000000000000 C120000000000000\n", "0 C130000000000000"},
                                                        {"length: 4\n", ""},
                                                        {"div C110000000000000 C120000000000000\n", "0 C050000000000000"}}}),
                         [](const testing::TestParamInfo<CoprocessCase>& info) { return info.param.Name; });

TEST_P(AnswersOnAPipe, EachAnswerComesBeforeTheNextLine) {
    Coprocess tool(GetParam().Args);
    ASSERT_TRUE(tool.Started());
    for (const Exchange& e : GetParam().Exchanges) {
        ASSERT_TRUE(tool.Write(e.Line));
        // Nothing is read for a silent line, but an unexpected answer to it would still be caught:
        // the next Answer would return it in place of the expected one.
        if (!e.Answer.empty()) {
            EXPECT_EQ(tool.Answer(), e.Answer) << e.Line;
        }
    }
}

// The answer to a whole line goes out even while the next line is only partly written.
TEST(Tool, AnAnswerDoesNotWaitForTheRestOfTheNextLine) {
    Coprocess tool({"batch"});
    ASSERT_TRUE(tool.Started());
    // The tail "add C1" leaves the tool with an unfinished line, so the first answer must be sent
    // before it waits for more input.
    ASSERT_TRUE(tool.Write("add C110000000000000 C110000000000000\nadd C1"));
    EXPECT_EQ(tool.Answer(), "0 C120000000000000");
    // Completes the operand to C110000000000000, so the joined line adds 1 and 2.
    ASSERT_TRUE(tool.Write("10000000000000 C120000000000000\n"));
    EXPECT_EQ(tool.Answer(), "0 C130000000000000");
}

}  // namespace
}  // namespace decreal::tool
