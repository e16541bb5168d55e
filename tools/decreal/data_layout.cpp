/*
 * Reads a layout file whole into memory, up to a size limit, and has the text parsed, turning each
 * failure into a message that names the file.
 */
#include "tools/decreal/data_layout.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tools/decreal/command_line.hpp"
#include "tools/decreal/read_chunk.hpp"

namespace decreal::tool {

namespace {

// Far more than a layout of the longest record takes.
constexpr std::size_t kMaxLayoutFile = 64u << 20;

}  // namespace

bool LoadLayout(std::string_view path, records::Layout& layout, std::string& error) {
    const std::string name(path);
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (file == nullptr) {
        error = "cannot read the layout " + Quoted(path, 200) + ": " + std::strerror(errno);
        return false;
    }
    std::string text;
    char chunk[1 << 14];
    int reason = 0;
    // The size is tested before each read, so the text can pass the limit by at most one 16 KiB
    // chunk; that excess is how the check below tells a longer file from one of exactly 64 MiB.
    for (std::size_t n; text.size() <= kMaxLayoutFile && (n = ReadChunk(file, chunk, sizeof chunk, reason)) > 0;)
        text.append(chunk, n);
    std::fclose(file);
    // The cause was kept in `reason` because fclose may change errno.
    if (reason != 0) {
        error = "reading the layout " + Quoted(path, 200) + ": " + std::strerror(reason);
        return false;
    }
    if (text.size() > kMaxLayoutFile) {
        error = "the layout " + Quoted(path, 200) + " is longer than " + std::to_string(kMaxLayoutFile >> 20) + " MiB";
        return false;
    }
    if (!records::ParseLayout(text, layout, error)) {
        error = "the layout " + Quoted(path, 200) + ": " + error;
        return false;
    }
    return true;
}

}  // namespace decreal::tool
