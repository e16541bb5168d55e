#pragma once
// The reference's side of `decreal batch`: one line `OP ARG ...` in, the output line that the
// reference model gives for it out, in the engine's format (`STATUS RESULT`).

#include <cstdint>
#include <string>
#include <string_view>

namespace decreal::reference {

// What a run carries from line to line: the generator's state, 0 at the start, and the working
// length of mul, div and pow that `length: N` sets, 8 at the start.
struct ReferenceSession {
    std::uint32_t Random = 0;
    int Length = 8;
};

// The output for one case (a trailing `-> EXPECTED` is ignored); "" for a blank or comment
// line and for a directive; "error: ..." for a line the reference cannot read.
std::string RunReferenceLine(ReferenceSession& session, std::string_view line);

}  // namespace decreal::reference
