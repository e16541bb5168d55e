#pragma once
// The squarings and products of an integer power at full length on binary values, from the
// unpacked word to the packed power.

#include <cstdint>

#include "decimal/stored_word.hpp"

namespace decreal {

// x^m (m >= 1) for a canonical word x by the square-and-multiply of DecPowerInt, every product as
// DecMultiply at length 8 forms it: Overflow when a product left the range above (its saturated
// value carried on), Underflow when one lost its digits below (its zero carried on).
StoredResult PowerStoredWord(std::uint64_t x, std::uint16_t m);

}  // namespace decreal
