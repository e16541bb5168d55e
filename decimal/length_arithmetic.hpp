#pragma once
// The binary arithmetic at a length: the same steps as the literal one (decimal/
// work_arithmetic.hpp) on values held at the width of their length (LengthWork: at length L
// bytes 1..L-1 of the working form, 2L-2 digits in one binary number), each giving exactly the
// digits and exponent of the working-form step it stands for. Lengths are integral_constants,
// so that every step's powers of ten are known where it is compiled.
//
// A step these values do not model (near the exponent range's end, a divisor of two digits or
// fewer, ...) declines: the algorithm's result is then not used and the caller runs the literal
// arithmetic, which gives the same bytes. The steps tell nothing: decreal explain runs the
// literal arithmetic.

#include <cstdint>
#include <type_traits>
#include <utility>

#include "decimal/binary_work.hpp"
#include "decimal/divide_steps.hpp"
#include "decimal/length_steps.hpp"
#include "decimal/precision_loop.hpp"

namespace decreal {

class LengthArithmetic {
public:
    using Value = LengthWork;

    [[nodiscard]] constexpr bool Declined() const { return declined_; }
    constexpr void Decline() { declined_ = true; }
    // A product and its rounding at full length are one quotient (LengthRoundedProduct).
    static constexpr bool RoundsProducts = true;
    // The binary division runs at length 4 or more.
    template <int L>
    static constexpr LengthOf<L> ReciprocalLength(LengthOf<L> n) {
        static_assert(L >= 4);
        return n;
    }

    static constexpr int Exponent(const LengthWork& w) { return w.Exponent; }
    static constexpr void SetExponent(LengthWork& w, int exponent) { w.Exponent = exponent; }
    template <int L>
    static constexpr int LeadingDigits(LengthOf<L> /*n*/, const LengthWork& w) {
        return static_cast<int>(w.Digits / PowerOfTen(DigitsAtLength<L> - 4));
    }
    template <int L>
    static constexpr int FirstByte(LengthOf<L> /*n*/, const LengthWork& w) {
        return static_cast<int>(w.Digits / PowerOfTen(DigitsAtLength<L> - 2));
    }
    static constexpr bool IsZero(int /*n*/, const LengthWork& w) { return w.Digits == 0; }
    template <int L>
    static constexpr bool HasOneByte(LengthOf<L> /*n*/, const LengthWork& w) {
        return w.Digits % PowerOfTen(DigitsAtLength<L> - 2) == 0;
    }
    // w, a value at length From, as a step at length L reads it: cut, or widened with zeros.
    template <int L, int From>
    static constexpr LengthWork Cut(LengthOf<L> /*n*/, LengthOf<From> /*from*/, const LengthWork& w) {
        if constexpr (From >= L) {
            return {w.Digits / PowerOfTen(DigitsAtLength<From> - DigitsAtLength<L>), w.Exponent};
        } else {
            return Lengthen<From, L>(w);
        }
    }

    // Each operation at working length L writes its result, which may be an operand; after a
    // decline the results are not used.
    static constexpr void MakeZero(int /*n*/, LengthWork& w) { w = {0, -64}; }
    // The steps model normalised values alone: any other declines (and the algorithm stops).
    template <int L>
    constexpr void Normalise(LengthOf<L> /*n*/, const LengthWork& w) {
        if (w.Digits < PowerOfTen(DigitsAtLength<L> - 1)) Decline();
    }
    template <int L>
    constexpr void ExpectNormalised(LengthOf<L> n, const LengthWork& w) {
        Normalise(n, w);
    }
    template <int L>
    constexpr void Quotient(LengthOf<L> n, const LengthWork& x, const LengthWork& y, LengthWork& r) {
        if (!declined_) QuotientOf(*this, n, x, y, r, std::false_type{});
    }
    template <int L>
    constexpr void Product(LengthOf<L> /*n*/, const LengthWork& a, const LengthWork& b, LengthWork& r) {
        if (declined_ || !LengthProduct<L>(a, b, r)) Decline();
    }
    // The second product of a reciprocal's step, t z for t = 2 - y z, where z grew from length
    // M: from 7 on, on z's leading digits where t is near one (LengthProductNearOne).
    template <int L, int M>
    constexpr void ProductNearOne(LengthOf<L> n, LengthOf<M> /*grown_from*/, const LengthWork& t, const LengthWork& z,
                                  LengthWork& r) {
        if constexpr (L >= 7 && M < L) {
            if (!declined_ &&
                LengthProductNearOne<L, M>(t, z.Digits / PowerOfTen(DigitsAtLength<L> - DigitsAtLength<M>), z.Exponent, r)) {
                return;
            }
        }
        Product(n, t, z, r);
    }
    // The product and its rounding in one quotient at full length; elsewhere one after the other.
    template <int L>
    constexpr void RoundedProduct(LengthOf<L> n, const LengthWork& a, const LengthWork& b, LengthWork& r) {
        if constexpr (L == 9) {
            if (declined_ || !LengthRoundedProduct<9>(a, b, r)) Decline();
            // The kept digits alone: the rounding byte is no longer needed.
            r.Digits *= 100;
        } else {
            Product(n, a, b, r);
            Round(n, r);
        }
    }
    template <int L>
    constexpr void Sum(LengthOf<L> /*n*/, const LengthWork& a, const LengthWork& b, LengthWork& r) {
        if (declined_ || !LengthSum<L>(a, b, r)) Decline();
    }
    template <int L>
    constexpr void TwoLess(LengthOf<L> /*n*/, LengthWork& t) {
        if (declined_ || !LengthTwoLess<L>(t)) Decline();
    }
    template <int L>
    static constexpr void QuotientBy(LengthOf<L> /*n*/, LengthWork& w, int d) {
        constexpr std::uint64_t scale = PowerOfTen(16 - DigitsAtLength<L>);
        const BinaryWork q = BinaryDivideBySmallInt<L>({w.Digits * scale, w.Exponent}, d);
        w = {q.Digits / scale, q.Exponent};
    }
    template <int L>
    constexpr void Halve(LengthOf<L> /*n*/, LengthWork& w) {
        if (declined_ || !LengthHalve<L>(w)) Decline();
    }
    template <int L>
    static constexpr void Round(LengthOf<L> /*n*/, LengthWork& w) {
        w = LengthRound<L>(w);
    }
    template <int L>
    static constexpr LengthWork ReciprocalSeed(LengthOf<L> n, const LengthWork& y) {
        return LengthReciprocalSeed(static_cast<std::uint64_t>(LeadingDigits(n, y)), y.Exponent);
    }

    static constexpr void Tell(const char* /*what*/, int /*index*/, int /*length*/, const LengthWork& /*w*/) {}

private:
    bool declined_ = false;
};

// step(i, length, grown_from) for the Count steps of the iteration driver from Start to Final,
// unrolled, each an integral_constant (grown_from the length z had before it was carried to this
// step's); z is carried to the next step's length after each, and no step runs after one
// declined. Each step leaves no digits beyond its length for the driver to clear.
template <int Count, int Start, int Final, typename Step>
constexpr void NewtonSteps(LengthArithmetic& a, LengthOf<Final> /*final_length*/, LengthWork& z, Step&& step) {
    [&]<int... I>(std::integer_sequence<int, I...>) {
        (([&] {
             constexpr int length = StepLength(I, Count, Start, Final);
             constexpr int next = I + 1 < Count ? StepLength(I + 1, Count, Start, Final) : length;
             constexpr int before = I > 0 ? StepLength(I - 1, Count, Start, Final) : Start;
             step(std::integral_constant<int, I>{}, LengthOf<length>{}, LengthOf<before>{});
             z = Lengthen<length, next>(z);
             return !a.Declined();
         }()) &&
         ...);
    }
    (std::make_integer_sequence<int, Count>{});
}

}  // namespace decreal
