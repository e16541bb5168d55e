#pragma once
// How the batch operations turn a library result into an Outcome.

#include "batch/batch.hpp"

namespace decreal::batch {

// Result areas start as bytes that no operation stores, so a failure that leaves its result
// area alone shows as such.
inline constexpr DecReal Untouched{{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};

inline Outcome RealOutcome(Status status, const DecReal& r) {
    Outcome o;
    o.Status = status;
    o.Kind = status != Status::Ok && r == Untouched ? ResultKind::Untouched : ResultKind::Real;
    o.Real = r;
    return o;
}

inline Outcome IntegerOutcome(Status status, std::int32_t value) {
    Outcome o;
    o.Status = status;
    o.Kind = status == Status::Ok ? ResultKind::Integer : ResultKind::Untouched;
    o.Integer = value;
    return o;
}

// An operation of the working context on one real.
template <Status (*F)(WorkContext&, const DecReal&, DecReal&)>
Outcome Unary(Session& s, std::span<const Arg> a) {
    DecReal r = Untouched;
    return RealOutcome(F(s.Work, a[0].Real, r), r);
}

}  // namespace decreal::batch
