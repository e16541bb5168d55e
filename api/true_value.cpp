// The true value beside the library's result, and how far apart they are.

#include <decreal/true_value.hpp>

#include <cmath>
#include <limits>

#include "api/true_operations.hpp"

namespace decreal {

namespace {

using api::BigFloat;
using api::Rounding;

constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();
// Digits enough to tell whether a rational's decimal expansion ends: up to this many are shown
// exactly, a longer one is rounded to TrueDigits.
constexpr int ExactDigits = 40;
constexpr int RealDigits = 14;

// The true value's text, exact where it ends within ExactDigits digits.
std::string TrueText(const api::TrueNumber& t, bool& exact) {
    if (t.IsRational) {
        const api::DecimalDigits whole = api::ToDigits(t, ExactDigits, Rounding::TowardZero, &exact);
        if (exact) return api::FormatDigits(whole, true);
    }
    exact = false;
    return api::FormatDigits(api::ToDigits(t, TrueDigits, Rounding::Nearest), false);
}

// The true value in the result's form, rounded or cut: 14 digits, Decimals places or itself.
mpq_class InForm(const api::TrueNumber& t, api::ResultForm form, int decimals, Rounding rounding) {
    switch (form) {
        case api::ResultForm::Integer: return t.Exact;
        case api::ResultForm::FixedText: return api::RoundAt(t.Exact, -decimals, rounding);
        case api::ResultForm::Real: break;
    }
    return api::ToRational(api::ToDigits(t, RealDigits, rounding));
}

std::string Shown(const mpq_class& x) {
    api::TrueNumber t;
    t.Exact = x;
    bool exact = false;
    return TrueText(t, exact);
}

double ToDouble(const BigFloat& x) { return mpfr_get_d(x.get(), MPFR_RNDN); }

void SetErrors(TrueReport& r, const mpq_class& legacy, const api::TrueNumber& t) {
    BigFloat truth(api::WorkingPrecision);
    api::Approximate(t, truth);
    const mpfr_prec_t precision = mpfr_get_prec(truth.get());
    BigFloat difference(precision);
    if (r.IsExact) {
        mpfr_set_zero(difference.get(), 1);
    } else {
        mpfr_set_q(difference.get(), legacy.get_mpq_t(), MPFR_RNDN);
        mpfr_sub(difference.get(), difference.get(), truth.get(), MPFR_RNDN);
    }
    r.Absolute = ToDouble(difference);
    if (mpfr_zero_p(truth.get())) {
        r.Units = r.Relative = NotANumber;
        return;
    }
    BigFloat scaled(precision);
    const mpq_class unit = api::PowerOfTen(api::DecimalExponent(t) - (RealDigits - 1));
    BigFloat unitValue(precision);
    mpfr_set_q(unitValue.get(), unit.get_mpq_t(), MPFR_RNDN);
    mpfr_div(scaled.get(), difference.get(), unitValue.get(), MPFR_RNDN);
    r.Units = ToDouble(scaled);
    mpfr_div(scaled.get(), difference.get(), truth.get(), MPFR_RNDN);
    r.Relative = ToDouble(scaled);
}

}  // namespace

bool TrueValuesAvailable() noexcept { return true; }

TrueReport TrueValue(Operation op, const TrueOperands& operands) {
    TrueReport r;
    r.Op = op;
    const api::LegacyResult legacy = api::LegacyOf(op, operands);
    r.Legacy = legacy.Text;
    r.LegacyError = legacy.Failure;
    api::TrueNumber t;
    if (!api::TrueOf(op, operands, t, r.Why)) return r;
    r.Defined = true;
    r.True = TrueText(t, r.TrueIsExact);
    const api::ResultForm form = api::FormOf(op);
    const mpq_class nearest = InForm(t, form, operands.Decimals, Rounding::Nearest);
    const mpq_class truncated = InForm(t, form, operands.Decimals, Rounding::TowardZero);
    r.Nearest = Shown(nearest);
    r.Truncated = Shown(truncated);
    if (!legacy.HasNumber) return r;
    r.IsExact = t.IsRational && legacy.Number == t.Exact;
    r.IsCorrectlyRounded = legacy.Number == nearest;
    r.IsTruncated = legacy.Number == truncated;
    SetErrors(r, legacy.Number, t);
    return r;
}

}  // namespace decreal
