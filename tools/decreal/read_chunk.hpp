#pragma once
// One buffer's worth of a stream, with the system's reason kept when reading fails (the stream
// keeps only that it failed).

#include <cerrno>
#include <cstddef>
#include <cstdio>

namespace decreal::tool {

// Reads up to `size` bytes into `into`: the number read. Once reading has failed, `error` holds
// the errno value (EIO when the system gave none) and nothing more is read; nor after the end,
// which a terminal gives once for each Ctrl-D.
inline std::size_t ReadChunk(std::FILE* file, void* into, std::size_t size, int& error) {
    if (error != 0 || std::feof(file) != 0) return 0;
    errno = 0;
    const std::size_t got = std::fread(into, 1, size, file);
    if (got == 0 && std::ferror(file) != 0) error = errno != 0 ? errno : EIO;
    return got;
}

}  // namespace decreal::tool
