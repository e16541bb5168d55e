#pragma once
// The strict reading of a text that ends at its first zero byte (the C interface's texts).

#include <decreal/decreal.hpp>

#include <string_view>

namespace decreal::api {

// Real::Parse of the text before the first zero byte of `text` (all of it when it has none).
Result<Real> ParseToZeroByte(std::string_view text) noexcept;

}  // namespace decreal::api
