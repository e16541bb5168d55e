#pragma once
// Whether an operation takes its word-level fast path (the switch itself is in
// decimal/fast_switch.hpp), and how a fast path hands its result back.

#include "decimal/bcd_words.hpp"
#include "decimal/dec_real.hpp"
#include "decimal/fast_switch.hpp"
#include "decimal/status.hpp"
#include "decimal/stored_word.hpp"

namespace decreal {

// True when every operand word is canonical and the fast paths are built.
template <typename... Words>
constexpr bool TakeFastPath(Words... words) {
    return FastPaths && (IsCanonicalWord(words) && ...);
}

// The same for the word-level paths, which FastWordPaths also builds.
template <typename... Words>
constexpr bool TakeFastWordPath(Words... words) {
    return FastWordPaths && (IsCanonicalWord(words) && ...);
}

// Stores a fast path's word into r and raises its conditions as the operation's own path would.
inline void StoreResult(const StoredResult& result, DecReal& r, Status& status) {
    StoreWord(r.Bytes.data(), result.Word);
    status |= result.Raised;
}

}  // namespace decreal
