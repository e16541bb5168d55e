#pragma once
// JSON strings as the tool's JSON output writes them: the record library's writer.

#include "records/json.hpp"

namespace decreal::tool {

using records::AppendJsonString;

}  // namespace decreal::tool
