#include "convert/remainder.hpp"

#include <algorithm>

#include "convert/truncate.hpp"
#include "decimal/add.hpp"
#include "decimal/bcd_words.hpp"
#include "decimal/binary_divide.hpp"
#include "decimal/divide.hpp"
#include "decimal/fast_paths.hpp"
#include "decimal/multiply.hpp"
#include "decimal/stored_binary.hpp"
#include "decimal/wide_quotient.hpp"

namespace decreal {

namespace {

// floor(|x| + 1/2) for |x| below 10^14, as the rounding of the word adds the half and truncates.
constexpr std::uint64_t RoundedMagnitude(const StoredBinary& x) {
    if (x.Digits == 0 || x.Exponent < 0) return 0;
    const int cut = 14 - x.Exponent;
    if (cut == 0) return x.Digits;
    return DivideByPowerOfTen(x.Digits + 5 * PowerOfTenTable.Of[cut - 1], cut);
}

// The word of the integer v (0 < v < 10^14) with a sign.
std::uint64_t IntegerWord(bool negative, std::uint64_t v) {
    const int digits = DecimalDigitCount(v);
    return WordOfBinary({negative, digits, v * PowerOfTenTable.Of[14 - digits]});
}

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
bool RemainderStoredWords(std::uint64_t a, std::uint64_t b, std::uint64_t& r) {
    const StoredBinary x = BinaryOfWord(a);
    const StoredBinary y = BinaryOfWord(b);
    if (x.Exponent > 14 || y.Exponent > 14) return false;
    const std::uint64_t dividend = RoundedMagnitude(x);
    const std::uint64_t divisor = RoundedMagnitude(y);
    if (divisor == 0) return false;
    // 0 / b' truncates to zero, and zero less zero is zero.
    if (dividend == 0) {
        r = StoredZero;
        return true;
    }
    const std::uint64_t m = dividend % divisor;
    if (m != 0 && std::min(m, divisor - m) > dividend / PowerOfTen(13)) {
        r = IntegerWord(x.Negative, m);
        return true;
    }
    // An exact or nearly exact quotient: the division's own quotient, truncated; its product with
    // b' and the difference are exact while the product has at most 14 digits.
    StoredResult quotient;
    if (!DivideStoredWords(IntegerWord(false, dividend), IntegerWord(false, divisor), quotient)) return false;
    const StoredBinary q = BinaryOfWord(quotient.Word);
    std::uint64_t whole = 0;
    if (q.Exponent >= 14) {
        whole = q.Digits * PowerOfTenTable.Of[q.Exponent - 14];
    } else if (q.Exponent > 0) {
        whole = DivideByPowerOfTen(q.Digits, 14 - q.Exponent);
    }
    const WideNumber product = MultiplyWide(whole, divisor);
    if (product.High != 0 || product.Low >= PowerOfTen(14)) return false;
    const std::uint64_t p = product.Low;
    r = p == dividend ? StoredZero : IntegerWord(x.Negative != (p > dividend), p > dividend ? p - dividend : dividend - p);
    return true;
}

void DecRemainder(const DecReal& a, const DecReal& b, DecReal& r, Status& status) {
    const std::uint64_t x = LoadWord(a.Bytes.data());
    const std::uint64_t y = LoadWord(b.Bytes.data());
    std::uint64_t remainder = 0;
    if (!TakeFastPath(x, y) || !RemainderStoredWords(x, y, remainder)) {
        DecRemainderLiteral(a, b, r, status);
        return;
    }
    StoreWord(r.Bytes.data(), remainder);
}

void DecRemainderLiteral(const DecReal& a, const DecReal& b, DecReal& r, Status& status) {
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
