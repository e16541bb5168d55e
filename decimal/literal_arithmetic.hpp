#pragma once
// The literal arithmetic: the stored-real operations as the algorithms' text names them (a sum,
// a product at a length, a division by a small integer, ...), each on DecReals with its
// conditions ORed into the status word it was given. The algorithms of decimal/ and functions/
// are written once over an arithmetic; this one is the reference the binary one is held to, and
// the one a build without fast paths runs.
//
// An observer sees every step: Observer::Step(name, a, b, result, length) after each operation (b
// is a for one operand; length the working length of an operation at one, else 0), and the
// algorithms' own marks told through Tell. The default observes nothing and compiles away.

#include <cstdint>
#include <type_traits>

#include "decimal/add.hpp"
#include "decimal/compare.hpp"
#include "decimal/constants.hpp"
#include "decimal/dec_real.hpp"
#include "decimal/divide.hpp"
#include "decimal/multiply.hpp"
#include "decimal/status.hpp"
#include "decimal/work_form.hpp"

namespace decreal {

struct NoObserver {
    constexpr void Step(const char* /*name*/, const DecReal& /*a*/, const DecReal& /*b*/, const DecReal& /*r*/,
                        int /*length*/) const {}
};

template <typename Observer = NoObserver>
class LiteralArithmetic {
public:
    using Value = DecReal;
    static constexpr DecReal One = DecOne;
    static constexpr DecReal MinusOne{{0x3E, 0x90, 0, 0, 0, 0, 0, 0}};
    static constexpr DecReal HalfPi = DecHalfPi;
    static constexpr DecReal Pi = DecPi;
    static constexpr DecReal Zero = DecZero;
    static constexpr DecReal Largest = DecLargest;
    static constexpr DecReal MostNegative = DecMostNegative;
    // The stored real of a word (byte 0 most significant).
    static constexpr DecReal Constant(std::uint64_t word) {
        DecReal r{};
        for (int k = 0; k < DecLength; ++k)
            r.Bytes[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(word >> (8 * (7 - k)));
        return r;
    }

    constexpr explicit LiteralArithmetic(Status& steps, Observer observer = {}) : steps_(steps), observer_(observer) {}

    // The conditions of the steps so far, and whether a domain check refused the operands.
    [[nodiscard]] Status Raised() const { return steps_; }
    [[nodiscard]] bool Refused() const { return refused_; }
    void Refuse() { refused_ = true; }
    void Raise(Condition c) { steps_.Raise(c); }
    // The status word the steps raise into, for a step taken outside this arithmetic.
    Status& Conditions() { return steps_; }
    // Forgets the conditions raised so far: for an algorithm that passes on none of its steps'
    // and looks at one step's own.
    void ClearRaised() { steps_ = {}; }
    // The conditions raised so far, replaced by `with`: a step's own conditions are read by
    // exchanging an empty word in before it and the old one back after it.
    Status Exchange(Status with) {
        const Status old = steps_;
        steps_ = with;
        return old;
    }
    // Steps of a series run as a loop (decimal/arithmetics.hpp).
    static constexpr bool UnrollsSteps = false;
    // The full length, as the operations at a length take it.
    static constexpr int FullLength = DecLength;
    // The literal arithmetic takes every step: it never declines one.
    [[nodiscard]] static constexpr bool Declined() { return false; }

    // Each operation writes r, which may be an operand.
    void Sum(const DecReal& a, const DecReal& b, DecReal& r) {
        const auto seen = Before(a, b);
        DecAdd(a, b, r, steps_);
        After("sum", seen, r);
    }
    void Difference(const DecReal& a, const DecReal& b, DecReal& r) {
        const auto seen = Before(a, b);
        DecSubtract(a, b, r, steps_);
        After("difference", seen, r);
    }
    // a + a.
    void Twice(const DecReal& a, DecReal& r) { Sum(a, a, r); }
    void Product(const DecReal& a, const DecReal& b, DecReal& r, int n = DecLength) {
        const auto seen = Before(a, b);
        DecMultiply(n, a, b, r, steps_);
        After("product", seen, r, n);
    }
    // x times one, as the text forms it.
    void ProductByOne(const DecReal& x, DecReal& r) { Product(x, One, r); }
    void Quotient(const DecReal& a, const DecReal& b, DecReal& r, int n = DecLength) {
        const auto seen = Before(a, b);
        DecDivide(n, a, b, r, steps_);
        After("quotient", seen, r, n);
    }
    // 1 / x at length n; not written where x is zero (the division refuses it).
    void Reciprocal(const DecReal& x, DecReal& r, int n = DecLength) {
        const auto seen = Before(x, x);
        DecDivide(n, One, x, r, steps_);
        After("reciprocal", seen, r, n);
    }
    // x / divisor(i) at length n, truncated: the divisor of a series' step i; x / d.
    template <typename Divisor>
    void QuotientBy(const DecReal& x, int i, Divisor divisor, DecReal& r, int n = DecLength) {
        const auto seen = Before(x, x);
        r = x;
        DecDivideBySmallInt(n, divisor(i), r, steps_);
        After("small quotient", seen, r, n);
    }
    void QuotientBy(const DecReal& x, int d, DecReal& r, int n = DecLength) {
        QuotientBy(
            x, d, [](int k) { return k; }, r, n);
    }
    void Negate(const DecReal& x, DecReal& r) {
        const auto seen = Before(x, x);
        DecNegate(x, r);
        After("negation", seen, r);
    }
    void Magnitude(const DecReal& x, DecReal& r) {
        const auto seen = Before(x, x);
        DecAbs(x, r);
        After("magnitude", seen, r);
    }
    // The stored value's bytes from `length` on cleared, as the iteration driver clears them at
    // the end of a step (told as "step").
    void ClearFrom(int length, DecReal& y) {
        for (int k = length < DecLength ? length : DecLength; k < DecLength; ++k) y.Bytes[static_cast<std::size_t>(k)] = 0;
        Tell("step", y, y, y, length);
    }
    const Observer& Observing() const { return observer_; }
    // A step of an algorithm's own, told to the observer.
    void Tell(const char* name, const DecReal& a, const DecReal& b, const DecReal& r, int length = 0) const {
        if constexpr (Observed) observer_.Step(name, a, b, r, length);
    }
    static bool IsZero(const DecReal& x) { return DecIsZero(x); }
    // The exponent as the value unpacks.
    static int Exponent(const DecReal& x) {
        const std::uint8_t byte0 = x.Bytes[0];
        // As Unpack forms it: the byte, complemented for a negative value, less 0xC0 as a signed byte.
        return static_cast<std::int8_t>(static_cast<std::uint8_t>((DecSignBit(x) == SignNegative ? ~byte0 : byte0) - 0xC0));
    }
    // -1, 0 or 1.
    int Compare(const DecReal& a, const DecReal& b) const {
        const int c = DecCompare(a, b);
        if constexpr (Observed) observer_.Step("comparison", a, b, c > 0 ? One : c < 0 ? MinusOne : DecZero, 0);
        return c;
    }
    static bool IsNegative(const DecReal& x) { return DecSignBit(x) == 0; }
    // The literal arithmetic sums every term of a series.
    static constexpr bool EndsSeries(const DecReal& /*term*/, const DecReal& /*sum*/, int /*places*/) { return false; }

private:
    static constexpr bool Observed = !std::is_same_v<Observer, NoObserver>;
    struct Operands {
        DecReal A;
        DecReal B;
    };
    struct Unseen {};
    // The operands as they were before the step (r may be one of them), where they are observed.
    static auto Before(const DecReal& a, const DecReal& b) {
        if constexpr (Observed) {
            return Operands{a, b};
        } else {
            return Unseen{};
        }
    }
    template <typename Seen>
    void After(const char* name, const Seen& seen, const DecReal& r, int length = 0) {
        if constexpr (Observed) observer_.Step(name, seen.A, seen.B, r, length);
    }

    Status& steps_;
    bool refused_ = false;
    [[no_unique_address]] Observer observer_;
};

// f(n) at any length n.
template <int... Lengths, typename Observer, typename F>
auto AtLength(LiteralArithmetic<Observer>& /*a*/, int n, F&& f) {
    return f(n);
}

}  // namespace decreal
