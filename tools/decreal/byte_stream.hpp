#pragma once
// Bytes of a stream in order, through a fixed buffer; long skips seek where the stream can.

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <vector>

namespace decreal::tool {

class ByteStream {
public:
    static constexpr std::size_t Chunk = 1 << 16;

    explicit ByteStream(std::FILE* file) : file_(file) {}

    // Skips up to n bytes; the number skipped (fewer at the end of the stream).
    std::uint64_t Skip(std::uint64_t n);
    // Reads up to out.size() bytes; the number read.
    std::size_t Read(std::span<std::uint8_t> out);
    // The next byte, or -1 at the end of the stream (or once reading has failed).
    int Get() { return pos_ < end_ || Fill() ? buffer_[pos_++] : -1; }
    // The next byte without taking it, or -1.
    int Peek() { return pos_ < end_ || Fill() ? buffer_[pos_] : -1; }

    bool Failed() const { return error_ != 0; }
    // The system's reason for the failure (an errno value), 0 while reading has not failed.
    int Error() const { return error_; }

private:
    bool Fill();
    // Seeks n bytes on where the stream is a file; how far, or nullopt where it cannot seek.
    std::optional<std::uint64_t> Seek(std::uint64_t n);

    std::FILE* file_;
    std::vector<std::uint8_t> buffer_ = std::vector<std::uint8_t>(Chunk);
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    int error_ = 0;
};

}  // namespace decreal::tool
