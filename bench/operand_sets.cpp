/*
 * Builds the two operand sets that the benchmarks read, one kept near everyday magnitudes and one
 * spread widely. Each generator call has its own seed, so changing one row's range leaves the
 * values of the other rows as they were. Texts are derived last, from the finished TextValues, so
 * that text k spells value k. A set is built on the first call of its accessor and then shared by
 * reference.
 */
#include "bench/operand_sets.hpp"

#include <cstring>
#include <utility>

namespace decreal::bench {

namespace {

// The length is measured once here, so the timed loops need no scan for the terminator.
Texts TextsOf(const Operands& values) {
    Texts texts{};
    for (std::size_t k = 0; k < OperandCount; ++k) {
        texts[k].Chars = FixedPointText(values[k].Dec);
        texts[k].Size = std::strlen(texts[k].Chars.data());
    }
    return texts;
}

// Exponents of 0.d1..d14 x 10^e: magnitudes 1E-4..1E10 are e = -3..10.
constexpr int RealisticLowest = -3;
constexpr int RealisticHighest = 10;
constexpr int RealisticDecades = 6;

OperandSet MakeRealistic() {
    OperandSet s;
    s.Name = "realistic";
    OperandPairs pairs = MakePairs(101, RealisticLowest, RealisticHighest, RealisticDecades, Signs::Both);
    s.First = pairs.First;
    s.Second = pairs.Second;
    s.Positive = MakeReals(102, RealisticLowest, RealisticHighest, Signs::Positive);
    s.ExpArguments = MakeReals(103, RealisticLowest, 2, Signs::Both);
    s.SineArguments = MakeReals(104, RealisticLowest, 3, Signs::Both);
    // An exponent of at most 0 gives 0.d1..d14, below 1 in magnitude and so inside the arcsine's
    // domain.
    s.UnitArguments = MakeReals(105, RealisticLowest, 0, Signs::Both);
    // Exponent 4 bounds the magnitude by 10^4, well inside the int16 limit of 32767.
    s.IntegerRange = MakeReals(106, RealisticLowest, 4, Signs::Both);
    s.Integers = MakeIntegers(107, -32768, 32767);
    // Remainders of integers from 1 to 1E10 by divisors from 1 up to the dividend, within six decades.
    OperandPairs division = MakePairs(108, 1, RealisticHighest, RealisticDecades, Signs::Both);
    s.Dividends = division.First;
    s.Divisors = division.Second;
    for (std::size_t k = 0; k < OperandCount; ++k) {
        // MakePairs may give the second value the larger magnitude, as with 3.5 and 1200. The swap
        // makes 1200 the dividend, and both keep their signs.
        if (Abs(s.Dividends[k].Public).value() < Abs(s.Divisors[k].Public).value()) std::swap(s.Dividends[k], s.Divisors[k]);
    }
    s.PowerBases = MakeReals(109, -1, 1, Signs::Both);
    s.PowerExponents = MakeIntegers(110, -20, 20);
    s.TextValues = MakeReals(111, RealisticLowest, RealisticHighest, Signs::Both);
    s.NumberTexts = TextsOf(s.TextValues);
    return s;
}

// The mixes the benchmarks have always used.
OperandSet MakeWholeRange() {
    OperandSet s;
    s.Name = "wide";
    s.First = MakeReals(1, -64, 63, Signs::Both);
    s.Second = MakeReals(2, -64, 63, Signs::Both);
    s.Positive = MakeReals(3, -64, 63, Signs::Positive);
    s.ExpArguments = MakeReals(4, -6, 2, Signs::Both);
    s.SineArguments = MakeReals(5, -6, 3, Signs::Both);
    s.UnitArguments = MakeReals(6, -8, 0, Signs::Both);
    s.IntegerRange = MakeReals(7, -1, 4, Signs::Both);
    s.Integers = MakeIntegers(8, -32768, 32767);
    // Drawn independently and not swapped, so a dividend here may be smaller than its divisor.
    s.Dividends = MakeReals(9, 0, 12, Signs::Both);
    s.Divisors = MakeReals(10, 1, 6, Signs::Both);
    s.PowerBases = MakeReals(11, -1, 1, Signs::Both);
    s.PowerExponents = MakeIntegers(12, -20, 20);
    s.TextValues = MakeReals(13, -8, 15, Signs::Both);
    s.NumberTexts = TextsOf(s.TextValues);
    return s;
}

}  // namespace

const OperandSet& Realistic() {
    // Benchmarks hold references into this object until they run, so it must last as long as the
    // program.
    static const OperandSet s = MakeRealistic();
    return s;
}

const OperandSet& WholeRange() {
    static const OperandSet s = MakeWholeRange();
    return s;
}

}  // namespace decreal::bench
