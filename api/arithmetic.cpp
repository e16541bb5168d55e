// The arithmetic of the public interface, each a call of the library's operation.

#include "api/bridge.hpp"
#include "convert/remainder.hpp"
#include "convert/stored_truncate.hpp"
#include "convert/truncate.hpp"
#include "decimal/add.hpp"
#include "decimal/compare.hpp"
#include "decimal/divide.hpp"
#include "decimal/multiply.hpp"
#include "decimal/power.hpp"
#include "decimal/stored_add.hpp"
#include "decimal/stored_multiply.hpp"

namespace decreal {

using api::Apply;
using api::ApplyWord;
using api::ApplyWords;
using api::WordOf;

// The operations with a word-level fast path take it here, on the words in registers, with the
// operation's own dispatch as the way for other bytes.

Result<Real> Add(const Result<Real>& a, const Result<Real>& b) noexcept { return ApplyWords(a, b, AddStoredWords, DecAdd); }
Result<Real> Subtract(const Result<Real>& a, const Result<Real>& b) noexcept {
    return ApplyWords(a, b, SubtractStoredWords, DecSubtract);
}
Result<Real> Remainder(const Result<Real>& a, const Result<Real>& b) noexcept { return Apply(a, b, DecRemainder); }

Result<Real> Multiply(const Result<Real>& a, const Result<Real>& b) noexcept {
    return ApplyWords(a, b, MultiplyStoredWords,
                      [](const DecReal& x, const DecReal& y, DecReal& r, Status& s) { DecMultiply(DecLength, x, y, r, s); });
}

Result<Real> Divide(const Result<Real>& a, const Result<Real>& b) noexcept {
    return Apply(a, b, [](const DecReal& x, const DecReal& y, DecReal& r, Status& s) { DecDivide(DecLength, x, y, r, s); });
}

Result<Real> Power(const Result<Real>& x, std::int16_t n) noexcept {
    return Apply(x, [n](const DecReal& a, DecReal& r, Status& s) { DecPowerInt(DecLength, a, n, r, s); });
}

Result<Real> Negate(const Result<Real>& x) noexcept { return ApplyWord(x, NegatedWord); }
Result<Real> Abs(const Result<Real>& x) noexcept { return ApplyWord(x, AbsWord); }

Result<Real> Max(const Result<Real>& a, const Result<Real>& b) noexcept {
    const Error inherited = api::Inherited(a, b);
    if (inherited == Error::Refused) return api::RefusedResult();
    return api::FinishWord(MaxWord(WordOf(a.value()), WordOf(b.value())), false, inherited);
}

Result<Real> Min(const Result<Real>& a, const Result<Real>& b) noexcept {
    const Error inherited = api::Inherited(a, b);
    if (inherited == Error::Refused) return api::RefusedResult();
    return api::FinishWord(MinWord(WordOf(a.value()), WordOf(b.value())), false, inherited);
}

// Truncation and rounding: the word-level cut where the word is canonical.
Result<Real> Trunc(const Result<Real>& x) noexcept {
    return ApplyWords(
        x, Real{},
        [](std::uint64_t w, std::uint64_t) {
            return StoredResult{TruncStoredWord(w), false, false};
        },
        [](const DecReal& a, const DecReal&, DecReal& r, Status& s) { DecTrunc(a, r, s); });
}
Result<Real> Round(const Result<Real>& x) noexcept {
    return ApplyWords(
        x, Real{},
        [](std::uint64_t w, std::uint64_t) {
            return StoredResult{RoundStoredWord(w), false, false};
        },
        [](const DecReal& a, const DecReal&, DecReal& r, Status& s) { DecRoundToInteger(a, r, s); });
}

int Compare(const Real& a, const Real& b) noexcept { return CompareWords(WordOf(a), WordOf(b)); }

std::strong_ordering operator<=>(const Real& a, const Real& b) noexcept { return Compare(a, b) <=> 0; }

Result<Real> operator+(const Result<Real>& a, const Result<Real>& b) noexcept { return Add(a, b); }
Result<Real> operator-(const Result<Real>& a, const Result<Real>& b) noexcept { return Subtract(a, b); }
Result<Real> operator*(const Result<Real>& a, const Result<Real>& b) noexcept { return Multiply(a, b); }
Result<Real> operator/(const Result<Real>& a, const Result<Real>& b) noexcept { return Divide(a, b); }
Result<Real> operator%(const Result<Real>& a, const Result<Real>& b) noexcept { return Remainder(a, b); }
Result<Real> operator-(const Result<Real>& x) noexcept { return Negate(x); }

}  // namespace decreal
