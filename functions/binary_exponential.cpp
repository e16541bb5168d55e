#include "functions/binary_exponential.hpp"

#include "decimal/binary_work.hpp"

namespace decreal {

namespace {

constexpr StoredBinary One = BinaryOfWord(StoredOne);

// The scaled argument at length N: the cut digits with exponent -q.
template <int N>
StoredBinary Scaled(std::uint64_t x, int q) {
    const BinaryWork w = BinaryUnpack<N>(x);
    const std::uint64_t digits = CutToLength<N>(w.Digits) / 100;
    return digits == 0 ? StoredBinary{} : StoredBinary{IsNegativeWord(x), -q, digits};
}

}  // namespace

ExpSeries ExpSeriesOfStoredWord(int n, std::uint64_t x) {
    ExpSeries e;
    if (x == StoredZero) {
        e.Sum.Value = One;
        return e;
    }
    const int q = (n - 4) / 4;
    const int k = q + WordExponent(MagnitudeWord(x));
    if (k > 4) {
        e.Decided = true;
        if (!IsNegativeWord(x)) e.Sum = {StoredBinaryLargest, true, false};
        return e;
    }
    StoredBinary u;
    if (k <= 0) {
        u = BinaryOfWord(x);
    } else {
        e.Power = static_cast<std::uint16_t>(PowerOfTenTable.Of[k]);
        u = n == 4 ? Scaled<4>(x, q) : n == 6 ? Scaled<6>(x, q) : Scaled<8>(x, q);
    }
    StoredBinaryResult& s = e.Sum;
    s.Value = One;
    StoredBinary t = One;
    for (int i = 0; i < 3; ++i) {
        const StoredBinaryResult p = MultiplyStoredBinary(u, t);
        t = DivideStoredBinaryBySmallInt(p.Value, i + 1);
        const StoredBinaryResult sum = AddStoredBinary(t, s.Value);
        s = {sum.Value, s.Overflow || p.Overflow || sum.Overflow, s.Underflow || p.Underflow};
    }
    return e;
}

}  // namespace decreal
