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
#include "decimal/length_steps.hpp"
#include "decimal/precision_loop.hpp"

namespace decreal {

template <int L>
using LengthOf = std::integral_constant<int, L>;

class LengthArithmetic {
public:
    using Value = LengthWork;

    [[nodiscard]] constexpr bool Declined() const { return declined_; }
    constexpr void Decline() { declined_ = true; }
    static constexpr int Exponent(const LengthWork& w) { return w.Exponent; }
    // The first four digits of a value at length 9.
    static constexpr int LeadingDigits(const LengthWork& w) { return static_cast<int>(w.Digits / PowerOfTen(12)); }

    // Each operation at working length L writes r, which may be an operand; after a decline it
    // leaves r as it was.
    // |x| / |y| for an x at length 9 (16 digits) and a y at L. Declines for a y of two digits or
    // fewer: the division's short path, which these steps do not take.
    template <int L>
    constexpr void Quotient(LengthOf<L> /*n*/, const LengthWork& x, const LengthWork& y, LengthWork& r) {
        constexpr int D = DigitsAtLength<L>;
        if (declined_ || y.Digits % PowerOfTen(D - 2) == 0 ||
            !LengthDivide<L>(x.Digits, x.Exponent, y.Digits * PowerOfTen(16 - D), y.Exponent, r)) {
            Decline();
        }
    }
    template <int L>
    constexpr void Sum(LengthOf<L> /*n*/, const LengthWork& a, const LengthWork& b, LengthWork& r) {
        if (declined_ || !LengthSum<L>(a, b, r)) Decline();
    }
    template <int L>
    constexpr void Halve(LengthOf<L> /*n*/, LengthWork& w) {
        if (declined_ || !LengthHalve<L>(w)) Decline();
    }
    template <int L>
    static constexpr void Round(LengthOf<L> /*n*/, LengthWork& w) {
        const BinaryWork rounded = BinaryRound<L>({w.Digits * PowerOfTen(16 - DigitsAtLength<L>), w.Exponent});
        w = {rounded.Digits / PowerOfTen(16 - DigitsAtLength<L>), rounded.Exponent};
    }

    static constexpr void Tell(const char* /*what*/, int /*index*/, int /*length*/, const LengthWork& /*w*/) {}

private:
    bool declined_ = false;
};

// step(i, length) for the Count steps of the iteration driver from Start to Final, unrolled, i
// and length integral_constants; z is carried to the next step's length after each, and no step
// runs after one declined. Each step leaves no digits beyond its length for the driver to clear.
template <int Count, int Start, int Final, typename Step>
constexpr void NewtonSteps(LengthArithmetic& a, LengthOf<Final> /*final_length*/, LengthWork& z, Step&& step) {
    [&]<int... I>(std::integer_sequence<int, I...>) {
        (([&] {
             constexpr int length = StepLength(I, Count, Start, Final);
             constexpr int next = I + 1 < Count ? StepLength(I + 1, Count, Start, Final) : length;
             step(std::integral_constant<int, I>{}, LengthOf<length>{});
             z = Lengthen<length, next>(z);
             return !a.Declined();
         }()) &&
         ...);
    }
    (std::make_integer_sequence<int, Count>{});
}

}  // namespace decreal
