#include "functions/binary_exponential.hpp"

#include "decimal/binary_power.hpp"
#include "decimal/binary_work.hpp"
#include "decimal/stored_binary.hpp"

namespace decreal {

namespace {

constexpr StoredBinary One = BinaryOfWord(StoredOne);

// The scaled argument at a length N below 8: the digits cut to it, with exponent 0.
template <int N>
StoredBinary Scaled(std::uint64_t x) {
    const BinaryWork w = BinaryUnpack<N>(x);
    const std::uint64_t digits = CutToLength<N>(w.Digits) / 100;
    return digits == 0 ? StoredBinary{} : StoredBinary{IsNegativeWord(x), 0, digits};
}

// 1 + u + u^2/2 + u^3/6, each term the one before times u over i + 1. The first term is u itself:
// u x 1 is u's digits exactly (a 14-digit product never rounds, and its one leading zero is
// normalised away at any exponent u can have), and u / 1 only normalises them, as they are.
StoredBinaryResult Series(const StoredBinary& u) {
    StoredBinaryResult s = AddStoredBinary(u, One);
    StoredBinary sum = s.Value;
    bool overflow = s.Overflow;
    bool underflow = false;
    const auto term = [&](const StoredBinary& t, auto divide) {
        const StoredBinaryResult p = MultiplyStoredBinary(t, u);
        const StoredBinary next = divide(p.Value);
        s = AddStoredBinary(next, sum);
        sum = s.Value;
        overflow = overflow || p.Overflow || s.Overflow;
        underflow = underflow || p.Underflow;
        return next;
    };
    const StoredBinary t2 = term(u, DivideStoredBinaryByConstant<2>);
    term(t2, DivideStoredBinaryByConstant<3>);
    return {sum, overflow, underflow};
}

}  // namespace

StoredBinaryResult ExpOfStoredBinary(const StoredBinary& x) {
    if (x.Digits == 0) return {One};
    const int k = 1 + x.Exponent;
    if (k > 4) return x.Negative ? StoredBinaryResult{} : StoredBinaryResult{StoredBinaryLargest, true};
    if (k <= 0) return Series(x);
    // At full length the scaled argument keeps every digit.
    const StoredBinaryResult s = Series({x.Negative, -1, x.Digits});
    // The sum is positive (above 1/3 for |U| < 1) and the power even: a power that left the range
    // is the largest magnitude, as DecPowerInt gives it, and only its Overflow is raised.
    const StoredBinaryResult p = PowerStoredBinary(s.Value, static_cast<std::uint16_t>(PowerOfTenTable.Of[k]));
    return {p.Overflow ? StoredBinaryLargest : p.Value, s.Overflow || p.Overflow, s.Underflow};
}

StoredResult ExpOfStoredWord(int n, std::uint64_t x) {
    if (n == 8) {
        const StoredBinaryResult e = ExpOfStoredBinary(BinaryOfWord(x));
        return {WordOfBinary(e.Value), e.Overflow, e.Underflow};
    }
    if (x == StoredZero) return {StoredOne};
    const int k = WordExponent(MagnitudeWord(x));
    if (k > 4) return IsNegativeWord(x) ? StoredResult{} : StoredResult{StoredLargest, true};
    if (k <= 0) {
        const StoredBinaryResult s = Series(BinaryOfWord(x));
        return {WordOfBinary(s.Value), s.Overflow, s.Underflow};
    }
    const StoredBinaryResult s = Series(n == 4 ? Scaled<4>(x) : Scaled<6>(x));
    // As at full length, the power of the positive sum at length n.
    StoredResult power;
    PowerStoredWordAtLength(n, WordOfBinary(s.Value), static_cast<std::uint16_t>(PowerOfTenTable.Of[k]), power);
    if (power.Overflow) power.Word = StoredLargest;
    return {power.Word, s.Overflow || power.Overflow, s.Underflow};
}

}  // namespace decreal
