#pragma once
// The square root of a stored real in the binary working form, from the unpacked word to the
// packed root.

#include <cstdint>

#include "decimal/binary_work.hpp"

namespace decreal {

// The root DecSqrt forms of a positive, normalised y (16 digits, the last two zero, as a stored
// magnitude unpacks): the estimate from the leading digits, three Newton steps at lengths 4, 6
// and 9, rounded on byte 8 (not yet cut to 14 digits). False where a step leaves what the binary
// form models; root is then not written.
bool BinarySquareRoot(const BinaryWork& y, BinaryWork& root);

// sqrt x for a canonical, positive, nonzero word x as DecSqrt gives it. False where
// BinarySquareRoot is; r is then not written.
bool SquareRootStoredWord(std::uint64_t x, std::uint64_t& r);

}  // namespace decreal
