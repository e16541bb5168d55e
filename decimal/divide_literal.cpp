// The division through the working form: the division's steps over the literal arithmetic at a
// length.
#include "decimal/divide_steps.hpp"

#include "decimal/divide.hpp"
#include "decimal/stored_word.hpp"
#include "decimal/work_arithmetic.hpp"
#include "decimal/work_form.hpp"

namespace decreal {

namespace {

// DecDivide through the working form, each step told to `sink`.
template <typename Sink>
void DivideLiteral(int n, const DecReal& a, const DecReal& b, DecReal& r, Status& status, const Sink& sink) {
    if (DecIsZero(b.Bytes.data(), n)) {
        status.Raise(Condition::Refused);
        return;
    }
    const int L = n + 1;
    WorkReal wb;
    Unpack(L, b, wb);
    // A divisor whose digits are all zero is a zero, whatever its exponent byte says; a canonical
    // one is not, although its digits kept at a shorter length may read as zero: a zero dividend
    // over it gives zero.
    const bool divisorIsZero = WorkMantissaIsZero(wb, L) && !IsCanonicalWord(LoadWord(b.Bytes.data()));
    if (DecIsZero(a) && !divisorIsZero) {
        MakeDecZero(r);
        return;
    }
    if (WorkMantissaIsZero(wb, L)) {
        status.Raise(Condition::Refused);
        return;
    }
    WorkReal wa;
    Unpack(L, a, wa);
    const std::uint8_t sign = wa.Sign == wb.Sign ? SignNonNegative : SignNegative;
    WorkArithmetic<Sink> arithmetic{sink};
    const int length = QuotientOf(arithmetic, L, wa, wb, wa, true);
    wa.Sign = sign;
    Pack(length, wa, r, status);
}

}  // namespace

int WorkDivide(int L, const WorkReal& x, const WorkReal& y, WorkReal& r) {
    WorkArithmetic<> a;
    return QuotientOf(a, L, x, y, r, false);
}

void DecDivideLiteral(int n, const DecReal& a, const DecReal& b, DecReal& r, Status& status) {
    DivideLiteral(n, a, b, r, status, NoSteps{});
}

void DecDivideSteps(int n, const DecReal& a, const DecReal& b, DecReal& r, Status& status, const StepSink& sink) {
    DivideLiteral(n, a, b, r, status, sink);
}

}  // namespace decreal
