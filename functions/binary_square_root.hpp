#pragma once
// The square root of a stored real in the binary working form, from the unpacked word to the
// packed root.

#include <cstdint>

namespace decreal {

// sqrt x for a canonical, positive, nonzero word x as DecSqrt gives it: the estimate from the
// leading digits, three Newton steps at lengths 4, 6 and 9, the root rounded on byte 8. False
// where a step leaves what the binary form models; r is then not written.
bool SquareRootStoredWord(std::uint64_t x, std::uint64_t& r);

}  // namespace decreal
