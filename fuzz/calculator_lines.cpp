// The calculator over several lines of arbitrary bytes (kept values, ans, help, quit and
// failures carried from line to line): each line answers on at most one output line or fails
// with a message naming its line, the run stops at quit, and the status is 1 exactly when a
// line failed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/harness.hpp"
#include "tools/decreal/repl.hpp"

namespace {

using decreal::fuzz::Require;

std::string Contents(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    std::string text;
    std::array<char, 4096> chunk{};
    for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), file)) > 0;) text.append(chunk.data(), n);
    return text;
}

std::size_t Count(std::string_view text, char c) {
    std::size_t n = 0;
    for (const char x : text) n += x == c ? 1 : 0;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;
    File in(std::tmpfile(), &std::fclose), out(std::tmpfile(), &std::fclose), err(std::tmpfile(), &std::fclose);
    if (!in || !out || !err) decreal::fuzz::Fail("no temporary file");
    std::fwrite(input.data(), 1, input.size(), in.get());
    std::rewind(in.get());
    const int status = decreal::tool::RunLines({}, in.get(), out.get(), err.get());
    const std::string o = Contents(out.get());
    const std::string e = Contents(err.get());
    Require(status == 0 || status == 1, "a status other than 0 or 1", e);
    Require((status == 1) == !e.empty(), "a failure in silence, or a message with success", e);
    Require(o.empty() || o.back() == '\n', "output that does not end its line");
    if (o.find("One expression a line") == std::string::npos) {
        const std::size_t lines = Count(input, '\n') + 1;
        Require(Count(o, '\n') <= lines, "more answers than lines");
    }
    for (std::size_t at = 0; at < e.size(); at = e.find('\n', at) + 1) {
        // A syntax error's source line and caret follow its message.
        if (e.compare(at, 2, "  ") == 0) continue;
        Require(e.compare(at, 5, "line ") == 0, "a message that names no line", e);
    }
    return 0;
}
