#include "decimal/power.hpp"

#include "decimal/binary_power.hpp"
#include "decimal/bcd_words.hpp"
#include "decimal/constants.hpp"
#include "decimal/divide.hpp"
#include "decimal/fast_paths.hpp"
#include "decimal/multiply.hpp"
#include "decimal/step_observer.hpp"
#include "decimal/work_form.hpp"

namespace decreal {

void SquareAndMultiply(int length, const DecReal& x, std::uint16_t m, DecReal& result, Status& products) {
    const std::uint64_t w = LoadWord(x.Bytes.data());
    StoredResult power;
    if (TakeFastPath(w) && PowerStoredWordAtLength(length, w, m, power)) {
        StoreResult(power, result, products);
        return;
    }
    SquareAndMultiplyBy(DecMultiply, length, x, m, result, products);
}

namespace {

// The squarings and products, each told to `sink`.
template <typename Sink>
void SquaringsOf(Multiplication multiply, int length, const DecReal& x, std::uint16_t m, DecReal& result, Status& products,
                 const Sink& sink) {
    DecReal square = x;
    result = (m & 1) != 0 ? square : DecOne;
    for (int i = 0;; ++i) {
        m = static_cast<std::uint16_t>(m >> 1);
        if (m == 0) break;
        [[maybe_unused]] const DecReal base = square;
        multiply(length, square, square, square, products);
        if constexpr (Observes<Sink>) sink({"square", i, length, base, base, square, false, {}});
        if ((m & 1) != 0) {
            [[maybe_unused]] const DecReal before = result;
            multiply(length, result, square, result, products);
            if constexpr (Observes<Sink>) sink({"product", i, length, before, square, result, false, {}});
        }
    }
}

}  // namespace

void SquareAndMultiplyBy(Multiplication multiply, int length, const DecReal& x, std::uint16_t m, DecReal& result,
                         Status& products) {
    SquaringsOf(multiply, length, x, m, result, products, NoSteps{});
}

void DecPowerInt(int length, const DecReal& x, std::int16_t n, DecReal& r, Status& status) {
    const std::uint64_t w = LoadWord(x.Bytes.data());
    StoredResult power;
    if (length == DecLength && n != 0 && TakeFastPath(w) && PowerIntOfStoredWord(w, n, power)) {
        StoreResult(power, r, status);
        return;
    }
    DecPowerIntLiteral(length, x, n, r, status);
}

namespace {

// DecPowerInt by the stored products and division, each step told to `sink`.
template <typename Sink>
void PowerIntOf(int length, const DecReal& x, std::int16_t n, DecReal& r, Status& status, const Sink& sink) {
    DecReal result = DecOne;
    if (n != 0) {
        // Where the power lies beyond the range; at lengths below 8 a saturated negative product
        // would read back as zero, so it is not carried through further products.
        const DecReal beyond = DecSignBit(x) == 0 && (n & 1) != 0 ? DecMostNegative : DecLargest;
        const auto m = static_cast<std::uint16_t>(n < 0 ? -static_cast<int>(n) : n);
        Status products;
        if constexpr (Observes<Sink>) {
            SquaringsOf(DecMultiply, length, x, m, result, products, sink);
        } else {
            SquareAndMultiply(length, x, m, result, products);
        }
        if (products.Has(Condition::Overflow)) {
            // For n < 0 the true power underflows; its reciprocal is not formed from a saturated value.
            if (n > 0) {
                result = beyond;
            } else {
                MakeDecZero(result);
            }
            status.Raise(Condition::Overflow);
        } else if (n < 0 && products.Has(Condition::Underflow) && DecIsZero(result)) {
            // The power underflowed to zero: its reciprocal lies beyond the range.
            status.Raise(Condition::Overflow);
            result = beyond;
        } else if (n < 0) {
            // 0^n stays 0: the division refuses it and leaves the result as it is.
            Status reciprocal;
            [[maybe_unused]] const DecReal power = result;
            DecDivide(length, DecOne, result, result, reciprocal);
            if constexpr (Observes<Sink>) sink({"reciprocal", -1, length, power, power, result, false, {}});
            if (reciprocal.Has(Condition::Overflow)) status.Raise(Condition::Overflow);
        }
    }
    r = result;
}

}  // namespace

void DecPowerIntLiteral(int length, const DecReal& x, std::int16_t n, DecReal& r, Status& status) {
    PowerIntOf(length, x, n, r, status, NoSteps{});
}

void DecPowerIntSteps(int length, const DecReal& x, std::int16_t n, DecReal& r, Status& status, const StepSink& sink) {
    PowerIntOf(length, x, n, r, status, sink);
}

}  // namespace decreal
