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
#include "decimal/constants.hpp"
#include "decimal/dec_real.hpp"
#include "decimal/divide.hpp"
#include "decimal/multiply.hpp"
#include "decimal/precision_loop.hpp"
#include "decimal/step_observer.hpp"
#include "decimal/work_form.hpp"

namespace decreal {

template <typename Sink = NoSteps>
class WorkArithmetic {
public:
    using Value = WorkReal;

    constexpr explicit WorkArithmetic(const Sink& sink = {}) : sink_(sink) {}

    // The literal arithmetic takes every step: it never declines one, and rounds a product as a
    // step of its own.
    [[nodiscard]] static constexpr bool Declined() { return false; }
    static constexpr bool RoundsProducts = false;
    // The length the reciprocal's steps of a division at length L run at: never below 4.
    static constexpr int ReciprocalLength(int L) { return L > 4 ? L : 4; }

    static int Exponent(const WorkReal& w) { return w.Exponent; }
    static void SetExponent(WorkReal& w, int exponent) { w.Exponent = exponent; }
    // The first four digits, bytes 1 and 2, as a number.
    static int LeadingDigits(int /*n*/, const WorkReal& w) { return BcdPairToBinary(w.Mantissa[1], w.Mantissa[2]); }
    // The first digit pair, byte 1, as a number.
    static int FirstByte(int /*n*/, const WorkReal& w) { return BcdToBinary(w.Mantissa[1]); }
    static bool IsZero(int n, const WorkReal& w) { return WorkMantissaIsZero(w, n); }
    // Whether bytes 2..n-1 are zero.
    static bool HasOneByte(int n, const WorkReal& w) { return BytesAreZero(w.Mantissa.data(), 2, n - 1); }
    // w as a step at length n reads it: every step reads the bytes of its own length.
    static const WorkReal& Cut(int /*n*/, int /*from*/, const WorkReal& w) { return w; }
    // The working form takes any dividend.
    static void ExpectNormalised(int /*n*/, const WorkReal& /*w*/) {}

    // Each operation at working length n writes its result, which may be an operand.
    static void MakeZero(int n, WorkReal& w) { MakeWorkZero(n, w); }
    static void Normalise(int n, WorkReal& w) { decreal::Normalise(w, n); }
    // |x| / |y| (WorkDivide), not rounded.
    static void Quotient(int n, const WorkReal& x, const WorkReal& y, WorkReal& r) { WorkDivide(n, x, y, r); }
    static void Product(int n, const WorkReal& a, const WorkReal& b, WorkReal& r) { WorkMultiply(n, a, b, r); }
    // The second product of a reciprocal's step: the working form has no shortcut for it.
    static void ProductNearOne(int n, const WorkReal& t, const WorkReal& z, WorkReal& r) { WorkMultiply(n, t, z, r); }
    static void Sum(int n, WorkReal& a, WorkReal& b, WorkReal& r) { AddMagnitudes(n, a, b, r); }
    // t = 2 - t.
    static void TwoLess(int n, WorkReal& t) {
        WorkReal two = WorkTwo;
        SubtractMagnitudes(n, two, t, t);
    }
    // w / d (1 <= d <= 655), truncated; w / 2.
    static void QuotientBy(int n, WorkReal& w, int d) { DivideBySmallInt(n, w, d); }
    static void Halve(int n, WorkReal& w) { DivideBySmallInt(n, w, 2); }
    // Rounded half up on byte n - 1, which is kept.
    static void Round(int n, WorkReal& w) { RoundWork(w, n); }
    // A four-digit first estimate of 1/|y|.
    static WorkReal ReciprocalSeed(int /*n*/, const WorkReal& y) {
        WorkReal z;
        decreal::ReciprocalSeed(y, z);
        return z;
    }

    // A step of the algorithm's own, told to the sink: its name, its number in a loop (-1
    // outside one), its length and its value.
    void Tell(const char* what, int index, int length, const WorkReal& w) const {
        if constexpr (Observes<Sink>) sink_(WorkStep(what, index, length, w));
    }

private:
    [[no_unique_address]] Sink sink_;
};

// step(i, length) for the Count steps of the iteration driver from Start to final, the refined
// value z's bytes beyond each step's length cleared after it (PrecisionLoop). The binary
// arithmetic's steps are told one more length, the one z grew from.
template <int Count, int Start, typename Sink, typename Step>
void NewtonSteps(WorkArithmetic<Sink>& /*a*/, int final_length, WorkReal& z, Step&& step) {
    PrecisionLoop(step, z.Mantissa, Count, Start, final_length);
}

}  // namespace decreal
