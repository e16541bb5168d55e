#pragma once
// Reads a stream line by line through a fixed buffer, holding at most a bounded line at a time.

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace decreal::tool {

class LineReader {
public:
    // Lines longer than `maxLine` bytes are cut there; the rest of such a line is skipped.
    explicit LineReader(std::FILE* file, std::size_t maxLine = 1 << 20) : file_(file), maxLine_(maxLine) {}

    // Called each time the buffer is empty, before the next read (which may wait for a pipe or a
    // terminal): a program answering line by line hands over its answers there. A hook that
    // gives false (its answers could not be written) ends the input there, before the wait.
    void BeforeRead(std::function<bool()> hook) { beforeRead_ = std::move(hook); }

    // The next line without its line end ("\n" or "\r\n"); false at the end of the input.
    // `cut` tells whether the line was longer than the limit.
    bool Next(std::string& line, bool& cut);
    // True when reading failed (not merely ended).
    bool Failed() const { return error_ != 0; }
    // The system's reason for the failure (an errno value), 0 while reading has not failed.
    int Error() const { return error_; }

private:
    bool Fill();

    std::FILE* file_;
    std::size_t maxLine_;
    std::function<bool()> beforeRead_;
    std::vector<char> buffer_ = std::vector<char>(1 << 16);
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool ended_ = false;
    int error_ = 0;
};

}  // namespace decreal::tool
