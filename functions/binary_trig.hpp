#pragma once
// The cosine and the arcsine of a stored real carried on binary values from the unpacked word to
// the packed result: every step of their chains gives the value its stored-real operation gives.

#include <cstdint>

namespace decreal {

// CosineCore of a canonical word y. False, z not written, where the reduction's whole number of
// quarter turns reaches 10^14 (there the stored steps keep the quadrant) or its division leaves
// what the binary form models.
bool CosineOfStoredWord(std::uint64_t y, std::uint64_t& z);

// DecSin of a canonical word x, the cosine of pi/2 - x; false where CosineOfStoredWord is.
bool SineOfStoredWord(std::uint64_t x, std::uint64_t& r);

// DecArcsin of a canonical word x. False, r not written, outside [-1, 1].
bool ArcsineOfStoredWord(std::uint64_t x, std::uint64_t& r);

}  // namespace decreal
