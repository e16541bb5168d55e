#pragma once
// `decreal batch` cases `true OP ARG ...`: the case's output, then its true value, the error in
// units of the 14th digit, the relative error and where the result stands.

#include <span>
#include <string>

#include "batch/batch.hpp"

namespace decreal::tool {

// The batch session's hook for such cases (see batch::Session::True).
bool AppendTrueColumns(const batch::Session& session, const batch::Operation& op, std::span<const batch::Arg> args,
                       std::string& out, const char*& error);

}  // namespace decreal::tool
