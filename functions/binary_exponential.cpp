#include "functions/binary_exponential.hpp"

#include "decimal/binary_power.hpp"
#include "decimal/binary_work.hpp"
#include "decimal/expects.hpp"
#include "decimal/stored_binary.hpp"

namespace decreal {

namespace {

constexpr StoredBinary One = BinaryOfWord(StoredOne);

// The scaled argument at length N: the digits its unpacking at that length keeps, with exponent
// -q.
template <int N>
StoredBinary Scaled(const StoredBinary& x, int q) {
    const std::uint64_t digits = CutToLength<N>(UnpackStoredBinary<N>(x).Digits) / 100;
    return digits == 0 ? StoredBinary{} : StoredBinary{x.Negative, -q, digits};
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

StoredBinaryResult ExpOfStoredBinary(int n, const StoredBinary& x) {
    if (x.Digits == 0) return {One};
    const int q = (n - 4) / 4;
    const int k = q + x.Exponent;
    if (k > 4) return x.Negative ? StoredBinaryResult{} : StoredBinaryResult{StoredBinaryLargest, true};
    if (k <= 0) return Series(x);
    // The scaled argument is unpacked at the lengths the logarithm's steps run at.
    DECREAL_EXPECTS(n == 4 || n == 6 || n == 8);
    const StoredBinaryResult s = Series(n == 4 ? Scaled<4>(x, q) : n == 6 ? Scaled<6>(x, q) : Scaled<8>(x, q));
    // The sum is positive (above 1/3 for |U| < 1) and the power even: a power that left the range
    // is the largest magnitude, as DecPowerInt gives it, and only its Overflow is raised.
    StoredBinaryResult p;
    PowerStoredBinaryAtLength(n, s.Value, static_cast<std::uint16_t>(PowerOfTenTable.Of[k]), p);
    return {p.Overflow ? StoredBinaryLargest : p.Value, s.Overflow || p.Overflow, s.Underflow};
}

StoredResult ExpOfStoredWord(int n, std::uint64_t x) {
    const StoredBinaryResult e = ExpOfStoredBinary(n, BinaryOfWord(x));
    return {WordOfBinary(e.Value), e.Overflow, e.Underflow};
}

}  // namespace decreal
