#pragma once
// The literal arithmetic at a length: the working-form steps of a chain of Newton steps (a
// division's reciprocal, a square root) as the algorithms name them, each on a WorkReal at the
// working length it is given. The algorithms of those chains are written once over an
// arithmetic at a length; this one is the reference the binary one (decimal/length_arithmetic.hpp)
// is held to, and the one a build without fast paths runs. A sink hears the steps the
// algorithms tell (decreal explain); the library's own runs take NoSteps, and the telling
// compiles away.

#include "decimal/add.hpp"
#include "decimal/bcd_bytes.hpp"
#include "decimal/dec_real.hpp"
#include "decimal/divide.hpp"
#include "decimal/precision_loop.hpp"
#include "decimal/step_observer.hpp"
#include "decimal/work_form.hpp"

namespace decreal {

template <typename Sink = NoSteps>
class WorkArithmetic {
public:
    using Value = WorkReal;

    constexpr explicit WorkArithmetic(const Sink& sink = {}) : sink_(sink) {}

    // The literal arithmetic takes every step: it never declines one.
    [[nodiscard]] static constexpr bool Declined() { return false; }
    static int Exponent(const WorkReal& w) { return w.Exponent; }
    // The first four digits, bytes 1 and 2, as a number.
    static int LeadingDigits(const WorkReal& w) { return BcdPairToBinary(w.Mantissa[1], w.Mantissa[2]); }

    // Each operation at working length n writes r, which may be an operand.
    // |x| / |y| (WorkDivide), not rounded.
    static void Quotient(int n, const WorkReal& x, const WorkReal& y, WorkReal& r) { WorkDivide(n, x, y, r); }
    static void Sum(int n, WorkReal& a, WorkReal& b, WorkReal& r) { AddMagnitudes(n, a, b, r); }
    // w / 2, truncated.
    static void Halve(int n, WorkReal& w) { DivideBySmallInt(n, w, 2); }
    // Rounded half up on byte n - 1, which is kept.
    static void Round(int n, WorkReal& w) { RoundWork(w, n); }

    // A step of the algorithm's own, told to the sink: its name, its number in a loop (-1
    // outside one), its length and its value.
    void Tell(const char* what, int index, int length, const WorkReal& w) const {
        if constexpr (Observes<Sink>) sink_(WorkStep(what, index, length, w));
    }

private:
    [[no_unique_address]] Sink sink_;
};

// step(i, length) for the Count steps of the iteration driver from Start to final, the refined
// value z's bytes beyond each step's length cleared after it (PrecisionLoop).
template <int Count, int Start, typename Sink, typename Step>
void NewtonSteps(WorkArithmetic<Sink>& /*a*/, int final_length, WorkReal& z, Step&& step) {
    PrecisionLoop(step, z.Mantissa, Count, Start, final_length);
}

}  // namespace decreal
