#pragma once
// How the batch operations turn a library result into an Outcome.

#include "batch/batch.hpp"

namespace decreal::batch {

// A refused operation wrote no result.
inline Outcome RealOutcome(Status status, const DecReal& r) {
    Outcome o;
    o.Status = status;
    o.Kind = status.Has(Condition::Refused) ? ResultKind::Untouched : ResultKind::Real;
    o.Real = r;
    return o;
}

inline Outcome IntegerOutcome(Status status, std::int32_t value) {
    Outcome o;
    o.Status = status;
    o.Kind = status.Failed() ? ResultKind::Untouched : ResultKind::Integer;
    o.Integer = value;
    return o;
}

// An operation on one real.
template <void (*F)(const DecReal&, DecReal&, Status&)>
Outcome Unary(Session&, std::span<const Arg> a) {
    DecReal r;
    Status status;
    F(a[0].Real, r, status);
    return RealOutcome(status, r);
}

}  // namespace decreal::batch
