#include "convert/remainder.hpp"

#include <algorithm>
#include <type_traits>

#include "convert/stored_truncate.hpp"
#include "convert/truncate.hpp"
#include "decimal/arithmetics.hpp"
#include "decimal/step_observer.hpp"

namespace decreal {

namespace {

// floor(|x| + 1/2) for |x| below 10^14, as the rounding of the word adds the half and truncates.
constexpr std::uint64_t RoundedMagnitude(const StoredBinary& x) {
    if (x.Digits == 0 || x.Exponent < 0) return 0;
    const int cut = 14 - x.Exponent;
    if (cut == 0) return x.Digits;
    return DivideByPowerOfTen(x.Digits + 5 * PowerOfTenTable.Of[cut - 1], cut);
}

// The integer v (0 < v < 10^14) with a sign.
constexpr StoredBinary IntegerBinary(bool negative, std::uint64_t v) {
    const int digits = DecimalDigitCount(v);
    return {negative, digits, v * PowerOfTenTable.Of[14 - digits]};
}

// ---- The roundings, as each arithmetic takes them ----

// Each told to the observer as a step of one operand (r may be x).
template <typename Observer>
void RoundedToInteger(LiteralArithmetic<Observer>& a, const DecReal& x, DecReal& r) {
    const DecReal before = x;
    DecRoundToInteger(x, r, a.Conditions());
    a.Tell("rounded to an integer", before, before, r);
}
template <typename Observer>
void Truncated(LiteralArithmetic<Observer>& a, const DecReal& x, DecReal& r) {
    const DecReal before = x;
    DecTrunc(x, r, a.Conditions());
    a.Tell("truncation", before, before, r);
}
// sign(x) trunc(|x| + 0.5), by the integers' own rounding (the half can carry 0.99..9 x 10^e into
// 0.1 x 10^(e + 1)): the operands of most refused remainders take it.
constexpr void RoundedToInteger(BinaryArithmetic& /*a*/, const StoredBinary& x, StoredBinary& r) {
    const std::uint64_t v = x.Exponent >= 14 ? 0 : RoundedMagnitude(x);
    r = x.Exponent >= 14 ? x : v == 0 ? StoredBinary{} : IntegerBinary(x.Negative, v);
}
// On the stored word: only the steps past the integers take it.
inline void Truncated(BinaryArithmetic& /*a*/, const StoredBinary& x, StoredBinary& r) {
    r = BinaryOfWord(TruncStoredWord(WordOfBinary(x)));
}

// ---- The algorithm ----

// a' - trunc(a' / b') * b' with a' and b' the operands rounded, every step at full length; the
// binary arithmetic takes it in integers where the quotient's truncation is sure.
template <typename Arithmetic, typename Value = typename Arithmetic::Value>
Value RemainderOf(Arithmetic& a, const Value& x, const Value& y) {
    Value r;
    // The binary arithmetic's own choice: the remainder in integers where that is sure.
    if constexpr (std::is_same_v<Value, StoredBinary>) {
        if (RemainderStoredBinary(x, y, r)) return r;
    }
    Value divisor;
    Value dividend;
    RoundedToInteger(a, y, divisor);
    RoundedToInteger(a, x, dividend);
    if (a.IsZero(divisor)) {
        a.Refuse();
        return divisor;
    }
    a.Quotient(dividend, divisor, r, Arithmetic::FullLength);
    Truncated(a, r, r);
    a.Product(r, divisor, r, Arithmetic::FullLength);
    a.Difference(dividend, r, r);
    return r;
}

constexpr auto RemainderAlgorithm = [](auto& a, const auto& x, const auto& y) { return RemainderOf(a, x, y); };

}  // namespace

// The division's quotient q of a' by b' (its 14 digits, rounded on the 15th and 16th of a
// product with a reciprocal good to a few units of the 15th) lies within 10^-13 of a' / b' in
// relative terms: the seed from four digits is within 1.5 x 10^-3 of 1 / b', the steps at 6, 10
// and 16 digits square that error and add at most three units of their last digit each (the
// divisor cut to their length another), leaving 3.2 x 10^-15 after the third; the product adds
// 10^-15, the rounding to 14 digits 5 x 10^-14 (a divisor of one or two digits divides directly,
// its quotient truncated at 16 digits, before the same rounding). So with a' = K b' + m (0 < m < b'), q lies
// strictly between K and K + 1 when both m and b' - m exceed a' / 10^13, and trunc(q) is K: the
// product K b' (below 10^14) and the difference a' - K b' = m are then exact.
bool RemainderStoredBinary(const StoredBinary& x, const StoredBinary& y, StoredBinary& r) {
    if (x.Exponent > 14 || y.Exponent > 14) return false;
    const std::uint64_t dividend = RoundedMagnitude(x);
    const std::uint64_t divisor = RoundedMagnitude(y);
    if (divisor == 0) return false;
    // 0 / b' truncates to zero, and zero less zero is zero.
    if (dividend == 0) {
        r = {};
        return true;
    }
    const std::uint64_t m = dividend % divisor;
    if (m == 0 || std::min(m, divisor - m) <= dividend / PowerOfTen(13)) return false;
    r = IntegerBinary(x.Negative, m);
    return true;
}

void DecRemainder(const DecReal& a, const DecReal& b, DecReal& r, Status& status) {
    RunAlgorithm<StepConditions::Passed>(RemainderAlgorithm, r, status, a, b);
}

void DecRemainderLiteral(const DecReal& a, const DecReal& b, DecReal& r, Status& status) {
    RunLiteral<StepConditions::Passed>(RemainderAlgorithm, r, status, a, b);
}

void DecRemainderSteps(const DecReal& a, const DecReal& b, DecReal& r, Status& status, const StepSink& sink) {
    RunLiteralObserved<StepConditions::Passed>(sink, RemainderAlgorithm, r, status, a, b);
}

}  // namespace decreal
