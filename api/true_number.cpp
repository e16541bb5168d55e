/*
 * Turns true values into decimal digits, digits into text and exact rationals, and text back into
 * rationals. Rationals are worked out exactly through DecimalExponent and RoundAt; other values go
 * to SettledDigits, which asks for both bounds at rising precision until they give the same
 * digits. The precision that sufficed is kept in the value, so later requests start there and
 * Approximate can build on it. Zero is the empty digit string and takes its own branch.
 */
#include "api/true_number.hpp"

#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace decreal::api {

namespace {

// Bounds that have not settled by this precision never will (the value would be a tie or an
// exact decimal, which only rationals are, and those are kept exact).
constexpr mpfr_prec_t MaxPrecision = mpfr_prec_t{1} << 17;

mpz_class PowerOfTenInteger(unsigned long k) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, k);
    return p;
}

// The digits of bounds to `digits` places, once both bounds give the same.
DecimalDigits SettledDigits(const TrueNumber& x, int digits, Rounding rounding) {
    const mpfr_rnd_t mode = rounding == Rounding::Nearest ? MPFR_RNDN : MPFR_RNDZ;
    for (mpfr_prec_t precision = x.Precision; precision <= MaxPrecision; precision *= 2) {
        BigFloat lower(precision);
        BigFloat upper(precision);
        x.Bound(lower.get(), false);
        x.Bound(upper.get(), true);
        DecimalDigits side[2];
        for (int k = 0; k < 2; ++k) {
            mpfr_exp_t exponent = 0;
            char* text =
                mpfr_get_str(nullptr, &exponent, 10, static_cast<std::size_t>(digits), (k == 0 ? lower : upper).get(), mode);
            if (text == nullptr) throw std::runtime_error("no digits");
            std::string_view s(text);
            side[k].Negative = !s.empty() && s.front() == '-';
            if (side[k].Negative) s.remove_prefix(1);
            side[k].Digits = std::string(s);
            // MPFR places the point before the first digit, DecimalDigits after it: 12.5 comes as
            // 125 with exponent 2 and is stored with exponent 1.
            side[k].Exponent = static_cast<long>(exponent) - 1;
            mpfr_free_str(text);
        }
        // A bound of 0 has no first digit, so it cannot count as settled; sign, digits and
        // exponent must all agree.
        if (mpfr_number_p(lower.get()) && !mpfr_zero_p(lower.get()) && !mpfr_zero_p(upper.get()) && side[0] == side[1]) {
            x.Precision = precision;
            return side[0];
        }
    }
    throw std::runtime_error("the bounds of a true value did not settle");
}

}  // namespace

mpq_class PowerOfTen(long k) {
    const mpz_class p = PowerOfTenInteger(static_cast<unsigned long>(std::labs(k)));
    if (k >= 0) return mpq_class(p);
    mpq_class r(mpz_class(1), p);
    r.canonicalize();
    return r;
}

long DecimalExponent(const TrueNumber& x) {
    if (!x.IsRational) return SettledDigits(x, 20, Rounding::TowardZero).Exponent;
    const mpq_class a = abs(x.Exact);
    // mpz_sizeinbase may be one too high in base 10, so this is a first guess that the loops
    // correct: 3/40 starts at 1 - 2 = -1 and ends at -2, as 0.01 <= 0.075 < 0.1. Zero must not
    // come here: it is below every power of ten and the first loop would not end.
    long e = static_cast<long>(mpz_sizeinbase(a.get_num_mpz_t(), 10)) - static_cast<long>(mpz_sizeinbase(a.get_den_mpz_t(), 10));
    while (a < PowerOfTen(e)) --e;
    while (a >= PowerOfTen(e + 1)) ++e;
    return e;
}

mpq_class RoundAt(const mpq_class& x, long k, Rounding rounding) {
    const mpq_class unit = PowerOfTen(k);
    const mpq_class scaled = abs(x) / unit;
    mpz_class whole = scaled.get_num() / scaled.get_den();
    // Working on |x| moves a half away from zero on both sides: -12.5 at k = 0 is scaled to 12.5,
    // the remainder 0.5 doubled is 1, and 13 comes back as -13; cut toward zero it is -12.
    if (rounding == Rounding::Nearest && 2 * (scaled - mpq_class(whole)) >= 1) ++whole;
    mpq_class r = mpq_class(whole) * unit;
    return x < 0 ? mpq_class(-r) : r;
}

DecimalDigits ToDigits(const TrueNumber& x, int digits, Rounding rounding, bool* exact) {
    if (exact != nullptr) *exact = x.IsRational;
    if (!x.IsRational) return SettledDigits(x, digits, rounding);
    DecimalDigits d;
    if (x.Exact == 0) return d;
    const long e = DecimalExponent(x);
    const mpq_class r = RoundAt(x.Exact, e - digits + 1, rounding);
    if (exact != nullptr) *exact = r == x.Exact;
    // The scaled integer of the rounded value: `digits` digits, or one more when it rounded up
    // to the next power of ten.
    const mpq_class scaled = abs(r) / PowerOfTen(e - digits + 1);
    const mpz_class whole = scaled.get_num() / scaled.get_den();
    d.Negative = r < 0;
    d.Digits = whole.get_str();
    // Rounding 9.996 to 3 digits gives 10, scaled to 1000: four digits, so the exponent goes from
    // 0 to 0 + 4 - 3 = 1, and the resize drops a last digit that is a 0.
    d.Exponent = e + static_cast<long>(d.Digits.size()) - digits;
    d.Digits.resize(static_cast<std::size_t>(digits));
    return d;
}

std::string FormatDigits(const DecimalDigits& d, bool trim) {
    if (d.Digits.empty()) return "0";
    std::string digits = d.Digits;
    if (trim) {
        while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    }
    std::string out = d.Negative ? "-" : "";
    const long e = d.Exponent;
    const long count = static_cast<long>(digits.size());
    if (e < -5 || e > 20) {
        out += digits.front();
        if (count > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += e < 0 ? "E-" : "E+";
        const std::string magnitude = std::to_string(std::labs(e));
        if (magnitude.size() < 2) out += '0';
        out += magnitude;
    } else if (e < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-e - 1), '0');
        out += digits;
    } else if (e + 1 >= count) {
        out += digits;
        // Exponent 3 with digits 12 needs 3 + 1 - 2 = 2 zeros: 1200.
        out.append(static_cast<std::size_t>(e + 1 - count), '0');
    } else {
        out.append(digits, 0, static_cast<std::size_t>(e + 1));
        out += '.';
        out.append(digits, static_cast<std::size_t>(e + 1));
    }
    return out;
}

mpq_class ToRational(const DecimalDigits& d) {
    if (d.Digits.empty()) return 0;
    const mpz_class whole(d.Digits, 10);
    mpq_class r = mpq_class(whole) * PowerOfTen(d.Exponent - static_cast<long>(d.Digits.size()) + 1);
    return d.Negative ? mpq_class(-r) : r;
}

bool ReadDecimal(std::string_view text, mpq_class& out) {
    DecimalDigits d;
    std::size_t k = 0;
    if (k < text.size() && text[k] == '-') {
        d.Negative = true;
        ++k;
    }
    std::string digits;
    long pointAt = -1;
    for (; k < text.size() && (std::isdigit(static_cast<unsigned char>(text[k])) || text[k] == '.'); ++k) {
        if (text[k] == '.') {
            if (pointAt >= 0) return false;
            pointAt = static_cast<long>(digits.size());
        } else {
            digits += text[k];
        }
    }
    if (digits.empty()) return false;
    if (pointAt < 0) pointAt = static_cast<long>(digits.size());
    long exponent = 0;
    if (k < text.size() && (text[k] == 'E' || text[k] == 'e')) {
        ++k;
        const bool negative = k < text.size() && text[k] == '-';
        if (k < text.size() && (text[k] == '-' || text[k] == '+')) ++k;
        // An exponent needs at least one digit and may have nine at most, which keeps it within a
        // 32-bit long.
        if (k == text.size() || text.size() - k > 9) return false;
        for (; k < text.size(); ++k) {
            if (!std::isdigit(static_cast<unsigned char>(text[k]))) return false;
            exponent = 10 * exponent + (text[k] - '0');
        }
        if (negative) exponent = -exponent;
    }
    if (k != text.size()) return false;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        out = 0;
        return true;
    }
    // 0.0125E3 leaves digits 00125 with the point at 1 and the first nonzero digit at 2, so the
    // exponent is 1 - 2 - 1 + 3 = 1: the value is 12.5.
    d.Exponent = pointAt - static_cast<long>(first) - 1 + exponent;
    d.Digits = digits.substr(first);
    out = ToRational(d);
    return true;
}

void Approximate(const TrueNumber& x, BigFloat& out) {
    if (x.IsRational) {
        mpfr_set_q(out.get(), x.Exact.get_mpq_t(), MPFR_RNDN);
        return;
    }
    // mpfr_set_prec discards what out held, which does no harm only because the bound is written
    // right after.
    if (mpfr_get_prec(out.get()) < x.Precision + 64) mpfr_set_prec(out.get(), x.Precision + 64);
    x.Bound(out.get(), false);
}

}  // namespace decreal::api
