#pragma once
// The binary arithmetic: the same operations as the literal arithmetic (decimal/
// literal_arithmetic.hpp) on a stored real held in binary (StoredBinary), each giving exactly the
// bytes and conditions of the stored operation it stands for. An algorithm written once over an
// arithmetic runs on this one where its operands are canonical words: it unpacks them once, works
// in 64-bit words, and packs its result once.
//
// A step this arithmetic does not model (a quotient near the range's end, ...) declines: the
// algorithm's result is then not used and the caller runs the literal arithmetic, which gives the
// same bytes. Shortcuts that only this arithmetic takes are named here (ProductByOne, EndsSeries).

#include <cstdint>
#include <type_traits>

#include "decimal/binary_divide.hpp"
#include "decimal/binary_work.hpp"
#include "decimal/dec_real.hpp"
#include "decimal/fast_switch.hpp"
#include "decimal/status.hpp"
#include "decimal/stored_binary.hpp"
#include "decimal/stored_word.hpp"

namespace decreal {

// A divisor for quotients at working length L, as the binary arithmetic makes it ready: its
// working form at L + 1 and, where the division takes its reciprocal path, the reciprocal.
template <int L>
struct BinaryDivisor {
    BinaryWork Y;
    bool Negative = false;
    bool HasReciprocal = false;
    LengthWork Reciprocal;
};

class BinaryArithmetic {
public:
    using Value = StoredBinary;
    static constexpr StoredBinary One{false, 1, PowerOfTen(13)};
    static constexpr StoredBinary MinusOne{true, 1, PowerOfTen(13)};
    static constexpr StoredBinary HalfPi = BinaryOfWord(0xC115707963267948);
    static constexpr StoredBinary Pi = BinaryOfWord(0xC131415926535897);
    static constexpr StoredBinary Zero{};
    static constexpr StoredBinary Largest = StoredBinaryLargest;
    static constexpr StoredBinary MostNegative{true, 63, StoredBinaryLargest.Digits};
    // The value of a canonical stored word.
    static constexpr StoredBinary Constant(std::uint64_t word) { return BinaryOfWord(word); }

    [[nodiscard]] constexpr Status Raised() const { return raised_; }
    [[nodiscard]] constexpr bool Refused() const { return refused_; }
    constexpr void Refuse() { refused_ = true; }
    // Steps of a series are unrolled (decimal/arithmetics.hpp).
    static constexpr bool UnrollsSteps = true;
    static constexpr std::integral_constant<int, DecLength> FullLength{};
    [[nodiscard]] constexpr bool Declined() const { return declined_; }
    constexpr void Decline() { declined_ = true; }
    constexpr void Raise(Condition c) { raised_.Raise(c); }
    // Forgets the conditions raised so far: for an algorithm that passes on none of its steps'
    // and looks at one step's own.
    constexpr void ClearRaised() { raised_ = {}; }
    // The conditions raised so far, replaced by `with`.
    constexpr Status Exchange(Status with) {
        const Status old = raised_;
        raised_ = with;
        return old;
    }

    // A step's value, its conditions raised.
    constexpr StoredBinary Kept(const StoredBinaryResult& r) {
        raised_ |= r.Raised;
        return r.Value;
    }

    // Each operation writes r, which may be an operand.
    constexpr void Sum(const StoredBinary& a, const StoredBinary& b, StoredBinary& r) { r = Kept(AddStoredBinary(a, b)); }
    constexpr void Difference(const StoredBinary& a, const StoredBinary& b, StoredBinary& r) {
        r = Kept(SubtractStoredBinary(a, b));
    }
    // a + a: twice the digits, the last dropped when they gain one.
    constexpr void Twice(const StoredBinary& a, StoredBinary& r) { r = Kept(DoubleStoredBinary(a)); }
    constexpr void Product(const StoredBinary& a, const StoredBinary& b, StoredBinary& r) {
        r = Kept(MultiplyStoredBinary(a, b));
    }
    // x times one is x: a 14-digit product never rounds, and its one leading zero is normalised
    // away at any exponent x can have.
    static constexpr void ProductByOne(const StoredBinary& x, StoredBinary& r) { r = x; }
    // x / divisor(I) at full length, truncated, for a series' step I (never a condition: the
    // range loses the quotient as zero), and x / D.
    // A divisor of one leaves x as it is: the quotient only normalises, and a stored value is
    // normalised already.
    template <int I, typename Divisor>
    static constexpr void QuotientBy(const StoredBinary& x, std::integral_constant<int, I> /*i*/, Divisor /*d*/,
                                     StoredBinary& r) {
        if constexpr (Divisor{}(I) == 1) {
            r = x;
        } else {
            r = DivideStoredBinaryByConstant<Divisor{}(I)>(x);
        }
    }
    template <int D>
    static constexpr void QuotientBy(const StoredBinary& x, std::integral_constant<int, D> d, StoredBinary& r) {
        QuotientBy(
            x, d, [](int k) { return k; }, r);
    }
    // ---- At a working length L - 1 (the operations' n), 4 to 8 ----
    // DecMultiply at length L: at full length the stored product; below it the product of the
    // values unpacked at L, packed there, Underflow where its digits were lost.
    template <int L>
    constexpr void Product(const StoredBinary& a, const StoredBinary& b, StoredBinary& r, std::integral_constant<int, L> /*n*/) {
        if constexpr (L == DecLength) {
            Product(a, b, r);
        } else {
            bool lost = false;
            const BinaryWork p = BinaryMultiply<L>(UnpackStoredBinary<L>(a), UnpackStoredBinary<L>(b), lost);
            r = Kept(PackStoredBinary<L>(a.Negative != b.Negative, p));
            raised_.RaiseWhen(lost || (p.Exponent < -64 && CutToLength<L>(p.Digits) != 0), Condition::Underflow);
        }
    }
    // DecDivide at length L (b canonical, not zero): on the working form at L + 1, the quotient
    // rounded half up on the pair after its kept digits, packed with the range's rules. Declines
    // where the binary form does not model it, or b unpacks to zero.
    template <int L>
    constexpr void Quotient(const StoredBinary& a, const StoredBinary& b, StoredBinary& r, std::integral_constant<int, L> n) {
        Quotient(a, DivisorAt(b, n), r, n);
    }
    // A divisor made ready once for quotients at length L by any dividend: where the division takes
    // the divisor's reciprocal, that reciprocal.
    template <int L>
    static constexpr BinaryDivisor<L> DivisorAt(const StoredBinary& b, std::integral_constant<int, L> /*n*/) {
        constexpr int M = L + 1;
        BinaryDivisor<L> d{UnpackStoredBinary<M>(b), b.Negative, false, {}};
        d.HasReciprocal = d.Y.Digits >= PowerOfTen(15) && CutToLength<M>(d.Y.Digits) % PowerOfTen(14) != 0 &&
                          LengthReciprocal<M>(d.Y.Digits, d.Y.Exponent, d.Reciprocal);
        return d;
    }
    template <int L>
    constexpr void Quotient(const StoredBinary& a, const BinaryDivisor<L>& d, StoredBinary& r,
                            std::integral_constant<int, L> /*n*/) {
        constexpr int M = L + 1;
        const BinaryWork x = UnpackStoredBinary<M>(a);
        BinaryWork q = BinaryWorkZero;
        if (CutToLength<M>(d.Y.Digits) == 0) {
            Decline();
            return;
        }
        if (a.Digits == 0) {
            r = {};
            return;
        }
        if (!d.HasReciprocal) {
            if (!BinaryDivide<M>(x, d.Y, q)) {
                Decline();
                return;
            }
        } else if (CutToLength<M>(x.Digits) != 0) {
            // BinaryDivide's product with the reciprocal.
            LengthWork p;
            if (x.Digits < PowerOfTen(15) || !LengthProduct<M>(AtLength<M>(x.Digits, x.Exponent), d.Reciprocal, p)) {
                Decline();
                return;
            }
            q = {p.Digits * PowerOfTen(16 - DigitsAtLength<M>), p.Exponent};
        }
        r = Kept(PackStoredBinary<M>(a.Negative != d.Negative, BinaryRound<M>(q)));
    }
    // 1 / x at length L; declines for a zero x. At full length a divisor of more than two digits
    // takes its reciprocal alone: its product with one is the reciprocal's own 16 digits (one
    // times 16 digits never rounds, and the product's one leading zero is normalised away), so
    // only the rounding is left.
    template <int L>
    constexpr void Reciprocal(const StoredBinary& x, StoredBinary& r, std::integral_constant<int, L> n) {
        LengthWork z;
        if constexpr (L == DecLength) {
            if (x.Digits % PowerOfTen(12) != 0 && LengthReciprocal<9>(x.Digits * 100, x.Exponent, z)) {
                r = Kept(PackStoredBinary<9>(x.Negative, BinaryRound<9>({z.Digits, z.Exponent})));
                return;
            }
        }
        Quotient(One, x, r, n);
    }
    // DecDivideBySmallInt(L, D): at full length the stored quotient; below it on the working form
    // at L + 1. It raises nothing.
    template <int D, int L>
    static constexpr void QuotientBy(const StoredBinary& x, std::integral_constant<int, D> /*d*/, StoredBinary& r,
                                     std::integral_constant<int, L> /*n*/) {
        if constexpr (L == DecLength) {
            r = DivideStoredBinaryByConstant<D>(x);
        } else {
            r = PackStoredBinary<L + 1>(x.Negative, BinaryDivideBySmallInt<L + 1>(UnpackStoredBinary<L + 1>(x), D)).Value;
        }
    }
    // The stored value's bytes from L on cleared; declines where that leaves no canonical word.
    template <int L>
    constexpr void ClearFrom(std::integral_constant<int, L> /*length*/, StoredBinary& y) {
        if constexpr (L < DecLength) {
            if (!CutStoredBinaryToLength(L, y)) Decline();
        }
    }

    static constexpr void Negate(const StoredBinary& x, StoredBinary& r) { r = NegateStoredBinary(x); }
    static constexpr bool IsZero(const StoredBinary& x) { return x.Digits == 0; }
    // The exponent as the value unpacks (a nonzero value).
    static constexpr int Exponent(const StoredBinary& x) { return x.Exponent; }
    static constexpr void Magnitude(const StoredBinary& x, StoredBinary& r) { r = {false, x.Exponent, x.Digits}; }
    static constexpr bool IsNegative(const StoredBinary& x) { return x.Negative; }
    // -1, 0 or 1 in the numeric order (the stored words' order).
    static constexpr int Compare(const StoredBinary& a, const StoredBinary& b) {
        if (a.Negative != b.Negative) return a.Negative ? -1 : 1;
        const int magnitude = a.Exponent != b.Exponent ? (a.Exponent < b.Exponent ? -1 : 1)
                              : a.Digits != b.Digits   ? (a.Digits < b.Digits ? -1 : 1)
                                                       : 0;
        return a.Negative ? -magnitude : magnitude;
    }
    // The integer factor(I) (1 to 99999) of a series' step I.
    template <int I, typename Factor>
    static constexpr StoredBinary Whole(std::integral_constant<int, I> /*i*/, Factor /*f*/) {
        constexpr auto n = static_cast<std::uint64_t>(Factor{}(I));
        static_assert(n >= 1 && n <= 99'999);
        constexpr int digits = n < 10 ? 1 : n < 100 ? 2 : n < 1000 ? 3 : n < 10'000 ? 4 : 5;
        return {false, digits, n * PowerOfTen(14 - digits)};
    }
    // A series whose terms shrink and keep their sign, or alternate, ends where a term is zero or
    // lies `places` digits below the sum: the sum's alignment drops it and every later one. The
    // caller states the places its series needs (16 for terms of one sign, 18 for alternating).
    static constexpr bool EndsSeries(const StoredBinary& term, const StoredBinary& sum, int places) {
        return term.Digits == 0 || sum.Exponent - term.Exponent >= places;
    }

private:
    Status raised_;
    bool refused_ = false;
    bool declined_ = false;
};

// f(n) with n as an integral_constant, for n among Lengths; the binary arithmetic declines any
// other length.
template <int... Lengths, typename F>
constexpr auto AtLength(BinaryArithmetic& a, int n, F&& f) {
    decltype(f(std::integral_constant<int, DecLength>{})) r{};
    const bool found = ((n == Lengths ? (r = f(std::integral_constant<int, Lengths>{}), true) : false) || ...);
    if (!found) a.Decline();
    return r;
}

// The stored real of a canonical DecReal in binary, and back.
inline StoredBinary BinaryOfReal(const DecReal& x) { return BinaryOfWord(LoadWord(x.Bytes.data())); }
inline void StoreBinary(const StoredBinary& v, DecReal& r) { StoreWord(r.Bytes.data(), WordOfBinary(v)); }

// Runs algorithm(arithmetic, operands...) over the binary arithmetic: where the fast paths are
// built, every operand is a canonical word and no step declined, stores the result in r (not where
// the operands were refused: then Refused is raised), raises the conditions and returns true.
// False ("not taken") means only: run the literal arithmetic.
template <StepConditions Conditions, typename Algorithm, typename... Operands>
bool RunBinary(Algorithm&& algorithm, DecReal& r, Status& status, const Operands&... operands) {
    if constexpr (!FastPaths) {
        return false;
    } else {
        if (!(IsCanonicalWord(LoadWord(operands.Bytes.data())) && ...)) return false;
        BinaryArithmetic a;
        const StoredBinary v = algorithm(a, BinaryOfReal(operands)...);
        if (a.Declined()) return false;
        if (a.Refused()) {
            status.Raise(Condition::Refused);
            return true;
        }
        StoreBinary(v, r);
        if constexpr (Conditions == StepConditions::Passed) status |= a.Raised();
        return true;
    }
}

}  // namespace decreal
