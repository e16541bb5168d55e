#pragma once
// Between the public Real and Result and the library's DecReal and Status.

#include <decreal/decreal.hpp>

#include "decimal/dec_real.hpp"
#include "decimal/status.hpp"

namespace decreal::api {

constexpr DecReal ToDec(const Real& x) { return DecReal{x.ToBytes()}; }
constexpr Real ToReal(const DecReal& x) { return Real::FromBytes(x.Bytes); }

// What the operands bring into an operation: Refused when one has no value, else Overflow when
// one has it, else None.
constexpr Error Inherited(const Result<Real>& a, const Result<Real>& b = Real{}) {
    if (!a.has_value() || !b.has_value()) return Error::Refused;
    if (!a.ok() || !b.ok()) return Error::Overflow;
    return Error::None;
}

// The Result of an operation that raised `status` with result area r, its operands having
// brought `inherited` (None or Overflow).
constexpr Result<Real> Finish(Status status, const DecReal& r, Error inherited) {
    if (status.Has(Condition::Refused)) return Result<Real>::Refused();
    if (status.Failed() || inherited == Error::Overflow) return Result<Real>::Overflow(ToReal(r));
    return ToReal(r);
}

// Runs op(a, b, r, status) on the operands' values, unless an operand has none.
template <class Op>
Result<Real> Apply(const Result<Real>& a, const Result<Real>& b, Op op) {
    const Error inherited = Inherited(a, b);
    if (inherited == Error::Refused) return Result<Real>::Refused();
    DecReal r;
    Status status;
    op(ToDec(a.value()), ToDec(b.value()), r, status);
    return Finish(status, r, inherited);
}

// The same for an operation of one real.
template <class Op>
Result<Real> Apply(const Result<Real>& x, Op op) {
    return Apply(x, Real{}, [&op](const DecReal& a, const DecReal&, DecReal& r, Status& s) { op(a, r, s); });
}

// The Result of an integer conversion.
template <class T>
constexpr Result<T> FinishValue(Status status, T value) {
    return status.Failed() ? Result<T>::Refused() : Result<T>(value);
}

}  // namespace decreal::api
