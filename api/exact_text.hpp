#pragma once
// A real as the text of exactly its significant digits (the rule is Real::ToText's).

#include <cstddef>
#include <span>

#include "decimal/dec_real.hpp"

namespace decreal::api {

// Writes the exact text of x and a zero byte into out; returns its length (at most 20), or 0
// with out untouched when out is shorter than the length + 1.
std::size_t DecToExactText(const DecReal& x, std::span<char> out);

}  // namespace decreal::api
