#pragma once
// TOSTR's text written into a caller's room: the one writer behind Real::ToFixedText and the C
// interface's decreal_to_fixed_text.

#include <decreal/decreal.hpp>

#include <span>

namespace decreal::api {

// Writes x's fixed-point text and its zero byte into out, under Real::ToFixedText's rules (at
// most FixedTextCapacity bytes of out are used). False when refused; out[0] is then a zero byte
// (when out has one), and nothing else of out is promised.
bool WriteFixedText(const Real& x, int decimals, int width, FixedTextStyle style, std::span<char> out) noexcept;

}  // namespace decreal::api
