#pragma once
// What every harness shares: reading a fixed layout from the fuzzer's bytes, and stopping the
// run on a broken invariant so that libFuzzer keeps the input as a crash.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <span>
#include <string>
#include <string_view>
#include <unistd.h>

#include "decimal/dec_real.hpp"

namespace decreal::fuzz {

// Prints what broke and the details, then aborts.
[[noreturn]] inline void Fail(std::string_view what, std::string_view detail = {}) {
    std::fprintf(stderr, "invariant broken: %.*s\n%.*s\n", static_cast<int>(what.size()), what.data(),
                 static_cast<int>(detail.size()), detail.data());
    std::abort();
}

inline void Require(bool holds, std::string_view what, std::string_view detail = {}) {
    if (!holds) Fail(what, detail);
}

inline std::string Hex(std::span<const std::uint8_t> bytes) {
    constexpr char digits[] = "0123456789ABCDEF";
    std::string s;
    for (const std::uint8_t b : bytes) {
        s += digits[b >> 4];
        s += digits[b & 0x0F];
    }
    return s;
}

inline std::string Hex(const DecReal& x) { return Hex(x.Bytes); }

// Sends what the code under test prints to standard output and error to /dev/null while it
// lives, so that a harness of a command prints only its own findings.
class Silenced {
public:
    Silenced() : out_(dup(STDOUT_FILENO)), err_(dup(STDERR_FILENO)) {
        std::fflush(nullptr);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        close(null);
    }
    Silenced(const Silenced&) = delete;
    Silenced& operator=(const Silenced&) = delete;
    ~Silenced() {
        std::fflush(nullptr);
        dup2(out_, STDOUT_FILENO);
        dup2(err_, STDERR_FILENO);
        close(out_);
        close(err_);
    }

private:
    int out_;
    int err_;
};

// Reads fields from the front of the input in order; bytes past its end read as zero, so every
// input, however short, decodes to a complete set of fields.
class Fields {
public:
    Fields(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t Byte() { return next_ < size_ ? data_[next_++] : 0; }
    std::uint16_t Word() {
        const std::uint8_t lo = Byte();
        return static_cast<std::uint16_t>(lo | Byte() << 8);
    }
    std::uint32_t DoubleWord() {
        const std::uint16_t lo = Word();
        return lo | static_cast<std::uint32_t>(Word()) << 16;
    }
    DecReal Real() {
        DecReal x;
        for (auto& b : x.Bytes) b = Byte();
        return x;
    }
    // What follows the fields read so far.
    [[nodiscard]] std::span<const std::uint8_t> Rest() const {
        return next_ < size_ ? std::span<const std::uint8_t>(data_ + next_, size_ - next_) : std::span<const std::uint8_t>();
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t next_ = 0;
};

}  // namespace decreal::fuzz
