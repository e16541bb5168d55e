/*
 * Joins each line from as many buffer loads as it spans; the read position is kept between calls,
 * so one reader must serve the whole stream.
 */
#include "tools/decreal/line_reader.hpp"

#include <algorithm>
#include <cstring>

#include "tools/decreal/read_chunk.hpp"

namespace decreal::tool {

bool LineReader::Fill() {
    pos_ = 0;
    end_ = ReadChunk(file_, buffer_.data(), buffer_.size(), error_);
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
