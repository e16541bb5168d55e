#pragma once
// The squarings and products of an integer power on binary values, from the unpacked word to the
// packed power, at every length the products are formed at.

#include <cstdint>

#include "decimal/stored_binary.hpp"
#include "decimal/stored_word.hpp"

namespace decreal {

// x^m (m >= 1) by the square-and-multiply of DecPowerInt, every product as DecMultiply at length
// 8 forms it: Overflow when a product left the range above (its saturated value carried on),
// Underflow when one lost its digits below (its zero carried on).
StoredBinaryResult PowerStoredBinary(const StoredBinary& x, std::uint16_t m);

// The same for a canonical word x with every product as DecMultiply at length n (4 to 8) forms
// it: each product packed at that length and read back by the next, a saturated negative one
// read back as zero. False for another length.
bool PowerStoredWordAtLength(int n, std::uint64_t x, std::uint16_t m, StoredResult& r);

// The same on a binary value, the power's conditions in r.
bool PowerStoredBinaryAtLength(int n, const StoredBinary& x, std::uint16_t m, StoredBinaryResult& r);

}  // namespace decreal
