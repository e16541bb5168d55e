#pragma once
// What `decreal call` prints of a request it made: text, or one JSON object.

#include <string>

#include "tools/decreal/call_request.hpp"

namespace decreal::tool::call {

std::string TextReport(const Invocation& call, const Outcome& out);
std::string JsonReport(const Invocation& call, const Outcome& out);

}  // namespace decreal::tool::call
