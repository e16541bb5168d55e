#pragma once
// One call of an operation on a fresh status word, for tests that look at what it raised:
// StatusOf(DecAdd, a, b, r) calls DecAdd(a, b, r, status).

#include <utility>

#include "decimal/status.hpp"

namespace decreal::test {

// The conditions the call raised.
template <class... Parameters, class... Arguments>
Status Raised(void (*op)(Parameters...), Arguments&&... arguments) {
    Status status;
    op(std::forward<Arguments>(arguments)..., status);
    return status;
}

// The library's status of the call: 0 success, 1 failure.
template <class... Parameters, class... Arguments>
int StatusOf(void (*op)(Parameters...), Arguments&&... arguments) {
    return LibraryStatus(Raised(op, std::forward<Arguments>(arguments)...));
}

}  // namespace decreal::test
