#pragma once
// The two operand sets every operation is timed on, each holding the operands of every row.
//
// "realistic": what a user's data holds; 14 significant digits, magnitudes 1E-4..1E10 of both
// signs, the second operand of a pair within six decades of the first; each function on the
// arguments it is used for (the exponential below 100 in magnitude, the sine below 1000).
// "wide": exponents uniform over the whole range (or the range an operation is meant for).

#include <array>
#include <cstddef>

#include "bench/operands.hpp"

namespace decreal::bench {

// A number's fixed-point text and its length.
struct Text {
    FixedText Chars{};
    std::size_t Size = 0;
};
using Texts = std::array<Text, OperandCount>;

struct OperandSet {
    const char* Name = "";
    Operands First{};  // the arithmetic's pairs, and the operand of sign, trunc and round
    Operands Second{};
    Operands Positive{};  // square root and logarithms
    Operands ExpArguments{};
    Operands SineArguments{};
    Operands UnitArguments{};  // arcsine
    Operands IntegerRange{};   // to int16: every value converts
    IntegerOperands Integers{};
    Operands Dividends{};
    Operands Divisors{};
    Operands PowerBases{};
    IntegerOperands PowerExponents{};
    Operands TextValues{};
    Texts NumberTexts{};  // TextValues' fixed-point texts
};

const OperandSet& Realistic();
const OperandSet& WholeRange();

}  // namespace decreal::bench
