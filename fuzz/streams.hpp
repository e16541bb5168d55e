#pragma once
// A command of the tool run over temporary files as its standard streams: its status, and what
// it wrote on each.

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/harness.hpp"

namespace decreal::fuzz {

struct Ran {
    int Status = 0;
    std::string Out;
    std::string Err;
};

inline std::string Contents(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    std::string text;
    std::array<char, 4096> chunk{};
    for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), file)) > 0;) text.append(chunk.data(), n);
    return text;
}

// `command(in, out, err)` with `input` on `in`.
template <class Command>
Ran RunOnStreams(Command command, std::string_view input) {
    using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;
    File in(std::tmpfile(), &std::fclose), out(std::tmpfile(), &std::fclose), err(std::tmpfile(), &std::fclose);
    if (!in || !out || !err) Fail("no temporary file");
    std::fwrite(input.data(), 1, input.size(), in.get());
    std::rewind(in.get());
    Ran ran;
    ran.Status = command(in.get(), out.get(), err.get());
    ran.Out = Contents(out.get());
    ran.Err = Contents(err.get());
    return ran;
}

inline std::size_t Count(std::string_view text, char c) {
    std::size_t n = 0;
    for (const char x : text) n += x == c ? 1 : 0;
    return n;
}

}  // namespace decreal::fuzz
