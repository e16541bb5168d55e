/*
 * Generates the benchmark operands from seeded random streams and writes stored reals as plain
 * decimal text. A generated real is converted once into the public form and, by way of that text,
 * into BID64, so the ways being compared work on equal values. The order of the random draws is
 * part of the result: moving or adding a draw changes the values that follow it from the same
 * seed.
 */
#include "bench/operands.hpp"

#include <algorithm>
#include <random>

#include "decimal/work_form.hpp"

namespace decreal::bench {

namespace {

// The exponent byte is 0xC0 + e, so e = -64..63 fills 0x80..0xFF. Digits are packed two to a byte,
// and the first is drawn from 1..9, which keeps the value normalized and nonzero. A negative value
// is made by complementing the finished positive one.
DecReal MakeReal(std::mt19937_64& random, int exponent, Signs signs) {
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> leading(1, 9);
    std::bernoulli_distribution negative(signs == Signs::Both ? 0.5 : 0.0);
    DecReal x;
    x.Bytes[0] = static_cast<std::uint8_t>(0xC0 + exponent);
    for (int k = 1; k < DecLength; ++k) {
        const int high = k == 1 ? leading(random) : digit(random);
        x.Bytes[k] = static_cast<std::uint8_t>(high << 4 | digit(random));
    }
    if (negative(random)) ComplementInPlace(x);
    return x;
}

// The conversion is exact: a stored real has 14 digits and BID64 holds 16.
Bid64 ToBid(const DecReal& x) {
    FixedText text = FixedPointText(x);
    _IDEC_flags flags = 0;
    return bid64_from_string(text.data(), BidRounding, &flags);
}

Operand OperandOf(const DecReal& x) { return Operand{x, Real::FromBytes(x.Bytes), ToBid(x)}; }

}  // namespace

// A byte 0 of 0xBE means e = -2, so digits 123 give "0.00123". With e = 4, digits 45 give "4500".
FixedText FixedPointText(const DecReal& x) {
    // Zero-filling supplies the terminator, since the code below writes characters alone.
    FixedText text{};
    std::size_t n = 0;
    DecReal magnitude = x;
    if (DecSignBit(x) == 0) {
        ComplementInPlace(magnitude);
        text[n++] = '-';
    }
    if (DecIsZero(magnitude)) {
        text[n++] = '0';
        return text;
    }
    std::array<char, 14> digits{};
    int count = 0;
    for (int k = 1; k < DecLength; ++k) {
        digits[static_cast<std::size_t>(2 * k - 2)] = static_cast<char>('0' + (magnitude.Bytes[k] >> 4));
        digits[static_cast<std::size_t>(2 * k - 1)] = static_cast<char>('0' + (magnitude.Bytes[k] & 0x0F));
    }
    // Ends with the count of digits up to the last nonzero one, which drops trailing zeros.
    for (int k = 0; k < 14; ++k) {
        if (digits[static_cast<std::size_t>(k)] != '0') count = k + 1;
    }
    const int e = magnitude.Bytes[0] - 0xC0;
    if (e <= 0) {
        text[n++] = '0';
        text[n++] = '.';
        for (int k = 0; k < -e; ++k) text[n++] = '0';
        for (int k = 0; k < count; ++k) text[n++] = digits[static_cast<std::size_t>(k)];
        return text;
    }
    // Runs until both the integer part and the significant digits are written. With e = 2, digits
    // 12345 give "12.345"; the point is skipped when no digits remain after it.
    for (int k = 0; k < e || k < count; ++k) {
        if (k == e) text[n++] = '.';
        text[n++] = k < 14 ? digits[static_cast<std::size_t>(k)] : '0';
    }
    return text;
}

Operands MakeReals(std::uint64_t seed, int lowest, int highest, Signs signs) {
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int> exponent(lowest, highest);
    Operands operands;
    for (Operand& o : operands) {
        const int e = exponent(random);
        o = OperandOf(MakeReal(random, e, signs));
    }
    return operands;
}

OperandPairs MakePairs(std::uint64_t seed, int lowest, int highest, int decades, Signs signs) {
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int> exponent(lowest, highest);
    OperandPairs pairs;
    for (std::size_t k = 0; k < OperandCount; ++k) {
        const int e = exponent(random);
        pairs.First[k] = OperandOf(MakeReal(random, e, signs));
        // The clamped range still contains e, so it is not empty: e = 10 with 6 decades and a
        // highest of 10 gives 4..10.
        std::uniform_int_distribution<int> near(std::max(lowest, e - decades), std::min(highest, e + decades));
        const int f = near(random);
        pairs.Second[k] = OperandOf(MakeReal(random, f, signs));
    }
    return pairs;
}

IntegerOperands MakeIntegers(std::uint64_t seed, int lowest, int highest) {
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int> value(lowest, highest);
    IntegerOperands operands;
    for (std::size_t k = 0; k < OperandCount; ++k) {
        operands.Values[k] = static_cast<std::int16_t>(value(random));
        operands.Bid[k] = bid64_from_int32(operands.Values[k]);
    }
    return operands;
}

}  // namespace decreal::bench
