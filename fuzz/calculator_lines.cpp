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

#include "fuzz/streams.hpp"
#include "tools/decreal/repl.hpp"

namespace {

using decreal::fuzz::Count;
using decreal::fuzz::Require;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const decreal::fuzz::Ran r = decreal::fuzz::RunOnStreams(
        [](std::FILE* in, std::FILE* out, std::FILE* err) { return decreal::tool::RunLines({}, in, out, err); }, input);
    const int status = r.Status;
    const std::string& o = r.Out;
    const std::string& e = r.Err;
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
