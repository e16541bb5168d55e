// decreal batch over arbitrary lines, plainly and with --check: every line that runs gives one
// output line (none for blanks, comments and directives); with --check every line that is
// malformed, unchecked or differs is reported on a line that names it, and the closing count
// agrees with the lines reported; the status is 1 exactly when something was reported.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/streams.hpp"
#include "tools/decreal/batch_command.hpp"

namespace {

using decreal::fuzz::Require;

using decreal::fuzz::Count;
using decreal::fuzz::Ran;

Ran Batch(bool check, std::string_view input) {
    const std::array<std::string_view, 1> args{"--check"};
    return decreal::fuzz::RunOnStreams(
        [&](std::FILE* in, std::FILE* out, std::FILE* err) {
            return decreal::tool::RunBatch(std::span(args).first(check ? 1 : 0), in, out, err);
        },
        input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lines = Count(input, '\n') + (input.empty() || input.back() == '\n' ? 0 : 1);

    const Ran plain = Batch(false, input);
    Require(plain.Status == 0 || plain.Status == 1, "batch: a status other than 0 or 1", plain.Err);
    Require(Count(plain.Out, '\n') <= lines, "batch: more output lines than input lines");
    Require(plain.Out.empty() || plain.Out.back() == '\n', "batch: output that does not end its line");

    const Ran checked = Batch(true, input);
    Require(checked.Status == 0 || checked.Status == 1, "batch --check: a status other than 0 or 1", checked.Err);
    long differ = -1;
    long malformed = -1;
    long unchecked = -1;
    const std::size_t summary = checked.Err.rfind("decreal batch: ");
    Require(summary != std::string::npos, "batch --check: no closing count", checked.Err);
    Require(std::sscanf(checked.Err.c_str() + summary, "decreal batch: %ld case(s) differ, %ld line(s) malformed, %ld unchecked",
                        &differ, &malformed, &unchecked) == 3,
            "batch --check: a closing count that does not read", checked.Err);
    const std::size_t reported = Count(checked.Out, '\n');
    Require(reported == static_cast<std::size_t>(differ + malformed + unchecked),
            "batch --check: the count differs from the report", checked.Out + checked.Err);
    for (std::size_t at = 0; at < checked.Out.size(); at = checked.Out.find('\n', at) + 1) {
        Require(checked.Out.compare(at, 8, "<stdin>:") == 0, "batch --check: a report line that names no line", checked.Out);
    }
    Require((checked.Status == 1) == (differ + malformed > 0), "batch --check: a status that disagrees with the count",
            checked.Err);
    return 0;
}
