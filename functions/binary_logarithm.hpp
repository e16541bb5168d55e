#pragma once
// The logarithm's full-length steps carried on binary values.

#include "decimal/stored_binary.hpp"

namespace decreal {

// LogarithmStep at length L (4, 6 or 8) on binary values: u = 1 - e^y / x, y = y + u + u^2/2,
// each step as its stored operation at that length gives it, their Overflow and Underflow ORed
// into `raised` (Value unused). False, y and `raised` untouched, for another length or where
// the quotient's binary form does not model it.
bool LogarithmStepOnBinary(int L, const StoredBinary& x, StoredBinary& y, StoredBinaryResult& raised);

// What clearing a stored real's bytes from `length` (2 to 7) on leaves of y: its first
// 2 length - 2 digits (for a negative one, of its complement). False, y untouched, where that
// leaves no canonical word (a negative one whose complement's kept digits are all zero).
bool CutStoredBinaryToLength(int length, StoredBinary& y);

// Whether |1 - e^y / x| at length 8 exceeds 0.001, or the exponential left the range. False,
// `off` not written, where the quotient's binary form does not model it.
bool EstimateIsOffOnBinary(const StoredBinary& x, const StoredBinary& y, bool& off);

}  // namespace decreal
