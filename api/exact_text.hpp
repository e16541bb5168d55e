#pragma once
// A real as the text of exactly its significant digits (the rule is Real::ToText's).

#include <array>
#include <cstddef>
#include <decreal/decreal.hpp>
#include <span>

#include "decimal/dec_real.hpp"

namespace decreal::api {

// Writes the exact text of x and a zero byte into out; returns its length (at most 20), or 0
// with out untouched when out is shorter than the length + 1.
std::size_t DecToExactText(const DecReal& x, std::span<char> out);
// The same into the whole room of an ExactText, where it always fits: the bytes after the zero
// byte are then left anything.
std::size_t DecToExactText(const DecReal& x, std::array<char, ExactTextCapacity>& out);
// The same one digit at a time for every value: the reference the canonical words' text, written
// eight characters at a time, is held to.
std::size_t DecToExactTextLiteral(const DecReal& x, std::span<char> out);

}  // namespace decreal::api
