#pragma once
// Between the public Real and Result and the library's DecReal and Status.

#include <decreal/decreal.hpp>

#include "decimal/dec_real.hpp"

namespace decreal::api {

constexpr DecReal ToDec(const Real& x) { return DecReal{x.ToBytes()}; }
constexpr Real ToReal(const DecReal& x) { return Real::FromBytes(x.Bytes); }

// A result area starts as bytes that no operation stores, so a failure that leaves it alone
// can be told from one that stored a saturated value.
inline constexpr DecReal Untouched{{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};

// What the operands bring into an operation: Refused when one has no value, else Overflow when
// one has it, else None.
constexpr Error Inherited(const Result<Real>& a, const Result<Real>& b = Real{}) {
    if (!a.has_value() || !b.has_value()) return Error::Refused;
    if (!a.ok() || !b.ok()) return Error::Overflow;
    return Error::None;
}

// The Result of an operation that returned `status` with result area r, its operands having
// brought `inherited` (None or Overflow).
constexpr Result<Real> Finish(Status status, const DecReal& r, Error inherited) {
    if (status != Status::Ok && r == Untouched) return Result<Real>::Refused();
    if (status != Status::Ok || inherited == Error::Overflow) return Result<Real>::Overflow(ToReal(r));
    return ToReal(r);
}

// Runs op(ctx, a, b, r) on the operands' values in a fresh context, unless an operand has none.
template <class Op>
Result<Real> Apply(const Result<Real>& a, const Result<Real>& b, Op op) {
    const Error inherited = Inherited(a, b);
    if (inherited == Error::Refused) return Result<Real>::Refused();
    WorkContext ctx;
    DecReal r = Untouched;
    const Status status = op(ctx, ToDec(a.value()), ToDec(b.value()), r);
    return Finish(status, r, inherited);
}

// The same for an operation of one real.
template <class Op>
Result<Real> Apply(const Result<Real>& x, Op op) {
    return Apply(x, Real{}, [&op](WorkContext& ctx, const DecReal& a, const DecReal&, DecReal& r) { return op(ctx, a, r); });
}

// The Result of an integer conversion.
template <class T>
constexpr Result<T> FinishValue(Status status, T value) {
    return status == Status::Ok ? Result<T>(value) : Result<T>::Refused();
}

}  // namespace decreal::api
