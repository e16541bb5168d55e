#pragma once
// The reference's side of `decreal batch`: one line `OP ARG ...` in, the output line that the
// reference model gives for it out, in the engine's format (`STATUS RESULT`).

#include <cstdint>
#include <string>
#include <string_view>

namespace decreal::reference {

// What a run carries from line to line: the generator's state, 0 at the start.
struct ReferenceSession {
    std::uint32_t Random = 0;
};

// The output for one case (a trailing `-> EXPECTED` is ignored); "" for a blank or comment
// line; "error: ..." for a line the reference cannot read.
std::string RunReferenceLine(ReferenceSession& session, std::string_view line);

}  // namespace decreal::reference
