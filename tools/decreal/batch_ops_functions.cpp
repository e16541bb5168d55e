// The functions operations that `decreal batch` runs.

#include "tools/decreal/batch.hpp"

namespace decreal::batch {

std::span<const Operation> FunctionOperations() { return {}; }

}  // namespace decreal::batch
