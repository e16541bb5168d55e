#pragma once
// Arithmetic over columns of stored reals: one call for a whole column, each element computed
// as the operation of decreal.hpp computes it, its operands' form checked on the way.

#include <decreal/decreal.hpp>

#include <cstddef>
#include <cstdint>

namespace decreal {

// What an element's operation gave: the library's outcome, or an operand that is not canonical.
enum class ElementStatus : std::uint8_t {
    Ok = 0,
    Refused = 1,
    Overflow = 2,
    NotCanonical = 3,
};

// The word written where an element has no value: a zero mantissa whose byte 0 is not 0x80,
// which no operation gives.
inline constexpr Real::Bytes MissingWord{};

// Reals of 8 bytes each, element k at Words + k * Step (a Step of 0 repeats one element).
struct ColumnOperand {
    const std::uint8_t* Words = nullptr;
    std::size_t Step = RealSize;
};

// For k < n: out[k] = a[k] op b[k] and status[k] its ElementStatus; an element that does not
// succeed (an operand not canonical, Refused, Overflow) gets MissingWord. Gives the number of
// elements that did not succeed. out holds n * RealSize bytes, status n.
std::size_t AddColumns(ColumnOperand a, ColumnOperand b, std::size_t n, std::uint8_t* out, std::uint8_t* status) noexcept;
std::size_t SubtractColumns(ColumnOperand a, ColumnOperand b, std::size_t n, std::uint8_t* out, std::uint8_t* status) noexcept;
std::size_t MultiplyColumns(ColumnOperand a, ColumnOperand b, std::size_t n, std::uint8_t* out, std::uint8_t* status) noexcept;

// For k < n: out[k] = from[k], and status[k] Ok where it is canonical, NotCanonical where not
// (see Real::CheckForm). Gives the number not canonical. out holds n * RealSize bytes, status n.
std::size_t CopyColumn(ColumnOperand from, std::size_t n, std::uint8_t* out, std::uint8_t* status) noexcept;

}  // namespace decreal
