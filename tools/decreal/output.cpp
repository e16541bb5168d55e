/*
 * Wraps a C stream so that the first error sticks: later writes and flushes return false at once,
 * and Finish turns the error into a message and an exit status.
 */
#include "tools/decreal/output.hpp"

#include <cerrno>
#include <cstring>

namespace decreal::tool {

bool Output::Failure() {
    // EIO stands in when the stream failed without setting errno, so that error_ can't stay 0
    // after a failure.
    if (error_ == 0) error_ = errno != 0 ? errno : EIO;
    return false;
}

bool Output::Write(std::string_view text) {
    if (error_ != 0) return false;
    if (text.empty()) return true;
    // A value left by an earlier call would be taken for this write's reason.
    errno = 0;
    return std::fwrite(text.data(), 1, text.size(), file_) == text.size() || Failure();
}

bool Output::Flush() {
    if (error_ != 0) return false;
    errno = 0;
    return (std::fflush(file_) == 0 && std::ferror(file_) == 0) || Failure();
}

int Output::Finish(std::FILE* err, std::string_view command, int status) {
    if (Flush()) return status;
    std::fprintf(err, "decreal%s%.*s: writing output: %s\n", command.empty() ? "" : " ", static_cast<int>(command.size()),
                 command.data(), std::strerror(error_));
    return status == 0 ? 1 : status;
}

}  // namespace decreal::tool
