#pragma once
// Every value-level operation paired with what its results must satisfy. Shared by the property
// tests and the fuzz harness of the operations, so both check the same facts.
//
// On canonical operands: every real result is canonical; a result beyond the range is the
// saturated largest magnitude with status 1, never a wrapped exponent; a result below it is the
// zero; otherwise the result lies within the operation's accuracy of the true value (computed
// in long double), and writing the result over an operand gives the same bytes. On any other
// bytes the operation only has to return: memory safety and termination are for the sanitizers
// and the harness's time limit.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>

#include "convert/integer.hpp"
#include "convert/random.hpp"
#include "convert/remainder.hpp"
#include "convert/truncate.hpp"
#include "decimal/add.hpp"
#include "decimal/compare.hpp"
#include "decimal/constants.hpp"
#include "decimal/divide.hpp"
#include "decimal/multiply.hpp"
#include "decimal/power.hpp"
#include "functions/arcsine.hpp"
#include "functions/exponential.hpp"
#include "functions/logarithm.hpp"
#include "functions/sine.hpp"
#include "functions/square_root.hpp"
#include "tests/properties/invariants.hpp"
#include "tests/support/status.hpp"

namespace decreal::properties {

// What an operation is given, decoded by the caller from whatever bytes it has.
struct Operands {
    DecReal A{};
    DecReal B{};
    std::int16_t Integer = 0;  // the power, the integer converted, the small divisor, the seed
    int Length = DecLength;    // 4, 6 or 8 where the operation takes a working length
};

// nullptr when every invariant held, else the one that did not.
using Violation = const char*;

struct CheckedOperation {
    std::string_view Name;
    Violation (*Run)(const Operands&);
};

namespace checks {

// Bytes that no operation stores (a nibble above 9): a result area still holding them was not written.
inline constexpr DecReal Untouched{{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};

// Digits is the mantissa as a 14-digit integer, so the value is Digits x 10^(Exponent - 14): 2 is
// 20000000000000 with exponent 1.
inline long double ToLong(const Value& v) {
    const long double m = static_cast<long double>(v.Digits) * std::pow(10.0L, v.Exponent - 14);
    return v.Negative ? -m : m;
}

// x has to be canonical: the decoded value is taken without a test, so the callers here check for
// it first.
inline long double ToLong(const DecReal& x) { return ToLong(*DecodeCanonical(x)); }

// x as the working form sees it at length n: below 8 only the first 2(n-1) stored digits are
// kept, and a negative operand's complement is undone on those alone (a carry out of them is lost).
inline long double Effective(const DecReal& x, int n) {
    const Value v = *DecodeCanonical(x);
    const int m = 2 * (n - 1);
    if (m >= 14 || v.IsZero()) return ToLong(v);
    std::uint64_t dropped = 1;
    for (int k = m; k < 14; ++k) dropped *= 10;
    const std::uint64_t whole = TenTo14 / dropped;
    // The stored complement is cut, not the magnitude. At n = 4 the digits 12345678000000 give
    // 123456 when positive; when negative, the complement 87654322000000 is cut to 876543, and
    // undoing that gives 123457.
    const std::uint64_t kept = (v.Negative ? TenTo14 - v.Digits : v.Digits) / dropped;
    // The remainder turns a magnitude equal to whole into 0. That arises when the cut complement
    // is 0, as for a negative 99999999999999 at n = 4, so a nonzero operand can count as zero
    // here.
    const std::uint64_t magnitude = v.Negative ? (whole - kept) % whole : kept;
    const long double value = static_cast<long double>(magnitude) * std::pow(10.0L, v.Exponent - m);
    return v.Negative ? -value : value;
}

// Relative accuracy of products and quotients at working length n: 2(n-1) digits, less two.
inline long double LengthUnit(int n) { return std::pow(10.0L, -(2 * (n - 1) - 2)); }

inline constexpr long double AboveRange = 1e63L;  // every stored magnitude is below it
inline constexpr long double LargestStored = 0.99999999999999e63L;
inline constexpr long double SmallestStored = 1e-65L;  // 0.1 x 10^-64

// r (status s) against the true value `want`, known to within tolerance t (absolute). A zero is
// allowed for values below `zeroBelow` (the short division gives zero below 1E-64, a decade above
// the smallest stored magnitude).
inline Violation WithinRange(Status s, const DecReal& r, long double want, long double t,
                             long double zeroBelow = SmallestStored) {
    const auto value = DecodeCanonical(r);
    if (!value) return "result is not canonical";
    const long double w = std::fabs(want);
    const bool negative = want < 0;
    // Saturation is demanded when the whole tolerance band lies beyond the range. Infinity is
    // tested on its own, since with an infinite tolerance w - t would not be a number.
    if (std::isinf(w) || w - t >= AboveRange) {
        if (!IsSaturated(r) || value->Negative != negative) return "result beyond the range is not saturated with its sign";
        if (!s.Failed()) return "result beyond the range with status 0";
        return nullptr;
    }
    // Likewise the band has to end below the smallest magnitude before a zero becomes mandatory;
    // the status is not looked at in this case.
    if (w + t < SmallestStored) return value->IsZero() ? nullptr : "result below the range is not zero";
    // Near the upper limit either answer is accepted: saturated with any status if the band
    // reaches the largest stored number, or else an ordinary value whose status has not failed.
    if (IsSaturated(r)) return w + t >= LargestStored ? nullptr : "saturated result within the range";
    if (s.Failed()) return "status 1 with a result within the range";
    if (value->IsZero()) return w - t <= zeroBelow ? nullptr : "zero result for a value within the range";
    const long double got = ToLong(*value);
    if (std::fabs(got - want) > t) return "result off the true value";
    // With w at or below t the band includes zero, so a small result of the other sign is still
    // correct.
    if (w > t && value->Negative != negative) return "result has the wrong sign";
    return nullptr;
}

// A canonical result that is exactly `want`.
inline Violation Exactly(const DecReal& r, const DecReal& want) {
    if (!IsCanonical(r)) return "result is not canonical";
    return r == want ? nullptr : "result differs from the exact value";
}

inline Violation Canonical(const DecReal& r) { return IsCanonical(r) ? nullptr : "result is not canonical"; }

// For an operation that refuses its operand and leaves the result area alone.
inline Violation FailedUntouched(Status s, const DecReal& r) {
    // Asks for Refused itself, not for Failed, so a failure of another kind does not pass for a
    // domain error.
    if (!s.Has(Condition::Refused)) return "an operand outside the domain not refused";
    return r == Untouched ? nullptr : "failure wrote the result area";
}

// The operation F(a, b, r) with r first over a, then over b, must give the bytes and status it
// gave into a separate area.
template <typename F>
Violation SameWhenAliased(F f, const DecReal& a, const DecReal& b, Status s, const DecReal& r) {
    // Nothing was written, so there are no result bytes to compare: the aliased area would still
    // hold the operand and differ.
    if (r == Untouched) return nullptr;
    DecReal overA = a;
    const Status sa = f(overA, b, overA);
    DecReal overB = b;
    const Status sb = f(a, overB, overB);
    if (overA != r || sa != s) return "result written over the first operand differs";
    if (overB != r || sb != s) return "result written over the second operand differs";
    return nullptr;
}

// The same comparison for operations with one operand; f gets the operand and the result area as
// one object.
template <typename F>
Violation SameWhenAliased(F f, const DecReal& a, Status s, const DecReal& r) {
    if (r == Untouched) return nullptr;
    DecReal over = a;
    const Status so = f(over, over);
    return over == r && so == s ? nullptr : "result written over the operand differs";
}

// The first violation of a list, or nullptr.
inline Violation First(std::initializer_list<Violation> vs) {
    // The whole list is evaluated before this runs; its order only decides which violation is
    // reported when several are present.
    for (const Violation v : vs) {
        if (v != nullptr) return v;
    }
    return nullptr;
}

// The integer n (|n| below 10^14) as a canonical value.
inline DecReal FromWhole(bool negative, std::uint64_t n) {
    Value v;
    v.Negative = negative;
    // Zero is encoded from the default Value, so a negative sign passed with n = 0 is dropped.
    if (n == 0) return Encode(v);
    int digits = 0;
    for (std::uint64_t m = n; m != 0; m /= 10) ++digits;
    v.Exponent = digits;
    v.Digits = n;
    // Shifts the first digit to the front of the 14: 123 gets exponent 3 and Digits
    // 12300000000000.
    for (int k = digits; k < 14; ++k) v.Digits *= 10;
    return Encode(v);
}

// The integer part of |v| when its exponent is 0..14, with the fraction's 14 - e digits.
inline std::uint64_t WholePart(const Value& v) {
    std::uint64_t p = 1;
    for (int k = v.Exponent; k < 14; ++k) p *= 10;
    return v.Digits / p;
}

// Returns the digits after the point as an integer over scale: for 123.45 it is 45000000000 over
// 10^11. The exponent must not be negative; at -6 scale would need 10^20, more than 64 bits hold.
inline std::uint64_t FractionPart(const Value& v, std::uint64_t& scale) {
    scale = 1;
    for (int k = v.Exponent; k < 14; ++k) scale *= 10;
    return v.Digits % scale;
}

inline bool IsWhole(const Value& v) {
    if (v.IsZero() || v.Exponent >= 14) return true;
    if (v.Exponent <= 0) return false;
    std::uint64_t scale = 1;
    return FractionPart(v, scale) == 0;
}

// trunc and round, exactly, from the digits.
inline DecReal ExactTrunc(const Value& v) {
    if (v.IsZero() || v.Exponent >= 14) return Encode(v);
    if (v.Exponent <= 0) return Encode(Value{});
    // The sign is carried separately, so this cuts towards zero: -2.7 becomes -2.
    return FromWhole(v.Negative, WholePart(v));
}

inline DecReal ExactRound(const Value& v) {
    if (v.IsZero() || v.Exponent >= 14) return Encode(v);
    // A negative exponent means a magnitude below 0.1, which rounds to zero. Exponent 0 goes on,
    // since values from 0.5 round up to 1.
    if (v.Exponent < 0) return Encode(Value{});
    std::uint64_t scale = 1;
    const std::uint64_t fraction = FractionPart(v, scale);
    // Half rounds away from zero on the magnitude: for -2.5 the fraction is exactly scale / 2, so
    // whole becomes 3 and the result -3.
    const std::uint64_t whole = (v.Exponent == 0 ? 0 : WholePart(v)) + (fraction >= scale / 2 ? 1 : 0);
    return FromWhole(v.Negative, whole);
}

// A length other than 4 or 6 falls back to DecLength, so a caller can pass any number it decoded.
inline int Length(const Operands& in) { return in.Length == 4 || in.Length == 6 ? in.Length : DecLength; }

// ---- the operations ----

inline Violation Add(const Operands& in) {
    DecReal r = Untouched;
    const Status s = test::Raised(DecAdd, in.A, in.B, r);
    if (!IsCanonical(in.A) || !IsCanonical(in.B)) return nullptr;
    const long double a = ToLong(in.A);
    const long double b = ToLong(in.B);
    const auto f = [](const DecReal& x, const DecReal& y, DecReal& z) { return test::Raised(DecAdd, x, y, z); };
    return First({WithinRange(s, r, a + b, 1e-12L * std::max(std::fabs(a), std::fabs(b))), SameWhenAliased(f, in.A, in.B, s, r)});
}

inline Violation Subtract(const Operands& in) {
    DecReal r = Untouched;
    const Status s = test::Raised(DecSubtract, in.A, in.B, r);
    if (!IsCanonical(in.A) || !IsCanonical(in.B)) return nullptr;
    const long double a = ToLong(in.A);
    const long double b = ToLong(in.B);
    const auto f = [](const DecReal& x, const DecReal& y, DecReal& z) { return test::Raised(DecSubtract, x, y, z); };
    return First({WithinRange(s, r, a - b, 1e-12L * std::max(std::fabs(a), std::fabs(b))), SameWhenAliased(f, in.A, in.B, s, r)});
}

inline Violation Multiply(const Operands& in) {
    const int n = Length(in);
    DecReal r = Untouched;
    const Status s = test::Raised(DecMultiply, n, in.A, in.B, r);
    if (!IsCanonical(in.A) || !IsCanonical(in.B)) return nullptr;
    const long double p = Effective(in.A, n) * Effective(in.B, n);
    const auto f = [n](const DecReal& x, const DecReal& y, DecReal& z) { return test::Raised(DecMultiply, n, x, y, z); };
    return First({WithinRange(s, r, p, LengthUnit(n) * std::fabs(p)), SameWhenAliased(f, in.A, in.B, s, r)});
}

inline Violation Divide(const Operands& in) {
    const int n = Length(in);
    DecReal r = Untouched;
    const Status s = test::Raised(DecDivide, n, in.A, in.B, r);
    if (!IsCanonical(in.A) || !IsCanonical(in.B)) return nullptr;
    const auto f = [n](const DecReal& x, const DecReal& y, DecReal& z) { return test::Raised(DecDivide, n, x, y, z); };
    const long double divisor = Effective(in.B, n + 1);
    // A zero dividend over a canonical nonzero divisor is zero, whatever its kept digits read as.
    if (DecodeCanonical(in.A)->IsZero() && !DecodeCanonical(in.B)->IsZero())
        return First({Exactly(r, DecZero), s.Failed() ? "status 1 for a zero dividend" : nullptr});
    if (divisor == 0) return FailedUntouched(s, r);
    const long double q = Effective(in.A, n + 1) / divisor;
    return First({WithinRange(s, r, q, LengthUnit(n) * std::fabs(q), 1e-64L), SameWhenAliased(f, in.A, in.B, s, r)});
}

inline Violation DivideBySmall(const Operands& in) {
    const int n = Length(in);
    const int k = in.Integer;
    // The operation divides in place, so r starts as the operand; no separate aliasing run is
    // needed, and a refused divisor has to leave A in it.
    DecReal r = in.A;
    const Status s = test::Raised(DecDivideBySmallInt, n, k, r);
    if (!IsCanonical(in.A)) return nullptr;
    if (k < 1 || k > 655) return s.Failed() && r == in.A ? nullptr : "divisor outside 1..655 not refused";
    const long double q = Effective(in.A, n + 1) / k;
    return WithinRange(s, r, q, LengthUnit(n) * std::fabs(q));
}

inline Violation Compare(const Operands& in) {
    const int c = DecCompare(in.A, in.B);
    if (!IsCanonical(in.A) || !IsCanonical(in.B)) return c >= -1 && c <= 1 ? nullptr : "comparison outside -1..1";
    return c == CompareValues(*DecodeCanonical(in.A), *DecodeCanonical(in.B)) ? nullptr : "byte order differs from numeric order";
}

inline Violation Negate(const Operands& in) {
    DecReal r = Untouched;
    DecNegate(in.A, r);
    const auto v = DecodeCanonical(in.A);
    if (!v) return nullptr;
    Value want = *v;
    // Zero has no negative form: its negation is expected to be zero again.
    want.Negative = !v->Negative && !v->IsZero();
    DecReal back = Untouched;
    DecNegate(r, back);
    return First({Exactly(r, Encode(want)), back == in.A ? nullptr : "negating twice does not restore the operand"});
}

inline Violation Absolute(const Operands& in) {
    DecReal r = Untouched;
    DecAbs(in.A, r);
    const auto v = DecodeCanonical(in.A);
    if (!v) return nullptr;
    Value want = *v;
    want.Negative = false;
    return Exactly(r, Encode(want));
}

inline Violation Copy(const Operands& in) {
    DecReal r = Untouched;
    DecCopy(in.A, r);
    // Checked for non-canonical bytes too, because a copy has to keep whatever it is given.
    return r == in.A ? nullptr : "copy differs";
}

inline Violation Maximum(const Operands& in) {
    DecReal r = Untouched;
    DecMax(in.A, in.B, r);
    if (!IsCanonical(in.A) || !IsCanonical(in.B)) return nullptr;
    const int c = CompareValues(*DecodeCanonical(in.A), *DecodeCanonical(in.B));
    return r == (c >= 0 ? in.A : in.B) ? nullptr : "maximum is not the larger operand";
}

inline Violation Minimum(const Operands& in) {
    DecReal r = Untouched;
    DecMin(in.A, in.B, r);
    if (!IsCanonical(in.A) || !IsCanonical(in.B)) return nullptr;
    const int c = CompareValues(*DecodeCanonical(in.A), *DecodeCanonical(in.B));
    return r == (c < 0 ? in.A : in.B) ? nullptr : "minimum is not the smaller operand";
}

inline Violation Remainder(const Operands& in) {
    DecReal r = Untouched;
    const Status s = test::Raised(DecRemainder, in.A, in.B, r);
    if (!IsCanonical(in.A) || !IsCanonical(in.B)) return nullptr;
    const Value divisor = *DecodeCanonical(ExactRound(*DecodeCanonical(in.B)));
    if (divisor.IsZero()) return FailedUntouched(s, r);
    const auto f = [](const DecReal& x, const DecReal& y, DecReal& z) { return test::Raised(DecRemainder, x, y, z); };
    const auto value = DecodeCanonical(r);
    if (!value) return "result is not canonical";
    if (const Violation v = SameWhenAliased(f, in.A, in.B, s, r)) return v;
    if (s.Failed()) return nullptr;
    if (!IsWhole(*value)) return "remainder is not a whole number";
    // Below 10^12 every step is exact enough that the remainder is at most the divisor.
    if (std::fabs(ToLong(in.A)) < 1e12L && std::fabs(ToLong(divisor)) < 1e12L &&
        std::fabs(ToLong(*value)) > std::fabs(ToLong(divisor)))
        return "remainder larger than the divisor";
    return nullptr;
}

inline Violation Power(const Operands& in) {
    const int n = Length(in);
    DecReal r = Untouched;
    const Status s = test::Raised(DecPowerInt, n, in.A, in.Integer, r);
    if (!IsCanonical(in.A)) return nullptr;
    // Compared without the exemption SameWhenAliased makes for an unwritten area: if the power
    // wrote nothing, r is still Untouched, over is still A, and the difference is reported.
    DecReal over = in.A;
    const Status so = test::Raised(DecPowerInt, n, over, in.Integer, over);
    if (over != r || so != s) return "result written over the operand differs";
    const Value x = *DecodeCanonical(in.A);
    // Tested before the zero operand, so 0 to the power 0 is expected to be 1, stored as digits
    // 10^13 with exponent 1.
    if (in.Integer == 0) return Exactly(r, Encode(Value{false, 1, TenTo13}));
    if (x.IsZero()) return Exactly(r, Encode(Value{}));
    // The first power must return A with all its digits, even at a short working length.
    if (in.Integer == 1) return Exactly(r, in.A);
    const long double base = Effective(in.A, n);
    // A nonzero operand can shorten to zero at this length. Its positive powers must then be zero;
    // for negative ones no value is demanded.
    if (base == 0) return in.Integer > 0 ? WithinRange(s, r, 0, 0) : nullptr;
    // The magnitude's decimal logarithm decides the range without forming a huge power.
    const long double magnitude = std::log10(std::fabs(base)) * in.Integer;
    const bool negative = x.Negative && (in.Integer % 2 != 0);
    // The allowed error grows with the number of factors, one unit for each and one more: a cube
    // at n = 8 may be off by 4 x 10^-12 of its value.
    const long double tolerance = (std::abs(static_cast<int>(in.Integer)) + 1) * LengthUnit(n);
    // x^|n| beyond the range: its reciprocal is not formed from the saturated value.
    if (in.Integer < 0 && -magnitude > 62.99L && s.Failed() && r == Encode(Value{})) return nullptr;
    // The limits 64 and -66 lie a decade beyond the range's own 63 and -65, so a rounding error in
    // the logarithm cannot decide the case; results in between are compared by value.
    if (magnitude > 64) return WithinRange(s, r, negative ? -INFINITY : INFINITY, 0);
    if (magnitude < -66) return WithinRange(s, r, 0, 0);
    const long double want = std::pow(base, static_cast<long double>(in.Integer));
    return WithinRange(s, r, want, tolerance * std::fabs(want));
}

inline Violation FromInt(const Operands& in) {
    DecReal r = Untouched;
    DecFromInt(in.Integer, r);
    // Widened to 32 bits so that -v exists for -32768.
    const std::int32_t v = in.Integer;
    if (const Violation e = Exactly(r, FromWhole(v < 0, static_cast<std::uint64_t>(v < 0 ? -v : v)))) return e;
    std::int16_t back = 0;
    const Status s = test::Raised(DecToInt, r, back);
    // The one integer that does not make the round trip: it converts to a real, but DecToInt takes
    // -32767 to 32767.
    if (v == -32768) return s.Failed() ? nullptr : "-32768 converted back";
    return !s.Failed() && back == v ? nullptr : "integer does not convert back";
}

inline Violation FromWord(const Operands& in) {
    DecReal r = Untouched;
    const auto v = static_cast<std::uint16_t>(in.Integer);
    DecFromWord(v, r);
    if (const Violation e = Exactly(r, FromWhole(false, v))) return e;
    std::uint16_t back = 0;
    const Status s = test::Raised(DecToWord, r, back);
    return !s.Failed() && back == v ? nullptr : "word does not convert back";
}

inline Violation ToInt(const Operands& in) {
    // A preset pattern shows whether a refused conversion left v alone.
    std::int16_t v = 0x5A5A;
    const Status s = test::Raised(DecToInt, in.A, v);
    const auto x = DecodeCanonical(in.A);
    if (!x) return nullptr;
    const auto t = DecodeCanonical(ExactTrunc(*x));
    const long double whole = ToLong(*t);
    // The limits apply after truncation: 32767.9 is accepted as 32767 and -32767.9 as -32767,
    // while -32768 is refused.
    if (whole < -32767 || whole > 32767) return s.Failed() && v == 0x5A5A ? nullptr : "integer out of range not refused";
    return !s.Failed() && v == static_cast<std::int16_t>(whole) ? nullptr : "integer differs from the truncated value";
}

inline Violation ToWord(const Operands& in) {
    std::uint16_t v = 0x5A5A;
    const Status s = test::Raised(DecToWord, in.A, v);
    const auto x = DecodeCanonical(in.A);
    if (!x) return nullptr;
    const long double whole = ToLong(*DecodeCanonical(ExactTrunc(*x)));
    // Truncation comes first here as well, so -0.5 counts as 0 and is accepted, while -1 is
    // refused.
    if (whole < 0 || whole > 65535) return s.Failed() && v == 0x5A5A ? nullptr : "word out of range not refused";
    return !s.Failed() && v == static_cast<std::uint16_t>(whole) ? nullptr : "word differs from the truncated value";
}

inline Violation Trunc(const Operands& in) {
    DecReal r = Untouched;
    const Status s = test::Raised(DecTrunc, in.A, r);
    const auto x = DecodeCanonical(in.A);
    if (!x) return nullptr;
    const auto f = [](const DecReal& a, DecReal& z) { return test::Raised(DecTrunc, a, z); };
    return First({!s.Failed() ? nullptr : "status 1", Exactly(r, ExactTrunc(*x)), SameWhenAliased(f, in.A, s, r)});
}

inline Violation Round(const Operands& in) {
    DecReal r = Untouched;
    const Status s = test::Raised(DecRoundToInteger, in.A, r);
    const auto x = DecodeCanonical(in.A);
    if (!x) return nullptr;
    const auto f = [](const DecReal& a, DecReal& z) { return test::Raised(DecRoundToInteger, a, z); };
    return First({!s.Failed() ? nullptr : "status 1", Exactly(r, ExactRound(*x)), SameWhenAliased(f, in.A, s, r)});
}

inline Violation Random(const Operands& in) {
    // Puts the same 16-bit seed into both halves of the state: 1 becomes 00010001h.
    RandomState state{static_cast<std::uint32_t>(static_cast<std::uint16_t>(in.Integer)) * 0x10001u};
    DecReal r = Untouched;
    const Status s = test::Raised(DecRandom, state, in.A, r);
    // in.A is not tested for canonical form: whatever bytes it holds, the number drawn has to be
    // valid.
    const auto v = DecodeCanonical(r);
    if (!v) return "random number is not canonical";
    // An exponent of 1 already means at least 0.1 x 10 = 1, so numbers below 1 have exponent 0 or
    // less.
    if (s.Failed() || v->Negative || (!v->IsZero() && v->Exponent > 0)) return "random number outside [0, 1)";
    return nullptr;
}

// A function against its true value f(x) within an absolute tolerance.
inline Violation SquareRoot(const Operands& in) {
    DecReal r = Untouched;
    const Status s = test::Raised(DecSqrt, in.A, r);
    const auto x = DecodeCanonical(in.A);
    if (!x) return nullptr;
    if (x->Negative) return FailedUntouched(s, r);
    const long double want = std::sqrt(ToLong(*x));
    // For zero both the reference and the tolerance are 0, so WithinRange demands an exact zero.
    return WithinRange(s, r, want, 1e-12L * want);
}

inline Violation Exponential(const Operands& in) {
    DecReal r = Untouched;
    const Status s = test::Raised(DecExp, in.A, r);
    const auto x = DecodeCanonical(in.A);
    if (!x) return nullptr;
    const long double v = ToLong(*x);
    // The largest stored number is about e^145, so arguments this large are settled without
    // forming e^v; the next line does the same for results that must be zero.
    if (v > 1e4L) return WithinRange(s, r, INFINITY, 0);
    if (v < -1e4L) return WithinRange(s, r, 0, 0);
    // The series' error (below 5E-6) is raised to the power 10^k, k = exponent + 1.
    const long double want = std::exp(v);
    // For x = 50 the exponent is 2 and the factor 10^3, a relative tolerance of 5 x 10^-3;
    // arguments below 0.1 in magnitude keep the factor 1.
    return WithinRange(s, r, want, 5e-6L * std::pow(10.0L, std::max(0, x->Exponent + 1)) * want);
}

template <void (*F)(const DecReal&, DecReal&, Status&)>
Violation Logarithm(const Operands& in, long double (*truth)(long double)) {
    DecReal r = Untouched;
    const Status s = test::Raised(F, in.A, r);
    const auto x = DecodeCanonical(in.A);
    if (!x) return nullptr;
    if (x->Negative || x->IsZero()) return FailedUntouched(s, r);
    const long double want = truth(ToLong(*x));
    // Absolute near x = 1, where the logarithm approaches 0 and a relative tolerance would vanish;
    // relative once its magnitude exceeds 1.
    return WithinRange(s, r, want, 1e-3L * std::max(1.0L, std::fabs(want)));
}

inline Violation NaturalLogarithm(const Operands& in) {
    return Logarithm<DecLn>(in, [](long double v) { return std::log(v); });
}

inline Violation DecimalLogarithm(const Operands& in) {
    return Logarithm<DecLog>(in, [](long double v) { return std::log10(v); });
}

inline Violation Sine(const Operands& in) {
    DecReal r = Untouched;
    const Status s = test::Raised(DecSin, in.A, r);
    const auto x = DecodeCanonical(in.A);
    if (!x) return nullptr;
    const long double v = ToLong(*x);
    // For large arguments only the form, the status and the bounds are checked. Stored neighbours
    // there lie far apart, 100 at 10^15, which is many periods of the sine.
    if (std::fabs(v) > 1e6L) {
        const auto value = DecodeCanonical(r);
        if (!value) return "result is not canonical";
        return !s.Failed() && std::fabs(ToLong(*value)) <= 1 ? nullptr : "sine outside [-1, 1]";
    }
    return WithinRange(s, r, std::sin(v), 1e-5L);
}

inline Violation Cosine(const Operands& in) {
    DecReal r = Untouched;
    const Status s = test::Raised(CosineCore, in.A, r);
    const auto x = DecodeCanonical(in.A);
    if (!x) return nullptr;
    const auto value = DecodeCanonical(r);
    if (!value) return "result is not canonical";
    if (s.Failed() || std::fabs(ToLong(*value)) > 1) return "cosine outside [-1, 1]";
    const long double v = ToLong(*x);
    return std::fabs(v) > 1e6L ? nullptr : WithinRange(s, r, std::cos(v), 1e-5L);
}

inline Violation Arcsine(const Operands& in) {
    DecReal r = Untouched;
    const Status s = test::Raised(DecArcsin, in.A, r);
    const auto x = DecodeCanonical(in.A);
    if (!x) return nullptr;
    const long double v = ToLong(*x);
    if (std::fabs(v) > 1) return FailedUntouched(s, r);
    return WithinRange(s, r, std::asin(v), 1e-3L);
}

inline Violation ExponentialAtLength(const Operands& in) {
    const int n = Length(in);
    DecReal r = Untouched;
    const Status s = test::Raised(ExpCore, n, in.A, r);
    const auto x = DecodeCanonical(in.A);
    if (!x) return nullptr;
    // The accuracy is left to Exponential; here the form counts at the chosen working length, and
    // a failure may only come with a saturated result.
    if (const Violation v = Canonical(r)) return v;
    if (s.Failed() && !IsSaturated(r)) return "status 1 with a result that is not saturated";
    return s.Has(Condition::Refused) ? "the exponential refused its operand" : nullptr;
}

}  // namespace checks

inline constexpr CheckedOperation CheckedOperationTable[] = {
    {"add", checks::Add},
    {"sub", checks::Subtract},
    {"mul", checks::Multiply},
    {"div", checks::Divide},
    {"divsmall", checks::DivideBySmall},
    {"cmp", checks::Compare},
    {"neg", checks::Negate},
    {"abs", checks::Absolute},
    {"copy", checks::Copy},
    {"max", checks::Maximum},
    {"min", checks::Minimum},
    {"rem", checks::Remainder},
    {"pow", checks::Power},
    {"fromint", checks::FromInt},
    {"fromword", checks::FromWord},
    {"toint", checks::ToInt},
    {"toword", checks::ToWord},
    {"trunc", checks::Trunc},
    {"round", checks::Round},
    {"rand", checks::Random},
    {"sqrt", checks::SquareRoot},
    {"exp", checks::Exponential},
    {"expcore", checks::ExponentialAtLength},
    {"ln", checks::NaturalLogarithm},
    {"log", checks::DecimalLogarithm},
    {"sin", checks::Sine},
    {"cos", checks::Cosine},
    {"arcsin", checks::Arcsine},
};

// The span refers to the constexpr table, which lives as long as the program, so callers may keep
// it.
inline std::span<const CheckedOperation> CheckedOperations() { return CheckedOperationTable; }

}  // namespace decreal::properties
