// The calculator at a real terminal: a pseudo-terminal drives it as a person would, keys and all.

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/tools/case_label.hpp"
#include "tests/tools/tool_process.hpp"

namespace decreal::tool {
namespace {

using Clock = std::chrono::steady_clock;

// decreal without a subcommand on a pseudo-terminal, in a UTF-8 locale unless another is given,
// in the test's directory or the one given, its standard output the terminal or a file. Keys
// are typed at the prompt, as a person types them: between lines the terminal is not in line
// editing, and a Ctrl-D typed before the prompt is not taken as the end.
class Terminal {
public:
    explicit Terminal(const char* locale = "C.UTF-8", const char* directory = nullptr, const char* output = nullptr,
                      bool echo = true) {
        child_ = forkpty(&master_, nullptr, nullptr, nullptr);
        if (child_ == 0) {
            termios modes{};
            if (!echo && tcgetattr(STDIN_FILENO, &modes) == 0) {
                modes.c_lflag &= ~tcflag_t{ECHO};
                if (tcsetattr(STDIN_FILENO, TCSANOW, &modes) != 0) _exit(127);
            }
            if (directory != nullptr && chdir(directory) != 0) _exit(127);
            if (output != nullptr && std::freopen(output, "w", stdout) == nullptr) _exit(127);
            setenv("LC_ALL", locale, 1);
            setenv("TERM", "xterm", 1);
            execl(test::ToolPath(), test::ToolPath(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Terminal() {
        if (child_ > 0 && !exited_) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    bool Started() const { return child_ > 0 && master_ >= 0; }
    void Type(std::string_view keys) { ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size())); }

    // Reads the screen until `text` appears after what earlier waits found; false after 20 s.
    bool WaitFor(std::string_view text) {
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        for (;;) {
            const std::size_t at = seen_.find(text, mark_);
            if (at != std::string::npos) {
                mark_ = at + text.size();
                return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            pollfd fd{master_, POLLIN, 0};
            if (left <= 0 || poll(&fd, 1, static_cast<int>(left)) <= 0) return false;
            char chunk[4096];
            const ssize_t n = read(master_, chunk, sizeof chunk);
            if (n <= 0) return false;
            seen_.append(chunk, static_cast<std::size_t>(n));
        }
    }
    // The exit status, once the program has ended (-1 if it does not within 20 s).
    int Status() {
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        int status = 0;
        while (waitpid(child_, &status, WNOHANG) == 0) {
            if (Clock::now() > deadline) return -1;
            char chunk[4096];
            pollfd fd{master_, POLLIN, 0};
            if (poll(&fd, 1, 10) > 0 && read(master_, chunk, sizeof chunk) > 0) continue;
        }
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    const std::string& Seen() const { return seen_; }
    // The end of the screen, for a message after long output.
    std::string Tail() const { return seen_.substr(seen_.size() - std::min<std::size_t>(seen_.size(), 300)); }

private:
    int master_ = -1;
    pid_t child_ = -1;
    bool exited_ = false;
    std::string seen_;
    std::size_t mark_ = 0;
};

TEST(Terminal, CtrlCCancelsTheLineAndTheSessionGoesOn) {
    Terminal t;
    ASSERT_TRUE(t.Started());
    ASSERT_TRUE(t.WaitFor("'help'")) << t.Seen();
    ASSERT_TRUE(t.WaitFor("'quit'")) << t.Seen();
    ASSERT_TRUE(t.WaitFor("decreal> ")) << t.Seen();
    t.Type("1+2*");
    ASSERT_TRUE(t.WaitFor("1+2*")) << t.Seen();
    t.Type("\x03");  // Ctrl-C
    ASSERT_TRUE(t.WaitFor("decreal> ")) << t.Seen();
    t.Type("2*3\r");
    EXPECT_TRUE(t.WaitFor("\n6\r\n")) << t.Seen() << "\nthe cancelled text must not stay in the line";
    ASSERT_TRUE(t.WaitFor("decreal> ")) << t.Seen();
    for (int k = 0; k < 2; ++k) {  // on an empty line, twice
        t.Type("\x03");
        ASSERT_TRUE(t.WaitFor("decreal> ")) << t.Seen();
    }
    t.Type("7 % 4 # the remainder\r");
    EXPECT_TRUE(t.WaitFor("\n3\r\n")) << t.Seen();
    ASSERT_TRUE(t.WaitFor("decreal> ")) << t.Seen();
    t.Type("quit\r");
    EXPECT_EQ(t.Status(), 0) << t.Seen();
}

class NonAscii : public testing::TestWithParam<const char*> {};

// In the C locale too, where line editing would drop each byte above 127.
INSTANTIATE_TEST_SUITE_P(Terminal, NonAscii, testing::Values("C.UTF-8", "C", "POSIX"),
                         [](const testing::TestParamInfo<const char*>& info) { return test::CaseLabel(info.index, info.param); });

TEST_P(NonAscii, TextArrivesAsItsBytesInTheUsersLocale) {
    Terminal t(GetParam());
    ASSERT_TRUE(t.Started());
    ASSERT_TRUE(t.WaitFor("decreal> ")) << t.Seen();
    t.Type("ASC(\"\xC3\xA9\")\r");  // é in UTF-8: its first byte is 195
    EXPECT_TRUE(t.WaitFor("\n195\r\n")) << t.Seen();
    ASSERT_TRUE(t.WaitFor("decreal> ")) << t.Seen();
    t.Type("ARGWORD(\"\xC3\xA9\xE2\x82\xAC\")\r");  // é€: two characters, five bytes
    EXPECT_TRUE(t.WaitFor("\n5\r\n")) << t.Seen();
    ASSERT_TRUE(t.WaitFor("decreal> ")) << t.Seen();
    t.Type("\x04");  // Ctrl-D
    EXPECT_EQ(t.Status(), 0) << t.Seen();
}

// Lines longer than the line editor's first buffer (1024 bytes), typed or pasted; then recalled
// from the history and grown further, which needs more than either line alone.
TEST(Terminal, LongLinesAreReadWhole) {
    Terminal t;
    ASSERT_TRUE(t.Started());
    ASSERT_TRUE(t.WaitFor("decreal> ")) << t.Seen();
    std::string sum;
    for (int k = 0; k < 1500; ++k) sum += "1+";
    t.Type(sum + "1\r");
    EXPECT_TRUE(t.WaitFor("\n1501\r\n")) << t.Tail();
    ASSERT_TRUE(t.WaitFor("decreal> ")) << t.Tail();
    t.Type("\x1b[A");  // the line again, from the history
    t.Type("+" + sum + "1\r");
    EXPECT_TRUE(t.WaitFor("\n3002\r\n")) << t.Tail();
    ASSERT_TRUE(t.WaitFor("decreal> ")) << t.Tail();
    t.Type("2*3\r");
    EXPECT_TRUE(t.WaitFor("\n6\r\n")) << t.Tail();
    ASSERT_TRUE(t.WaitFor("decreal> ")) << t.Tail();
    t.Type("\x04");
    EXPECT_EQ(t.Status(), 0);
}

// A tab, typed or pasted from a spreadsheet, is a blank: it completes no file name into the
// expression (here 1 would become the file 10).
TEST(Terminal, ATabIsABlankNotAFileName) {
    char directory[] = "/tmp/decreal_terminal_XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    const std::string file = std::string(directory) + "/10";
    std::fclose(std::fopen(file.c_str(), "w"));
    {
        Terminal t("C.UTF-8", directory);
        ASSERT_TRUE(t.Started());
        ASSERT_TRUE(t.WaitFor("decreal> ")) << t.Seen();
        t.Type("1\t+\t1\r");
        EXPECT_TRUE(t.WaitFor("\n2\r\n")) << t.Seen();
        ASSERT_TRUE(t.WaitFor("decreal> ")) << t.Seen();
        t.Type("\x04");
        EXPECT_EQ(t.Status(), 0) << t.Seen();
    }
    std::remove(file.c_str());
    rmdir(directory);
}

// Typing at the terminal with the results going to a file: the lines are read plainly.
TEST(Terminal, ResultsRedirectedToAFileAreAllWritten) {
    char directory[] = "/tmp/decreal_terminal_XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    const std::string file = std::string(directory) + "/results.txt";
    {
        Terminal t("C.UTF-8", nullptr, file.c_str());
        ASSERT_TRUE(t.Started());
        t.Type("1+1\r");
        t.Type("SQRT(2)\r");
        ASSERT_TRUE(t.WaitFor("SQRT(2)")) << t.Seen();
        t.Type("\x04");
        EXPECT_EQ(t.Status(), 0) << t.Seen();
    }
    std::FILE* results = std::fopen(file.c_str(), "r");
    ASSERT_NE(results, nullptr);
    char text[256] = {};
    text[std::fread(text, 1, sizeof text - 1, results)] = '\0';
    std::fclose(results);
    EXPECT_STREQ(text, "2\n1.4142135623731\n");
    std::remove(file.c_str());
    rmdir(directory);
}

// A terminal that does not echo (an editor's shell window): its lines are answered, and
// Ctrl-D ends.
TEST(Terminal, WithoutEchoCtrlDEnds) {
    Terminal t("C.UTF-8", nullptr, nullptr, false);
    ASSERT_TRUE(t.Started());
    ASSERT_TRUE(t.WaitFor("decreal> ")) << t.Seen();
    t.Type("1+1\r");
    EXPECT_TRUE(t.WaitFor("2\r\n")) << t.Seen();
    ASSERT_TRUE(t.WaitFor("decreal> ")) << t.Seen();
    t.Type("\x04");
    EXPECT_EQ(t.Status(), 0) << t.Seen();
}

TEST(Terminal, CtrlDEndsWithStatusZeroAfterAFailingLine) {
    Terminal t;
    ASSERT_TRUE(t.Started());
    ASSERT_TRUE(t.WaitFor("decreal> ")) << t.Seen();
    t.Type("1/0\r");
    ASSERT_TRUE(t.WaitFor("FunctionError (15)")) << t.Seen();
    ASSERT_TRUE(t.WaitFor("decreal> ")) << t.Seen();
    t.Type("help\r");
    EXPECT_TRUE(t.WaitFor("usage: decreal eval")) << t.Seen();
    ASSERT_TRUE(t.WaitFor("decreal> ")) << t.Seen();
    t.Type("\x04");
    EXPECT_EQ(t.Status(), 0) << t.Seen();
}

}  // namespace
}  // namespace decreal::tool
