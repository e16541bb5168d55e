/*
 * Skip and Read use up the bytes between pos_ and end_ and call Fill once none are left, so the
 * file's own position is just past the buffered bytes.
 */
#include "tools/decreal/byte_stream.hpp"

#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <cstring>

#include "tools/decreal/read_chunk.hpp"

namespace decreal::tool {

std::uint64_t ByteStream::Skip(std::uint64_t n) {
    std::uint64_t skipped = 0;
    while (skipped < n) {
        if (pos_ == end_) {
            const std::uint64_t left = n - skipped;
            // Seeking is right here because the buffer is empty, so the file's position is that of
            // the next byte. Where Seek gives nullopt, the bytes are read and dropped instead.
            if (left >= Chunk) {
                if (const std::optional<std::uint64_t> sought = Seek(left)) return skipped + *sought;
            }
            if (!Fill()) break;
        }
        const std::uint64_t take = std::min<std::uint64_t>(n - skipped, end_ - pos_);
        pos_ += static_cast<std::size_t>(take);
        skipped += take;
    }
    return skipped;
}

// A seek past the end of a file succeeds, so the size says how far it really went.
std::optional<std::uint64_t> ByteStream::Seek(std::uint64_t n) {
    struct stat st {};
    const off_t at = ftello(file_);
    if (at < 0 || fstat(fileno(file_), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    // With 100 bytes left, a skip of 70000 moves 100 and reports 100.
    const std::uint64_t left = st.st_size > at ? static_cast<std::uint64_t>(st.st_size - at) : 0;
    const std::uint64_t step = std::min(n, left);
    if (fseeko(file_, static_cast<off_t>(step), SEEK_CUR) != 0) return std::nullopt;
    return step;
}

std::size_t ByteStream::Read(std::span<std::uint8_t> out) {
    std::size_t got = 0;
    while (got < out.size() && (pos_ < end_ || Fill())) {
        const std::size_t take = std::min(out.size() - got, end_ - pos_);
        std::memcpy(out.data() + got, buffer_.data() + pos_, take);
        pos_ += take;
        got += take;
    }
    return got;
}

// False means that no bytes came, at the end or on failure; error_ tells the two apart.
bool ByteStream::Fill() {
    pos_ = 0;
    end_ = ReadChunk(file_, buffer_.data(), buffer_.size(), error_);
    return end_ > 0;
}

}  // namespace decreal::tool
