#include "decimal/power.hpp"

#include "decimal/binary_power.hpp"
#include "decimal/constants.hpp"
#include "decimal/digits.hpp"
#include "decimal/divide.hpp"
#include "decimal/fast_paths.hpp"
#include "decimal/multiply.hpp"
#include "decimal/work_form.hpp"

namespace decreal {

bool SquareAndMultiply(WorkContext& ctx, int length, const DecReal& x, std::uint16_t m, DecReal& result) {
    const std::uint64_t w = LoadWord(x.Bytes.data());
    if (length == DecLength && TakeFastPath(w)) {
        const StoredResult power = PowerStoredWord(w, m);
        StoreWord(result.Bytes.data(), power.Word);
        ctx.Overflow = ctx.Overflow || power.Overflow;
        return power.Underflow;
    }
    return SquareAndMultiplyBy(DecMultiplyNotingUnderflow, ctx, length, x, m, result);
}

bool SquareAndMultiplyBy(Multiplication multiply, WorkContext& ctx, int length, const DecReal& x, std::uint16_t m,
                         DecReal& result) {
    DecReal square = x;
    result = (m & 1) != 0 ? square : DecOne;
    bool underflow = false;
    for (;;) {
        m = static_cast<std::uint16_t>(m >> 1);
        if (m == 0) break;
        bool lost = false;
        multiply(ctx, length, square, square, square, lost);
        underflow = underflow || lost;
        if ((m & 1) != 0) {
            multiply(ctx, length, result, square, result, lost);
            underflow = underflow || lost;
        }
    }
    return underflow;
}

Status DecPowerInt(WorkContext& ctx, const DecReal& x, std::int16_t n, DecReal& r, int length) {
    OverflowScope scope(ctx);
    DecReal square = x;
    DecReal result = DecOne;
    if (n != 0) {
        // Where the power lies beyond the range; at lengths below 8 a saturated negative product
        // would read back as zero, so it is not carried through further products.
        const DecReal beyond = DecSignBit(x) == 0 && (n & 1) != 0 ? DecMostNegative : DecLargest;
        const auto m = static_cast<std::uint16_t>(n < 0 ? -static_cast<int>(n) : n);
        const bool underflow = SquareAndMultiply(ctx, length, square, m, result);
        if (n > 0) {
            if (ctx.Overflow) result = beyond;
        } else if (ctx.Overflow) {
            // The true power underflows; its reciprocal is not formed from a saturated value.
            MakeDecZero(result);
        } else if (underflow && DecIsZero(result)) {
            // The power underflowed to zero: its reciprocal lies beyond the range.
            ctx.Overflow = true;
            result = beyond;
        } else {
            DecDivide(ctx, length, DecOne, result, result);
        }
    }
    r = result;
    return scope.status();
}

std::uint16_t IntSquareRoot(std::uint16_t n) {
    std::uint16_t c = 128;
    for (int step = 0; step < 7; ++step) c = static_cast<std::uint16_t>(static_cast<std::uint16_t>(n / c + c) / 2);
    return c;
}

std::uint16_t IntPower(std::uint16_t b, int n) {
    std::uint16_t p = 1;
    for (int k = 0; k < n; ++k) p = static_cast<std::uint16_t>(p * b);
    return p;
}

}  // namespace decreal
