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

Result<Real> detail::Add(Real a, Real b, Error brought) noexcept { return ApplyWords(a, b, brought, AddStoredWords, DecAdd); }
// An operand that brought Refused ends this in ApplyWords before either word is read. Overflow
// brought by an operand stays in the Result even when the difference itself fits.
Result<Real> detail::Subtract(Real a, Real b, Error brought) noexcept {
    return ApplyWords(a, b, brought, SubtractStoredWords, DecSubtract);
}
// No word-level path is given here, so every pair of values goes through DecRemainder.
Result<Real> detail::Remainder(Real a, Real b, Error brought) noexcept { return Apply(a, b, brought, DecRemainder); }

Result<Real> detail::Multiply(Real a, Real b, Error brought) noexcept {
    // The lambda fixes the length at DecLength, since ApplyWords calls its fallback with four
    // arguments only. It runs just where TakeFastWordPath declines the two words.
    return ApplyWords(a, b, brought, MultiplyStoredWords,
                      [](const DecReal& x, const DecReal& y, DecReal& r, Status& s) { DecMultiply(DecLength, x, y, r, s); });
}

Result<Real> detail::Divide(Real a, Real b, Error brought) noexcept {
    // Finish turns a Refused raised by DecDivide into a Result without its digits, and any other
    // failure into Overflow.
    return Apply(a, b, brought,
                 [](const DecReal& x, const DecReal& y, DecReal& r, Status& s) { DecDivide(DecLength, x, y, r, s); });
}

Result<Real> detail::Power(Real x, std::int16_t n, Error brought) noexcept {
    // n travels in the lambda's capture. The one-operand Apply fills the second place with Real{}
    // and drops it again before this call.
    return Apply(x, brought, [n](const DecReal& a, DecReal& r, Status& s) { DecPowerInt(DecLength, a, n, r, s); });
}

Result<Real> detail::Negate(Real x, Error brought) noexcept { return ApplyWord(x, brought, NegatedWord); }
Result<Real> detail::Abs(Real x, Error brought) noexcept { return ApplyWord(x, brought, AbsWord); }

Result<Real> detail::Max(Real a, Real b, Error brought) noexcept {
    // Written out because FinishWord is called directly here: it takes the brought error as None
    // or Overflow and would pass Refused on together with a value.
    if (api::Refuses(brought)) return api::RefusedResult();
    return api::FinishWord(MaxWord(WordOf(a), WordOf(b)), false, brought);
}

Result<Real> detail::Min(Real a, Real b, Error brought) noexcept {
    if (api::Refuses(brought)) return api::RefusedResult();
    // Choosing one of two operands cannot overflow, hence the false. Overflow brought by either
    // operand is kept, even if the other one is the smaller and is returned.
    return api::FinishWord(MinWord(WordOf(a), WordOf(b)), false, brought);
}

// Truncation and rounding: the word-level cut where the word is canonical.
Result<Real> detail::Trunc(Real x, Error brought) noexcept {
    // Real{} only fills the second place: TakeFastWordPath tests its word too, and both lambdas
    // then ignore it.
    return ApplyWords(
        x, Real{}, brought, [](std::uint64_t w, std::uint64_t) { return StoredResult{TruncStoredWord(w)}; },
        [](const DecReal& a, const DecReal&, DecReal& r, Status& s) { DecTrunc(a, r, s); });
}
Result<Real> detail::Round(Real x, Error brought) noexcept {
    // The word-level rounding and DecRoundToInteger must agree on every canonical word, ties
    // included, because TakeFastWordPath alone picks between them.
    return ApplyWords(
        x, Real{}, brought, [](std::uint64_t w, std::uint64_t) { return StoredResult{RoundStoredWord(w)}; },
        [](const DecReal& a, const DecReal&, DecReal& r, Status& s) { DecRoundToInteger(a, r, s); });
}

int Compare(const Real& a, const Real& b) noexcept { return api::CompareReals(a, b); }

// Compare's -1, 0 or 1 set against 0 becomes less, equal or greater.
std::strong_ordering operator<=>(const Real& a, const Real& b) noexcept { return Compare(a, b) <=> 0; }

}  // namespace decreal
