#pragma once
// A true value as GMP and MPFR hold it: an exact rational, or bounds that an evaluation at any
// binary precision gives, tightened until the decimal digits asked for are settled.

#include <gmpxx.h>
#include <mpfr.h>

#include <functional>
#include <string>
#include <string_view>

namespace decreal::api {

// An MPFR number, owned.
class BigFloat {
public:
    explicit BigFloat(mpfr_prec_t precision) { mpfr_init2(x_, precision); }
    ~BigFloat() { mpfr_clear(x_); }
    BigFloat(const BigFloat&) = delete;
    BigFloat& operator=(const BigFloat&) = delete;
    mpfr_ptr get() { return x_; }
    mpfr_srcptr get() const { return x_; }

private:
    mpfr_t x_;
};

// Decimal digits d1 d2 ... of a value d1.d2d3... x 10^Exponent; Digits empty for zero.
struct DecimalDigits {
    bool Negative = false;
    std::string Digits;
    long Exponent = 0;
    bool operator==(const DecimalDigits&) const = default;
};

enum class Rounding : unsigned char { Nearest, TowardZero };

// A true value: exact, or between the two bounds Bound(out, upper) writes at out's precision
// (closer the higher the precision). Precision is the least at which the digits asked for so far
// were settled.
struct TrueNumber {
    bool IsRational = true;
    mpq_class Exact;
    std::function<void(mpfr_ptr out, bool upper)> Bound;
    mutable mpfr_prec_t Precision = 256;
};

// 10^k, exactly.
mpq_class PowerOfTen(long k);

// The exponent E of the first significant digit: 10^E <= |x| < 10^(E+1); x not zero.
long DecimalExponent(const TrueNumber& x);

// x rounded to a multiple of 10^k (halves away from zero), or cut toward zero; exact.
mpq_class RoundAt(const mpq_class& x, long k, Rounding rounding);

// x to `digits` significant digits. For a rational, `exact` tells whether nothing was lost.
DecimalDigits ToDigits(const TrueNumber& x, int digits, Rounding rounding, bool* exact = nullptr);

// The text of decimal digits: plain for exponents from -5 to 20, else d.ddd E+NN; with `trim`
// the trailing zeros are dropped.
std::string FormatDigits(const DecimalDigits& d, bool trim);

mpq_class ToRational(const DecimalDigits& d);

// Reads [-]digits[.digits][E[+|-]digits] exactly (the form Real::ToText and FormatDigits write);
// false for any other text.
bool ReadDecimal(std::string_view text, mpq_class& out);

// x close to its true value, at out's precision (raised first to what x's settled digits took).
void Approximate(const TrueNumber& x, BigFloat& out);

// Precision enough for the differences of a report: its two sides agree to about 14 digits.
inline constexpr mpfr_prec_t WorkingPrecision = 320;

}  // namespace decreal::api
