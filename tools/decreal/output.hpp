#pragma once
// A command's standard output: every write checked, and the system's reason for the first
// failure kept until the command reports it (a stream forgets it once its buffer is dropped).

#include <cstdio>
#include <string_view>

namespace decreal::tool {

class Output {
public:
    explicit Output(std::FILE* file) : file_(file) {}
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // Writes `text` in full; false once any write or flush has failed (nothing more is written).
    bool Write(std::string_view text);
    // Hands what is buffered to the system, so that standard error can follow in order.
    bool Flush();
    bool Failed() const { return error_ != 0; }

    // Flushes, and when any write failed reports `decreal COMMAND: writing output: REASON` on
    // `err` (`decreal: ...` for an empty command). Returns `status`, or 1 in place of 0 when the
    // output failed.
    int Finish(std::FILE* err, std::string_view command, int status);

private:
    bool Failure();

    std::FILE* file_;
    int error_ = 0;
};

}  // namespace decreal::tool
