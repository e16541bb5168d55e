#include "tools/decreal/line_reader.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "tools/decreal/read_chunk.hpp"

namespace decreal::tool {

namespace {

// What one read(2) gives: on a pipe or a terminal that is what has arrived, where fread would
// wait for the whole buffer. A signal that interrupts the wait is not a failure.
std::size_t ReadAvailable(int fd, char* into, std::size_t size, int& error) {
    for (;;) {
        const ssize_t got = read(fd, into, size);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) {
            error = errno;
            return 0;
        }
    }
}

}  // namespace

bool LineReader::Fill() {
    pos_ = 0;
    end_ = 0;
    if (ended_ || error_ != 0) return false;
    if (beforeRead_ && !beforeRead_()) {
        ended_ = true;
        return false;
    }
    // A stream without a descriptor (a string in memory) is read through its buffer.
    const int fd = fileno(file_);
    end_ = fd >= 0 ? ReadAvailable(fd, buffer_.data(), buffer_.size(), error_)
                   : ReadChunk(file_, buffer_.data(), buffer_.size(), error_);
    // The end is taken once: a terminal gives one for each Ctrl-D.
    ended_ = end_ == 0;
    return end_ > 0;
}

bool LineReader::Next(std::string& line, bool& cut) {
    line.clear();
    cut = false;
    bool any = false;
    for (;;) {
        if (pos_ == end_ && !Fill()) break;
        // Set as soon as there is a byte to read, so an empty line and a last line without '\n'
        // still count as lines.
        any = true;
        const char* start = buffer_.data() + pos_;
        const auto* nl = static_cast<const char*>(std::memchr(start, '\n', end_ - pos_));
        const std::size_t n = nl != nullptr ? static_cast<std::size_t>(nl - start) : end_ - pos_;
        const std::size_t room = maxLine_ - line.size();
        if (n > room) cut = true;
        line.append(start, std::min(n, room));
        // Moves past the bytes that didn't fit as well, which is how the rest of an overlong line
        // is skipped.
        pos_ += n;
        if (nl != nullptr) {
            ++pos_;
            break;
        }
    }
    if (!cut && !line.empty() && line.back() == '\r') line.pop_back();
    return any;
}

}  // namespace decreal::tool
