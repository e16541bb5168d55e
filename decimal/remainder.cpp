/*
 * Forms the remainder of the rounded operands by division, truncation, multiplication and
 * subtraction: 7.5 and 3 give 8 - 2 * 3 = 2.
 */
#include "decimal/remainder.hpp"

#include "convert/truncate.hpp"
#include "decimal/add.hpp"
#include "decimal/divide.hpp"
#include "decimal/multiply.hpp"

namespace decreal {

Status DecRemainder(WorkContext& ctx, const DecReal& a, const DecReal& b, DecReal& r) {
    OverflowScope scope(ctx);
    DecReal divisor;
    DecReal dividend;
    DecRoundToInteger(ctx, b, divisor);
    DecRoundToInteger(ctx, a, dividend);
    // A nonzero integer has exponent 1 or more, so first byte 0x80 means zero.
    if (divisor.Bytes[0] == 0x80) return Status::Failed;
    DecReal q;
    DecDivide(ctx, DecLength, dividend, divisor, q);
    DecTrunc(ctx, q, q);
    DecMultiply(ctx, DecLength, q, divisor, q);
    DecSubtract(ctx, dividend, q, r);
    return scope.status();
}

}  // namespace decreal
