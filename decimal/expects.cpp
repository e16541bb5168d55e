/*
 * Reports a failed check on stderr and aborts; compiles to nothing unless DECREAL_CHECKS is
 * nonzero.
 */
#include "decimal/expects.hpp"

#if defined(DECREAL_CHECKS) && DECREAL_CHECKS
#include <cstdio>
#include <cstdlib>

namespace decreal {

void ExpectationFailed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: expected %s\n", file, line, condition);
    // Must not return: the declaration is [[noreturn]].
    std::abort();
}

}  // namespace decreal
#endif
