// The calculator at a real terminal: a pseudo-terminal drives it as a person would, keys and all.

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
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
// in the test's directory or the one given, its standard output the terminal or a file, with no
// history file unless a home directory is given. Keys are typed at the prompt, as a person types
// them: between lines the terminal is not in line editing, and a Ctrl-D typed before the prompt
// is not taken as the end.
class Terminal {
public:
    explicit Terminal(const char* locale = "C.UTF-8", const char* directory = nullptr, const char* output = nullptr,
                      bool echo = true, const char* home = nullptr, const char* history = nullptr) {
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
            if (home != nullptr) setenv("HOME", home, 1);
            if (history != nullptr) {
                setenv("DECREAL_HISTORY", history, 1);
            } else if (home != nullptr) {
                unsetenv("DECREAL_HISTORY");
            } else {
                setenv("DECREAL_HISTORY", "", 1);
            }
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
    pid_t Pid() const { return child_; }
    // Reads what the screen has now, without waiting.
    void Drain() {
        pollfd fd{master_, POLLIN, 0};
        char chunk[4096];
        while (poll(&fd, 1, 0) > 0) {
            const ssize_t n = read(master_, chunk, sizeof chunk);
            if (n <= 0) return;
            seen_.append(chunk, static_cast<std::size_t>(n));
        }
    }
    // Writes the keys, reading the screen meanwhile: a long paste is echoed as it goes, and the
    // terminal's buffers hold only so much.
    void Type(std::string_view keys) {
        while (!keys.empty()) {
            pollfd fd{master_, POLLIN | POLLOUT, 0};
            ASSERT_GT(poll(&fd, 1, 20000), 0) << "the terminal takes no more keys";
            if ((fd.revents & POLLIN) != 0) Drain();
            if ((fd.revents & POLLOUT) == 0) continue;
            const ssize_t n = write(master_, keys.data(), std::min<std::size_t>(keys.size(), 1024));
            ASSERT_GT(n, 0);
            keys.remove_prefix(static_cast<std::size_t>(n));
        }
    }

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

// Results that cannot be written end the session at the first of them, reported, with status
// 1: the person typing learns it then, not at Ctrl-D.
TEST(Terminal, AFailedWriteEndsTheSessionAtTheFirstAnswer) {
    Terminal t("C.UTF-8", nullptr, "/dev/full");
    ASSERT_TRUE(t.Started());
    t.Type("1+1\r");
    EXPECT_TRUE(t.WaitFor("decreal: writing output: No space left on device")) << t.Seen();
    EXPECT_EQ(t.Status(), 1) << t.Seen();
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
    ASSERT_TRUE(t.WaitFor("1/0: FunctionError (15): division by zero")) << t.Seen();
    ASSERT_TRUE(t.WaitFor("decreal> ")) << t.Seen();
    t.Type("help\r");
    EXPECT_TRUE(t.WaitFor("One expression a line")) << t.Seen();
    ASSERT_TRUE(t.WaitFor("decreal> ")) << t.Seen();
    EXPECT_EQ(t.Seen().find("usage:"), std::string::npos) << "help at the prompt is the calculator's page";
    t.Type("\x04");
    EXPECT_EQ(t.Status(), 0) << t.Seen();
}

TEST(Terminal, ExitWithParenthesesEnds) {
    Terminal t;
    ASSERT_TRUE(t.Started());
    ASSERT_TRUE(t.WaitFor("decreal> ")) << t.Seen();
    t.Type("2**3\r");
    EXPECT_TRUE(t.WaitFor("there is no '**': the power is written x ^ n")) << t.Seen();
    ASSERT_TRUE(t.WaitFor("decreal> ")) << t.Seen();
    t.Type("exit()\r");
    EXPECT_EQ(t.Status(), 0) << t.Seen();
}

// Thousands of Ctrl-C signals while lines are typed: each may cancel the line in progress, but
// the session goes on with its values kept and no write of its output fails.
TEST(Terminal, SurvivesAStormOfInterrupts) {
    Terminal t;
    ASSERT_TRUE(t.Started());
    ASSERT_TRUE(t.WaitFor("decreal> ")) << t.Seen();
    t.Type("x = 41\r");
    ASSERT_TRUE(t.WaitFor("decreal> ")) << t.Seen();
    // Signals land while the long help page is being written, and while keys are read.
    for (int k = 0; k < 20000; ++k) {
        ASSERT_EQ(kill(t.Pid(), SIGINT), 0) << "the calculator ended after " << k << " signals:\n" << t.Tail();
        if (k % 25 == 0) t.Type("help\r");
        if (k % 5 == 0) std::this_thread::sleep_for(std::chrono::microseconds(20));
        t.Drain();
    }
    // A signal still on its way may cancel a line: the answer is asked for until it comes.
    bool answered = false;
    for (int attempt = 0; attempt < 10 && !answered; ++attempt) {
        t.Type("x + 1\r");
        answered = t.WaitFor("\n42\r\n");
    }
    EXPECT_TRUE(answered) << t.Tail();
    EXPECT_EQ(t.Seen().find("writing output"), std::string::npos) << t.Tail();
    t.Type("quit\r");
    EXPECT_EQ(t.Status(), 0) << t.Tail();
}

// A pasted line of 100,000 characters is read whole (its speed: bench/terminal_paste.py).
TEST(Terminal, APastedLineOfAHundredThousandCharacters) {
    Terminal t;
    ASSERT_TRUE(t.Started());
    ASSERT_TRUE(t.WaitFor("decreal> ")) << t.Seen();
    std::string sum;
    for (int k = 0; k < 49999; ++k) sum += "1+";
    t.Type(sum + "1\r");
    EXPECT_TRUE(t.WaitFor("\n50000\r\n")) << t.Tail();
    ASSERT_TRUE(t.WaitFor("decreal> ")) << t.Tail();
    t.Type("\x04");
    EXPECT_EQ(t.Status(), 0);
}

// A temporary home directory, removed with what was written in it.
class TemporaryHome {
public:
    TemporaryHome() { ok_ = mkdtemp(path_.data()) != nullptr; }
    ~TemporaryHome() {
        std::remove(History().c_str());
        rmdir(path_.c_str());
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;
    bool Made() const { return ok_; }
    const char* Path() const { return path_.c_str(); }
    std::string History() const { return path_ + "/.decreal_history"; }

private:
    std::string path_ = "/tmp/decreal_home_XXXXXX";
    bool ok_ = false;
};

int LinesIn(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (f == nullptr) return -1;
    int lines = 0;
    for (int c; (c = std::fgetc(f)) != EOF;) lines += c == '\n' ? 1 : 0;
    std::fclose(f);
    return lines;
}

// The lines of one session are there in the next, from a file in the home directory that keeps
// the last thousand.
TEST(Terminal, HistoryIsKeptFromOneSessionToTheNext) {
    TemporaryHome home;
    ASSERT_TRUE(home.Made());
    {
        // A history file already full: the session's line is added and the oldest go.
        std::FILE* f = std::fopen(home.History().c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("_HiStOrY_V2_\n", f);
        for (int k = 0; k < 1500; ++k) std::fprintf(f, "%d\n", k);
        std::fclose(f);
    }
    {
        Terminal t("C.UTF-8", nullptr, nullptr, true, home.Path());
        ASSERT_TRUE(t.Started());
        ASSERT_TRUE(t.WaitFor("decreal> ")) << t.Seen();
        t.Type("6*7\r");
        ASSERT_TRUE(t.WaitFor("\n42\r\n")) << t.Seen();
        ASSERT_TRUE(t.WaitFor("decreal> ")) << t.Seen();
        t.Type("quit\r");
        EXPECT_EQ(t.Status(), 0) << t.Seen();
    }
    EXPECT_LE(LinesIn(home.History()), 1001);
    Terminal t("C.UTF-8", nullptr, nullptr, true, home.Path());
    ASSERT_TRUE(t.Started());
    ASSERT_TRUE(t.WaitFor("decreal> ")) << t.Seen();
    t.Type("\x1b[A\x1b[A");  // two lines back: 6*7, before quit
    t.Type("+1\r");
    EXPECT_TRUE(t.WaitFor("\n43\r\n")) << t.Seen();
    ASSERT_TRUE(t.WaitFor("decreal> ")) << t.Seen();
    t.Type("\x04");
    EXPECT_EQ(t.Status(), 0) << t.Seen();
}

// DECREAL_HISTORY moves the file, or, set empty, keeps none.
TEST(Terminal, HistoryGoesWhereTheSettingSays) {
    TemporaryHome home;
    ASSERT_TRUE(home.Made());
    const std::string moved = std::string(home.Path()) + "/calc.history";
    for (const std::string& setting : {moved, std::string()}) {
        Terminal t("C.UTF-8", nullptr, nullptr, true, home.Path(), setting.c_str());
        ASSERT_TRUE(t.Started());
        ASSERT_TRUE(t.WaitFor("decreal> ")) << t.Seen();
        t.Type("6*7\r");
        ASSERT_TRUE(t.WaitFor("\n42\r\n")) << t.Seen();
        ASSERT_TRUE(t.WaitFor("decreal> ")) << t.Seen();
        t.Type("quit\r");
        EXPECT_EQ(t.Status(), 0) << t.Seen();
    }
    EXPECT_EQ(LinesIn(moved), 3);  // its header, 6*7 and quit: the empty setting added nothing
    EXPECT_EQ(LinesIn(home.History()), -1) << "the home's file is not written when the setting names another";
    std::remove(moved.c_str());
}

// A history file DECREAL_HISTORY names that cannot be written, or that is no regular file (a
// device read without end, a pipe whose opening would wait for a reader), is reported once, with
// why, and the session goes on.
TEST(Terminal, AHistoryFileThatCannotBeKeptIsReportedOnce) {
    TemporaryHome home;
    ASSERT_TRUE(home.Made());
    const std::string pipe = std::string(home.Path()) + "/calc.pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::string Setting;
        std::string Report;
    };
    const Case cases[] = {
        {"/nonexistent/calc.history", "cannot write '/nonexistent/calc.history' (DECREAL_HISTORY): No such file or directory"},
        {"/dev/zero", "'/dev/zero' (DECREAL_HISTORY) is not a regular file"},
        {pipe, "'" + pipe + "' (DECREAL_HISTORY) is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Setting);
        Terminal t("C.UTF-8", nullptr, nullptr, true, home.Path(), c.Setting.c_str());
        ASSERT_TRUE(t.Started());
        ASSERT_TRUE(t.WaitFor("decreal> ")) << t.Seen();
        t.Type("1+1\r");
        EXPECT_TRUE(t.WaitFor("\n2\r\n")) << t.Seen();
        ASSERT_TRUE(t.WaitFor("decreal> ")) << t.Seen();
        t.Type("2+2\r");
        EXPECT_TRUE(t.WaitFor("\n4\r\n")) << t.Seen();
        ASSERT_TRUE(t.WaitFor("decreal> ")) << t.Seen();
        t.Type("quit\r");
        EXPECT_EQ(t.Status(), 0) << t.Seen();
        const std::string& seen = t.Seen();
        EXPECT_NE(seen.find("the history is not kept: " + c.Report), std::string::npos) << seen;
        EXPECT_EQ(seen.find("history is not kept"), seen.rfind("history is not kept")) << seen;
    }
    std::remove(pipe.c_str());
}

// A home that cannot be written, or no history asked for, is no reason to fail or to complain.
TEST(Terminal, WithoutAWritableHomeTheSessionRunsAsUsual) {
    Terminal t("C.UTF-8", nullptr, nullptr, true, "/nonexistent/home");
    ASSERT_TRUE(t.Started());
    ASSERT_TRUE(t.WaitFor("decreal> ")) << t.Seen();
    t.Type("1+1\r");
    EXPECT_TRUE(t.WaitFor("\n2\r\n")) << t.Seen();
    ASSERT_TRUE(t.WaitFor("decreal> ")) << t.Seen();
    t.Type("quit\r");
    EXPECT_EQ(t.Status(), 0) << t.Seen();
    EXPECT_EQ(t.Seen().find("history"), std::string::npos) << t.Seen();
}

}  // namespace
}  // namespace decreal::tool
