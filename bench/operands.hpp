#pragma once
// The operand mixes the benchmarks cycle through: the same values as stored reals and as BID64,
// generated once from a fixed seed, outside the timed loops.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include <decreal/decreal.hpp>

#include "bench/bid64.hpp"
#include "decimal/dec_real.hpp"

namespace decreal::bench {

// A power of two, so that the cycling index is a mask.
inline constexpr std::size_t OperandCount = 256;

// One value three ways: the library's own form, the public Real and BID64.
struct Operand {
    DecReal Dec{};
    Real Public{};
    Bid64 Bid = 0;
};

using Operands = std::array<Operand, OperandCount>;

enum class Signs : std::uint8_t { Both, Positive };

// Values 0.d1..d14 x 10^e with 14 random digits (d1 nonzero) and e uniform in lowest..highest.
Operands MakeReals(std::uint64_t seed, int lowest, int highest, Signs signs);

// Pairs made as MakeReals makes its values, the second's exponent uniform over those within
// `decades` of the first's and inside lowest..highest.
struct OperandPairs {
    Operands First{};
    Operands Second{};
};
OperandPairs MakePairs(std::uint64_t seed, int lowest, int highest, int decades, Signs signs);

// Integers uniform in lowest..highest, as 16-bit values and as BID64.
struct IntegerOperands {
    std::array<std::int16_t, OperandCount> Values{};
    std::array<Bid64, OperandCount> Bid{};
};
IntegerOperands MakeIntegers(std::uint64_t seed, int lowest, int highest);

// The fixed-point text of a stored real ("-0.00123", "4500"), zero-terminated, at most 80
// characters before the terminator for exponents -64..63.
using FixedText = std::array<char, 96>;
FixedText FixedPointText(const DecReal& x);

// The next index of a cycle through the operands.
constexpr std::size_t NextIndex(std::size_t i) { return (i + 1) & (OperandCount - 1); }

}  // namespace decreal::bench
