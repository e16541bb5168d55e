#include "functions/square_root.hpp"

#include "decimal/add.hpp"
#include "decimal/bcd_bytes.hpp"
#include "decimal/bcd_words.hpp"
#include "decimal/divide.hpp"
#include "decimal/fast_paths.hpp"
#include "decimal/precision_loop.hpp"
#include "decimal/step_observer.hpp"
#include "decimal/work_form.hpp"
#include "functions/binary_square_root.hpp"

namespace decreal {

void SquareRootStep(int L, const WorkReal& y, WorkReal& z) {
    WorkReal quotient;
    WorkDivide(L, y, z, quotient);
    AddMagnitudes(L, quotient, z, z);
    DivideBySmallInt(L, z, 2);
}

namespace {

// The root's seed and its iteration, each step told to `sink`.
template <typename Sink>
void SquareRootOf(int L, const WorkReal& w, WorkReal& r, const Sink& sink) {
    const WorkReal t = w;
    const int e = w.Exponent;
    r = WorkReal{};
    r.Exponent = e / 2;
    int v = BcdPairToBinary(w.Mantissa[1], w.Mantissa[2]);
    // An odd exponent reads the operand as 0.0d1d2d3... x 10^(e+1): three digits.
    if (e % 2 != 0) {
        v /= 10;
        if (e >= 0) r.Exponent += 1;
    }
    const int s = IntSquareRoot(static_cast<std::uint16_t>(v));
    r.Mantissa[1] = BinaryToBcd(s);
    r.Mantissa[2] = 0x50;
    if constexpr (Observes<Sink>) sink(WorkStep("seed", -1, L, r));
    PrecisionLoop(
        [&](int i, int length) {
            SquareRootStep(length, t, r);
            if constexpr (Observes<Sink>) sink(WorkStep("step", i, length, r));
        },
        r.Mantissa, 3, 4, L);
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
    WorkReal w;
    Unpack(L, x, w);
    WorkReal root;
    // The library's own runs call WorkSquareRoot, whose body is the one the unobserved steps make.
    if constexpr (Observes<Sink>) {
        SquareRootOf(L, w, root, sink);
    } else {
        WorkSquareRoot(L, w, root);
    }
    RoundWork(root, L);
    if constexpr (Observes<Sink>) sink(WorkStep("rounded", -1, L, root));
    Pack(L, root, r, status);
}

}  // namespace

void DecSqrt(const DecReal& x, DecReal& r, Status& status) {
    const std::uint64_t w = LoadWord(x.Bytes.data());
    std::uint64_t root = 0;
    if (!TakeFastPath(w) || IsNegativeWord(w) || w == StoredZero || !SquareRootStoredWord(w, root)) {
        DecSqrtLiteral(x, r, status);
        return;
    }
    StoreWord(r.Bytes.data(), root);
}

void WorkSquareRoot(int L, const WorkReal& w, WorkReal& r) { SquareRootOf(L, w, r, NoSteps{}); }

void DecSqrtLiteral(const DecReal& x, DecReal& r, Status& status) { SqrtLiteral(x, r, status, NoSteps{}); }

void DecSqrtSteps(const DecReal& x, DecReal& r, Status& status, const StepSink& sink) { SqrtLiteral(x, r, status, sink); }

}  // namespace decreal
