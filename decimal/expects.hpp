#pragma once
// DECREAL_EXPECTS(condition): an invariant a step relies on (a range, a margin, an argument the
// callers never pass). Checked where DECREAL_CHECKS is 1, as the sanitizer and fuzz builds
// configure it: a false condition prints itself and its place and aborts. Elsewhere (release
// builds, DECREAL.EXE) it compiles to nothing and the condition is never evaluated; it must still
// compile, so a check cannot rot.

#if defined(DECREAL_CHECKS) && DECREAL_CHECKS
namespace decreal {
[[noreturn]] void ExpectationFailed(const char* condition, const char* file, int line);
}  // namespace decreal
#define DECREAL_EXPECTS(condition) \
    ((condition) ? static_cast<void>(0) : ::decreal::ExpectationFailed(#condition, __FILE__, __LINE__))
#else
#define DECREAL_EXPECTS(condition) static_cast<void>(sizeof((condition) ? 1 : 0))
#endif
