#pragma once
// The one switch between the word-level fast paths and the reference paths through the working
// form. A build that must stay small (the DOS program) configures with -DDECREAL_FAST_PATHS=OFF:
// only the reference paths and their primitives are then referenced, and neither the fast code
// nor its tables are linked.

#ifndef DECREAL_FAST_PATHS
#define DECREAL_FAST_PATHS 1
#endif
// The word-level paths alone (the sum and difference, the full-length product, truncation,
// rounding and the sign change on the stored word), for a build that
// has room for them but not for the binary chains: DECREAL_FAST_WORD_PATHS=1 with
// DECREAL_FAST_PATHS=0. On with the fast paths.
#ifndef DECREAL_FAST_WORD_PATHS
#define DECREAL_FAST_WORD_PATHS 0
#endif

namespace decreal {

inline constexpr bool FastPaths = DECREAL_FAST_PATHS != 0;
inline constexpr bool FastWordPaths = FastPaths || DECREAL_FAST_WORD_PATHS != 0;

}  // namespace decreal
