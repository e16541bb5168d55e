// The operations that `decreal batch` runs, each a thin call of the library's operation.

#include <array>

#include "batch/batch.hpp"
#include "batch/batch_outcome.hpp"
#include "convert/integer.hpp"
#include "convert/random.hpp"
#include "convert/remainder.hpp"
#include "convert/truncate.hpp"
#include "decimal/add.hpp"
#include "decimal/compare.hpp"
#include "decimal/divide.hpp"
#include "decimal/multiply.hpp"
#include "decimal/power.hpp"

namespace decreal::batch {

namespace {

// An operation on the stored bytes alone.
template <void (*F)(const DecReal&, DecReal&)>
Outcome UnaryBytes(Session&, std::span<const Arg> a) {
    // F has no way to report a condition, so the outcome carries a default Status and r is taken
    // as the result.
    DecReal r;
    F(a[0].Real, r);
    return RealOutcome(Status{}, r);
}

// F gets a fresh Status to fill; when it comes back with Refused, RealOutcome marks the result
// Untouched, whatever r holds.
template <void (*F)(const DecReal&, const DecReal&, DecReal&, Status&)>
Outcome Binary(Session&, std::span<const Arg> a) {
    DecReal r;
    Status status;
    F(a[0].Real, a[1].Real, r, status);
    return RealOutcome(status, r);
}

template <void (*F)(const DecReal&, const DecReal&, DecReal&)>
Outcome BinaryBytes(Session&, std::span<const Arg> a) {
    DecReal r;
    F(a[0].Real, a[1].Real, r);
    return RealOutcome(Status{}, r);
}

// Multiplication and division at the session's working length (8 as the function table calls them).
template <void (*F)(int, const DecReal&, const DecReal&, DecReal&, Status&)>
Outcome BinaryAtLength(Session& s, std::span<const Arg> a) {
    DecReal r;
    Status status;
    // A `length:` line changes s.Length for the lines after it; operations run through Binary,
    // such as add and rem, are not passed it.
    F(s.Length, a[0].Real, a[1].Real, r, status);
    return RealOutcome(status, r);
}

Outcome Compare(Session&, std::span<const Arg> a) { return IntegerOutcome(Status{}, DecCompare(a[0].Real, a[1].Real)); }

Outcome Power(Session& s, std::span<const Arg> a) {
    DecReal r;
    Status status;
    // The Integer argument kind spans -32768..32767, so this narrowing loses nothing.
    DecPowerInt(s.Length, a[0].Real, static_cast<std::int16_t>(a[1].Integer), r, status);
    return RealOutcome(status, r);
}

Outcome FromInt(Session&, std::span<const Arg> a) {
    DecReal r;
    // The table declares this argument a Word, so values above 32767 arrive too and keep their 16
    // bits: 65535 becomes -1.
    DecFromInt(static_cast<std::int16_t>(a[0].Integer), r);
    return RealOutcome(Status{}, r);
}

Outcome FromWord(Session&, std::span<const Arg> a) {
    DecReal r;
    // Here the negative half wraps: -1 becomes 65535, and -32768 becomes 32768.
    DecFromWord(static_cast<std::uint16_t>(a[0].Integer), r);
    return RealOutcome(Status{}, r);
}

Outcome ToInt(Session&, std::span<const Arg> a) {
    std::int16_t v = 0;
    Status status;
    DecToInt(a[0].Real, v, status);
    // IntegerOutcome drops the value when status.Failed(), where RealOutcome tests for Refused
    // alone.
    return IntegerOutcome(status, v);
}

Outcome ToWord(Session&, std::span<const Arg> a) {
    std::uint16_t v = 0;
    Status status;
    DecToWord(a[0].Real, v, status);
    // v is unsigned, so it widens to 0..65535: the pattern 0xFFFF is reported as 65535, not -1.
    return IntegerOutcome(status, v);
}

Outcome Random(Session& s, std::span<const Arg> a) {
    DecReal r;
    Status status;
    // The generator lives in the session, so the result of a rand line can depend on the rand
    // lines run before it.
    DecRandom(s.Random, a[0].Real, r, status);
    return RealOutcome(status, r);
}

constexpr ArgKind R = ArgKind::Real;
constexpr ArgKind I = ArgKind::Integer;
constexpr ArgKind W = ArgKind::Word;

constexpr std::array Operations{
    Operation{"add", {R, R}, 2, Binary<DecAdd>},
    Operation{"sub", {R, R}, 2, Binary<DecSubtract>},
    Operation{"mul", {R, R}, 2, BinaryAtLength<DecMultiply>},
    Operation{"div", {R, R}, 2, BinaryAtLength<DecDivide>},
    Operation{"cmp", {R, R}, 2, Compare},
    Operation{"neg", {R}, 1, UnaryBytes<DecNegate>},
    Operation{"abs", {R}, 1, UnaryBytes<DecAbs>},
    Operation{"copy", {R}, 1, UnaryBytes<DecCopy>},
    Operation{"max", {R, R}, 2, BinaryBytes<DecMax>},
    Operation{"min", {R, R}, 2, BinaryBytes<DecMin>},
    Operation{"rem", {R, R}, 2, Binary<DecRemainder>},
    Operation{"pow", {R, I}, 2, Power},
    Operation{"fromint", {W}, 1, FromInt},
    Operation{"fromword", {W}, 1, FromWord},
    Operation{"toint", {R}, 1, ToInt},
    Operation{"toword", {R}, 1, ToWord},
    Operation{"trunc", {R}, 1, Unary<DecTrunc>},
    Operation{"round", {R}, 1, Unary<DecRoundToInteger>},
    Operation{"rand", {R}, 1, Random},
};

}  // namespace

std::span<const Operation> ArithmeticOperations() { return Operations; }

}  // namespace decreal::batch
