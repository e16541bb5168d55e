// The arithmetic of the public interface, each a call of the library's operation.

#include "api/bridge.hpp"
#include "convert/remainder.hpp"
#include "convert/truncate.hpp"
#include "decimal/add.hpp"
#include "decimal/compare.hpp"
#include "decimal/divide.hpp"
#include "decimal/multiply.hpp"
#include "decimal/power.hpp"

namespace decreal {

using api::Apply;

// DecAdd is passed as it stands because its parameters already match what Apply calls it with: two
// operands, a result area and a Status. Apply doesn't call it when an operand has no value; an
// operand marked Overflow is still computed with, and the result stays marked Overflow.
Result<Real> Add(const Result<Real>& a, const Result<Real>& b) noexcept { return Apply(a, b, DecAdd); }
Result<Real> Subtract(const Result<Real>& a, const Result<Real>& b) noexcept { return Apply(a, b, DecSubtract); }
Result<Real> Remainder(const Result<Real>& a, const Result<Real>& b) noexcept { return Apply(a, b, DecRemainder); }

// DecMultiply wants the length before its operands, which Apply doesn't supply, so the lambda puts
// DecLength in front.
Result<Real> Multiply(const Result<Real>& a, const Result<Real>& b) noexcept {
    return Apply(a, b, [](const DecReal& x, const DecReal& y, DecReal& r, Status& s) { DecMultiply(DecLength, x, y, r, s); });
}

Result<Real> Divide(const Result<Real>& a, const Result<Real>& b) noexcept {
    return Apply(a, b, [](const DecReal& x, const DecReal& y, DecReal& r, Status& s) { DecDivide(DecLength, x, y, r, s); });
}

// n is captured by value and x goes through the one-operand Apply, so only x can bring an earlier
// error into the result.
Result<Real> Power(const Result<Real>& x, std::int16_t n) noexcept {
    return Apply(x, [n](const DecReal& a, DecReal& r, Status& s) { DecPowerInt(DecLength, a, n, r, s); });
}

// DecNegate reports no status, so the lambda leaves its Status unused and the only error the
// result can carry is the one x brought.
Result<Real> Negate(const Result<Real>& x) noexcept {
    return Apply(x, [](const DecReal& a, DecReal& r, Status&) { DecNegate(a, r); });
}

Result<Real> Abs(const Result<Real>& x) noexcept {
    return Apply(x, [](const DecReal& a, DecReal& r, Status&) { DecAbs(a, r); });
}

// An Overflow in either operand marks the result, even when the value chosen is that of the other
// operand.
Result<Real> Max(const Result<Real>& a, const Result<Real>& b) noexcept {
    return Apply(a, b, [](const DecReal& x, const DecReal& y, DecReal& r, Status&) { DecMax(x, y, r); });
}

Result<Real> Min(const Result<Real>& a, const Result<Real>& b) noexcept {
    return Apply(a, b, [](const DecReal& x, const DecReal& y, DecReal& r, Status&) { DecMin(x, y, r); });
}

Result<Real> Trunc(const Result<Real>& x) noexcept { return Apply(x, DecTrunc); }
Result<Real> Round(const Result<Real>& x) noexcept { return Apply(x, DecRoundToInteger); }

// Works on plain reals, so a caller holding a Result has to take its value out first; no error can
// travel through the int.
int Compare(const Real& a, const Real& b) noexcept { return DecCompare(api::ToDec(a), api::ToDec(b)); }

// Comparing the int with 0 turns its sign into an ordering: a negative gives less, 0 gives equal.
std::strong_ordering operator<=>(const Real& a, const Real& b) noexcept { return Compare(a, b) <=> 0; }

Result<Real> operator+(const Result<Real>& a, const Result<Real>& b) noexcept { return Add(a, b); }
Result<Real> operator-(const Result<Real>& a, const Result<Real>& b) noexcept { return Subtract(a, b); }
Result<Real> operator*(const Result<Real>& a, const Result<Real>& b) noexcept { return Multiply(a, b); }
Result<Real> operator/(const Result<Real>& a, const Result<Real>& b) noexcept { return Divide(a, b); }
Result<Real> operator%(const Result<Real>& a, const Result<Real>& b) noexcept { return Remainder(a, b); }
Result<Real> operator-(const Result<Real>& x) noexcept { return Negate(x); }

}  // namespace decreal
