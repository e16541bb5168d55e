#include "convert/remainder.hpp"

#include "convert/truncate.hpp"
#include "decimal/add.hpp"
#include "decimal/divide.hpp"
#include "decimal/multiply.hpp"

namespace decreal {

void DecRemainder(const DecReal& a, const DecReal& b, DecReal& r, Status& status) {
    DecReal divisor;
    DecReal dividend;
    DecRoundToInteger(b, divisor, status);
    DecRoundToInteger(a, dividend, status);
    if (divisor.Bytes[0] == 0x80) {
        status.Raise(Condition::Refused);
        return;
    }
    DecReal q;
    DecDivide(DecLength, dividend, divisor, q, status);
    DecTrunc(q, q, status);
    DecMultiply(DecLength, q, divisor, q, status);
    DecSubtract(dividend, q, r, status);
}

}  // namespace decreal
