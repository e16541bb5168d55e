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
// Products and quotients in 32-bit steps (decimal/narrow_registers.hpp), for a build whose
// processor has 32-bit registers (the DOS program): DECREAL_NARROW_REGISTERS=1. It changes no
// result.
#ifndef DECREAL_NARROW_REGISTERS
#define DECREAL_NARROW_REGISTERS 0
#endif
// A small function that the native build inlines on its own and that the 32-bit build (-Os,
// 64-bit arguments through the stack) would call from its hot loops.
#if DECREAL_NARROW_REGISTERS
#define DECREAL_INLINE_IN_NARROW_BUILD [[gnu::always_inline]]
#else
#define DECREAL_INLINE_IN_NARROW_BUILD
#endif

namespace decreal {

// Operations take the binary arithmetic and the word-level fast paths where their operands are
// canonical; otherwise the literal arithmetic alone.
inline constexpr bool FastPaths = DECREAL_FAST_PATHS != 0;
inline constexpr bool FastWordPaths = FastPaths || DECREAL_FAST_WORD_PATHS != 0;

// Whether conversions between digits and binary numbers may read lookup tables (three-digit BCD
// groups): the small build's 4,096-byte data segment has no room for them, so it converts lane by
// lane. Set with the fast paths, but a choice of its own: it changes no result.
inline constexpr bool LookupTables = FastPaths;

inline constexpr bool NarrowRegisters = DECREAL_NARROW_REGISTERS != 0;

}  // namespace decreal
