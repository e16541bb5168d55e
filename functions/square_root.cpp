#include "functions/square_root.hpp"

#include <array>
#include <cstddef>

#include "decimal/bcd_bytes.hpp"
#include "decimal/binary_divide.hpp"
#include "decimal/fast_paths.hpp"
#include "decimal/length_arithmetic.hpp"
#include "decimal/work_arithmetic.hpp"

namespace decreal {

namespace {

// ---- The estimate and the first step's quotient, as each arithmetic takes them ----

// The root of an estimate's leading digits v (0 to 9999), and the estimate 0.s5 x 10^exponent
// from the root s: two digits and 50, bytes 1 and 2 at length 4.
template <typename Sink>
int RootOfLeading(WorkArithmetic<Sink>& /*a*/, int v) {
    return IntSquareRoot(static_cast<std::uint16_t>(v));
}
template <typename Sink>
WorkReal Estimate(WorkArithmetic<Sink>& /*a*/, int s, int exponent) {
    WorkReal r;
    r.Exponent = exponent;
    r.Mantissa[1] = BinaryToBcd(s);
    r.Mantissa[2] = 0x50;
    return r;
}

// In binary the root is read from a table, not formed by seven integer divisions.
constexpr auto EstimateRoots = [] {
    std::array<std::uint8_t, 10'000> table{};
    for (std::uint16_t v = 0; v < 10'000; ++v) table[v] = static_cast<std::uint8_t>(IntSquareRoot(v));
    return table;
}();
[[maybe_unused]] int RootOfLeading(LengthArithmetic& /*a*/, int v) { return EstimateRoots[static_cast<std::size_t>(v)]; }
[[maybe_unused]] LengthWork Estimate(LengthArithmetic& /*a*/, int s, int exponent) {
    return {(static_cast<std::uint64_t>(s) * 100 + 50) * 100, exponent};
}

// The first step's quotient y / z by the estimate z at length 4.
template <typename Sink>
void QuotientByEstimate(WorkArithmetic<Sink>& a, const WorkReal& y, const WorkReal& z, int /*s*/, WorkReal& r) {
    a.Quotient(4, y, z, r);
}

// In binary, from the estimate's reciprocal: the estimate is two digits and 50, so there are
// only 90, and the reciprocal's digits and its exponent less the estimate's depend on those
// digits alone (the steps' exponents stay far from the range's end for an estimate's exponent
// of at most 33 either way). An estimate of one digit (a y not normalised) declines.
struct EstimateReciprocal {
    LengthWork Value;  // for the estimate's exponent 0
    bool Modelled = false;
};
constexpr auto EstimateReciprocals = [] {
    std::array<EstimateReciprocal, 100> table{};
    for (std::size_t root = 10; root < 100; ++root) {
        EstimateReciprocal& r = table[root];
        r.Modelled = LengthReciprocal<4>((std::uint64_t{root} * 100 + 50) * PowerOfTen(12), 0, r.Value);
    }
    return table;
}();

[[maybe_unused]] void QuotientByEstimate(LengthArithmetic& a, const LengthWork& y, const LengthWork& z, int s, LengthWork& r) {
    const EstimateReciprocal& reciprocal = EstimateReciprocals[static_cast<std::size_t>(s)];
    if (!reciprocal.Modelled || z.Exponent > 33 || z.Exponent < -33 ||
        !LengthProduct<4>(AtLength<4>(y.Digits, y.Exponent), {reciprocal.Value.Digits, reciprocal.Value.Exponent - z.Exponent},
                          r)) {
        a.Decline();
    }
}

// ---- The algorithm ----

// sqrt y for a positive, normalised y at length 9, not rounded: a three-digit estimate from the
// leading digits, then three Newton steps z = (y / z + z) / 2 at lengths 4, 6 and 9, the
// halving truncated.
template <typename Arithmetic, typename Final, typename Value = typename Arithmetic::Value>
Value SquareRootOf(Arithmetic& a, Final final_length, const Value& y) {
    const int e = a.Exponent(y);
    int exponent = e / 2;
    int v = a.LeadingDigits(final_length, y);
    // An odd exponent reads the operand as 0.0d1d2d3... x 10^(e+1): three digits.
    if (e % 2 != 0) {
        v /= 10;
        if (e >= 0) exponent += 1;
    }
    const int s = RootOfLeading(a, v);
    Value z = Estimate(a, s, exponent);
    a.Tell("seed", -1, final_length, z);
    NewtonSteps<3, 4>(a, final_length, z, [&](auto i, auto length, auto... /*grown_from*/) {
        Value quotient;
        if (i == 0) {
            QuotientByEstimate(a, y, z, s, quotient);
        } else {
            a.Quotient(length, a.Cut(length, final_length, y), z, quotient);
        }
        a.Sum(length, quotient, z, z);
        a.Halve(length, z);
        a.Tell("step", i, length, z);
    });
    a.Round(final_length, z);
    a.Tell("rounded", -1, final_length, z);
    return z;
}

// DecSqrt through the working form, each step told to `sink`.
template <typename Sink>
void SqrtLiteral(const DecReal& x, DecReal& r, Status& status, const Sink& sink) {
    if (DecSignBit(x) == 0) {
        status.Raise(Condition::Refused);
        return;
    }
    if (DecIsZero(x)) {
        MakeDecZero(r);
        return;
    }
    constexpr int L = GuardedLength;
    WorkArithmetic<Sink> a{sink};
    WorkReal w;
    Unpack(L, x, w);
    Pack(L, SquareRootOf(a, L, w), r, status);
}

}  // namespace

bool SquareRootStoredBinary(const StoredBinary& x, StoredBinary& r) {
    if (x.Digits == 0) {
        r = {};
        return true;
    }
    LengthArithmetic a;
    const LengthWork root = SquareRootOf(a, LengthOf<GuardedLength>{}, LengthWork{x.Digits * 100, x.Exponent});
    if (a.Declined()) return false;
    // The root is cut to 14 digits; its exponent lies within -32..32.
    r = {false, root.Exponent, root.Digits / 100};
    return true;
}

void DecSqrt(const DecReal& x, DecReal& r, Status& status) {
    const std::uint64_t w = LoadWord(x.Bytes.data());
    StoredBinary root;
    if (!TakeFastPath(w) || IsNegativeWord(w) || !SquareRootStoredBinary(BinaryOfWord(w), root)) {
        DecSqrtLiteral(x, r, status);
        return;
    }
    StoreWord(r.Bytes.data(), WordOfBinary(root));
}

void DecSqrtLiteral(const DecReal& x, DecReal& r, Status& status) { SqrtLiteral(x, r, status, NoSteps{}); }

void DecSqrtSteps(const DecReal& x, DecReal& r, Status& status, const StepSink& sink) { SqrtLiteral(x, r, status, sink); }

}  // namespace decreal
