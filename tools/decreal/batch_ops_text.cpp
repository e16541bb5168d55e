// The text operations that `decreal batch` runs.

#include "tools/decreal/batch.hpp"

namespace decreal::batch {

std::span<const Operation> TextOperations() { return {}; }

}  // namespace decreal::batch
