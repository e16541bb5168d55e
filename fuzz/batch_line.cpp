// The batch engine's line parser on arbitrary text: every line of the input is run in one
// session, as `decreal batch` runs a file. A line gives no output (blank or comment), an error,
// or a status and a result, always on one line.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "batch/batch.hpp"
#include "fuzz/harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace decreal;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    batch::Session session;
    std::string out;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        out.clear();
        const batch::LineKind kind = batch::RunLine(session, line, out);
        const std::string detail =
            fuzz::Hex(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()));
        fuzz::Require(out.find('\n') == std::string::npos, "output spans more than one line", detail);
        switch (kind) {
            case batch::LineKind::Skipped: fuzz::Require(out.empty(), "a skipped line gave output", detail); break;
            case batch::LineKind::Malformed:
                fuzz::Require(out.starts_with("error: "), "a malformed line without its error", detail);
                break;
            case batch::LineKind::Ran:
                fuzz::Require(out.starts_with("0 ") || out.starts_with("1 "), "a case without its status", detail);
                fuzz::Require(out.size() > 2, "a case without its result", detail);
                break;
        }
    }
    return 0;
}
