/*
 * Gives two answers for one operation: LegacyOf runs the library and reads its result back as an
 * exact rational, TrueOf works out the mathematical value from the same operands. TrueOf stays in
 * rationals wherever the value is known to be rational and uses MPFR bounds for the rest, because
 * bounds around an exact decimal may never agree on its digits. Both cut o.Integer through Word in
 * the same way, so they answer the same question. A new operation needs a case in both, and in
 * FormOf unless its result is a real.
 */
#include "api/true_operations.hpp"

#include <array>
#include <cstdlib>

namespace decreal::api {

namespace {

using enum Operation;

// A bounded value of f on x: each bound of f at the bound of x on the same side, for f
// increasing; the bounds at out's precision.
using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

TrueNumber Increasing(const mpq_class& x, MpfrFunction f) {
    TrueNumber t;
    t.IsRational = false;
    t.Bound = [x, f](mpfr_ptr out, bool upper) {
        const mpfr_rnd_t side = upper ? MPFR_RNDU : MPFR_RNDD;
        // The 32 spare bits keep the argument's rounding small beside that of f. Rounding cannot
        // push an argument out of f's domain: 0 and 1 are exact in binary, so a positive x stays
        // positive and an |x| of at most 1 stays there.
        BigFloat at(mpfr_get_prec(out) + 32);
        mpfr_set_q(at.get(), x.get_mpq_t(), side);
        f(out, at.get(), side);
    };
    return t;
}

// The sine: sin(x') at the nearest x' of the working precision, widened by |x - x'| (the sine
// changes no faster than its argument) and by its own rounding.
TrueNumber Sine(const mpq_class& x) {
    TrueNumber t;
    t.IsRational = false;
    // An argument of 2^k needs k more bits to keep the fraction of its turns.
    const long bits =
        static_cast<long>(mpz_sizeinbase(x.get_num_mpz_t(), 2)) - static_cast<long>(mpz_sizeinbase(x.get_den_mpz_t(), 2));
    // For 10^20 that is 67 - 1 = 66 bits, so the search starts at 322.
    t.Precision = 256 + std::max(0L, bits);
    t.Bound = [x](mpfr_ptr out, bool upper) {
        const mpfr_prec_t precision = mpfr_get_prec(out);
        BigFloat at(precision);
        mpfr_set_q(at.get(), x.get_mpq_t(), MPFR_RNDN);
        // x must not be 0 here, because zero has no exponent to size the slack by; TrueOf keeps
        // that case exact.
        BigFloat slack(64);
        // One unit of the last place of the argument, and 2^-precision for the sine's rounding.
        mpfr_set_ui_2exp(slack.get(), 1, mpfr_get_exp(at.get()) - precision, MPFR_RNDU);
        BigFloat own(64);
        mpfr_set_ui_2exp(own.get(), 1, -precision, MPFR_RNDU);
        mpfr_add(slack.get(), slack.get(), own.get(), MPFR_RNDU);
        mpfr_sin(out, at.get(), MPFR_RNDN);
        if (upper) {
            mpfr_add(out, out, slack.get(), MPFR_RNDU);
        } else {
            mpfr_sub(out, out, slack.get(), MPFR_RNDD);
        }
    };
    return t;
}

TrueNumber Exactly(const mpq_class& x) {
    TrueNumber t;
    t.Exact = x;
    return t;
}

mpz_class Integer(const mpq_class& x, Rounding rounding) {
    const mpq_class r = RoundAt(x, 0, rounding);
    return r.get_num();
}

// Reads the power off the decimal text: 1 gives k = 0 and 1000 gives k = 3. k is left alone when
// the answer is false.
bool IsPowerOfTen(const mpz_class& n, long& k) {
    const std::string digits = n.get_str();
    if (digits.front() != '1' || digits.find_first_not_of('0', 1) != std::string::npos) return false;
    k = static_cast<long>(digits.size()) - 1;
    return true;
}

bool IsSquare(const mpq_class& x, mpq_class& root) {
    // A fraction in lowest terms is a square exactly when both its parts are: 9/4 gives 3/2, while
    // 2/9 goes on to bounds. The caller rules out a negative x.
    if (mpz_perfect_square_p(x.get_num_mpz_t()) == 0 || mpz_perfect_square_p(x.get_den_mpz_t()) == 0) return false;
    mpz_class num;
    mpz_class den;
    mpz_sqrt(num.get_mpz_t(), x.get_num_mpz_t());
    mpz_sqrt(den.get_mpz_t(), x.get_den_mpz_t());
    root = mpq_class(num, den);
    root.canonicalize();
    return true;
}

// The number TONUM reads at the start of a text, with every digit it has.
mpq_class TextNumber(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    std::size_t k = 0;
    const auto at = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
    while (at(k) == ' ' || at(k) == '\t' || at(k) == '\n' || at(k) == '\r' || at(k) == '\f') ++k;
    const bool negative = at(k) == '-';
    // A sign or a leading 0 is passed once and then any run of zeros, so a second sign or a blank
    // ends the number: "- 5" and "+-5" find no digits and give 0.
    if (at(k) == '-' || at(k) == '+' || at(k) == '0') {
        ++k;
        while (at(k) == '0') ++k;
    }
    std::string digits;
    // The point is dropped and counted back: 12.50 becomes digits 1250 with scale 2.
    long scale = 0;
    const auto take = [&](bool fraction) {
        for (; at(k) >= '0' && at(k) <= '9'; ++k) {
            digits += at(k);
            if (fraction) ++scale;
        }
    };
    if (at(k) == '.') {
        ++k;
        take(true);
    } else {
        take(false);
        if (at(k) == '.') {
            ++k;
            take(true);
        }
    }
    // Without this an empty string would reach mpz_class, which throws on it. Texts of zeros only
    // end here too, as their digits were passed over above.
    if (digits.empty()) return 0;
    mpq_class r = mpq_class(mpz_class(digits, 10)) * PowerOfTen(-scale);
    return negative ? mpq_class(-r) : r;
}

// Only the low 16 bits remain: -1 becomes 65535 and 65536 becomes 0. Cast on to int16_t, 40000
// becomes -25536.
std::uint16_t Word(std::int32_t n) { return static_cast<std::uint16_t>(n & 0xFFFF); }

char FirstByte(std::string_view text) { return text.empty() ? '\0' : text.front(); }

LegacyResult FromRealResult(const Result<Real>& r) {
    LegacyResult out;
    out.Failure = r.error();
    if (!r.has_value()) return out;
    out.Text = std::string(r.value().ToText().view());
    out.HasNumber = r.value().CheckForm().ok();
    if (out.HasNumber) out.Number = RationalOf(r.value());
    return out;
}

template <class T>
LegacyResult FromInteger(const Result<T>& r) {
    LegacyResult out;
    out.Failure = r.error();
    if (!r.ok()) return out;
    out.Text = std::to_string(r.value());
    out.HasNumber = true;
    out.Number = static_cast<long>(r.value());
    return out;
}

// The number a fixed-point text shows: blanks, a sign, digits around a point.
bool FixedTextNumber(std::string_view text, mpq_class& out) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    // The leading 0 makes a lone point read as 0; ReadDecimal would find no digit in it otherwise.
    std::string digits(text.starts_with('.') ? 1 : 0, '0');
    digits += text;
    if (!ReadDecimal(digits, out)) return false;
    if (negative) out = -out;
    return true;
}

}  // namespace

// x must be canonical, which both callers here test with CheckForm: a text that ReadDecimal turns
// down would leave 0.
mpq_class RationalOf(const Real& x) {
    mpq_class r;
    ReadDecimal(x.ToText().view(), r);
    return r;
}

ResultForm FormOf(Operation op) {
    switch (op) {
        case Compare:
        case ToInt:
        case ToWord:
        case ToCharacter: return ResultForm::Integer;
        case ToFixedText: return ResultForm::FixedText;
        default: return ResultForm::Real;
    }
}

LegacyResult LegacyOf(Operation op, const TrueOperands& o) {
    const Real& a = o.A;
    const Real& b = o.B;
    switch (op) {
        // The decreal:: prefix is needed: using enum puts Add and the other enumerators in this
        // scope, where they hide functions of the same name.
        case Add: return FromRealResult(decreal::Add(a, b));
        case Subtract: return FromRealResult(decreal::Subtract(a, b));
        case Multiply: return FromRealResult(decreal::Multiply(a, b));
        case Divide: return FromRealResult(decreal::Divide(a, b));
        case Remainder: return FromRealResult(decreal::Remainder(a, b));
        case Max: return FromRealResult(decreal::Max(a, b));
        case Min: return FromRealResult(decreal::Min(a, b));
        case Compare: return FromInteger(Result<int>(decreal::Compare(a, b)));
        case Negate: return FromRealResult(decreal::Negate(a));
        case Abs: return FromRealResult(decreal::Abs(a));
        case Copy: return FromRealResult(a);
        case Trunc: return FromRealResult(decreal::Trunc(a));
        case Round: return FromRealResult(decreal::Round(a));
        case ToInt: return FromInteger(a.ToInt());
        case ToWord: return FromInteger(a.ToWord());
        case ToCharacter: {
            const Result<char> c = a.ToCharacter();
            return c.ok() ? FromInteger(Result<int>(static_cast<unsigned char>(c.value()))) : FromInteger(Result<int>::Refused());
        }
        case Random: return FromRealResult(RandomGenerator().Next(a));
        case Sqrt: return FromRealResult(decreal::Sqrt(a));
        case Exp: return FromRealResult(decreal::Exp(a));
        case Ln: return FromRealResult(decreal::Ln(a));
        case Log: return FromRealResult(decreal::Log(a));
        case Sin: return FromRealResult(decreal::Sin(a));
        case Arcsin: return FromRealResult(decreal::Arcsin(a));
        case Power: return FromRealResult(decreal::Power(a, static_cast<std::int16_t>(Word(o.Integer))));
        case FromInt: return FromRealResult(Real::FromInt(static_cast<std::int16_t>(Word(o.Integer))));
        case FromWord: return FromRealResult(Real::FromWord(Word(o.Integer)));
        case FromText: return FromRealResult(Real::FromText(o.Text));
        case FromCharacter: return FromRealResult(Real::FromCharacter(FirstByte(o.Text)));
        case ToFixedText: {
            const Result<FixedText> t = a.ToFixedText(o.Decimals, o.Width, o.Style);
            LegacyResult out;
            out.Failure = t.error();
            if (!t.ok()) return out;
            out.Text = std::string(t.value().view());
            out.HasNumber = FixedTextNumber(out.Text, out.Number);
            return out;
        }
    }
    return {};
}

bool TrueOf(Operation op, const TrueOperands& o, TrueNumber& value, std::string& why) {
    const OperandKinds kinds = KindsOf(op);
    const bool realA = kinds == OperandKinds::OneReal || kinds == OperandKinds::TwoReals ||
                       kinds == OperandKinds::RealAndInteger || kinds == OperandKinds::RealAndCounts;
    // Only the operands the operation uses are tested; the others are taken as 0 below and may
    // hold any bytes.
    if ((realA && !o.A.CheckForm().ok()) || (kinds == OperandKinds::TwoReals && !o.B.CheckForm().ok())) {
        why = "an operand's bytes are not canonical: they have no value";
        return false;
    }
    const mpq_class a = realA ? RationalOf(o.A) : mpq_class(0);
    const mpq_class b = kinds == OperandKinds::TwoReals ? RationalOf(o.B) : mpq_class(0);
    const auto fail = [&](const char* reason) {
        why = reason;
        return false;
    };
    switch (op) {
        case Add: value = Exactly(a + b); return true;
        case Subtract: value = Exactly(a - b); return true;
        case Multiply: value = Exactly(a * b); return true;
        case Divide:
            if (b == 0) return fail("a division by zero has no value");
            value = Exactly(a / b);
            return true;
        case Remainder: {
            // Both operands are rounded to integers first, and the remainder takes the dividend's
            // sign: -7.5 and 3.2 become -8 and 3, which leave -2.
            const mpz_class x = Integer(a, Rounding::Nearest);
            const mpz_class y = Integer(b, Rounding::Nearest);
            if (y == 0) return fail("a remainder by zero (the divisor rounds to 0) has no value");
            mpz_class r;
            mpz_tdiv_r(r.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());
            value = Exactly(mpq_class(r));
            return true;
        }
        case Max: value = Exactly(a < b ? b : a); return true;
        case Min: value = Exactly(b < a ? b : a); return true;
        case Compare: value = Exactly(a < b ? -1 : a > b ? 1 : 0); return true;
        case Negate: value = Exactly(-a); return true;
        case Abs: value = Exactly(abs(a)); return true;
        case Copy: value = Exactly(a); return true;
        // No range is imposed: 70000 keeps its true value for ToInt and ToWord, though 16 bits
        // cannot hold it.
        case Trunc:
        case ToInt:
        case ToWord: value = Exactly(mpq_class(Integer(a, Rounding::TowardZero))); return true;
        case Round: value = Exactly(mpq_class(Integer(a, Rounding::Nearest))); return true;
        case ToCharacter: {
            // The low 8 bits of the integer part, for the codes a word can hold.
            const mpz_class whole = Integer(a, Rounding::TowardZero);
            // -0.5 passes, as its integer part is 0. 321.7 gives 321 and so 65; 256 gives 0, where
            // Real::ToCharacter hands out a blank.
            if (whole < 0 || whole > 65535) return fail("the integer part is not a 16-bit word: it has no character");
            value = Exactly(mpq_class(mpz_class(whole.get_ui() & 0xFF)));
            return true;
        }
        case Random: return fail("a random number has no true value");
        case Sqrt: {
            if (a < 0) return fail("a negative number has no real square root");
            mpq_class root;
            // Roots of squares stay exact, 0 among them, whose bounds would both be 0 and never
            // count as settled.
            value = IsSquare(a, root) ? Exactly(root) : Increasing(a, mpfr_sqrt);
            return true;
        }
        // 0 is the one rational whose exponential is rational; the 0 and 1 cases of Sin, Arcsin
        // and Ln are split off for the same reason.
        case Exp: value = a == 0 ? Exactly(1) : Increasing(a, mpfr_exp); return true;
        case Ln:
        case Log: {
            if (a <= 0) return fail("a number of 0 or below has no real logarithm");
            long k = 0;
            // Exact logarithms are picked out first. 0.01 is 1/100, so k is 2 and the result -2;
            // no binary argument equals 0.01, so its bounds would lie on either side of -2 and,
            // cut toward zero, begin with 1 and 2 at every precision.
            if (op == Ln && a == 1) {
                value = Exactly(0);
            } else if (op == Log && a.get_den() == 1 && IsPowerOfTen(a.get_num(), k)) {
                value = Exactly(k);
            } else if (op == Log && a.get_num() == 1 && IsPowerOfTen(a.get_den(), k)) {
                value = Exactly(-k);
            } else {
                value = Increasing(a, op == Ln ? mpfr_log : mpfr_log10);
            }
            return true;
        }
        case Sin: value = a == 0 ? Exactly(0) : Sine(a); return true;
        case Arcsin:
            if (abs(a) > 1) return fail("the arcsine of a number beyond -1..1 has no real value");
            value = a == 0 ? Exactly(0) : Increasing(a, mpfr_asin);
            return true;
        case Power: {
            // The exponent is the signed 16-bit one LegacyOf passes on, 65535 counting as -1; held
            // in a long, even -32768 can be negated by labs.
            const long n = static_cast<std::int16_t>(Word(o.Integer));
            if (a == 0 && n < 0) return fail("zero to a negative power has no value");
            mpz_class num;
            mpz_class den;
            const unsigned long m = static_cast<unsigned long>(std::labs(n));
            mpz_pow_ui(num.get_mpz_t(), a.get_num_mpz_t(), m);
            mpz_pow_ui(den.get_mpz_t(), a.get_den_mpz_t(), m);
            // A negative exponent swaps the parts, and canonicalize moves the sign up: (-2)^-3 is
            // first 1/-8, then -1/8. Zero to the power 0 is 1, as mpz_pow_ui has it.
            mpq_class p = n >= 0 ? mpq_class(num, den) : mpq_class(den, num);
            p.canonicalize();
            value = Exactly(p);
            return true;
        }
        case FromInt: value = Exactly(static_cast<long>(static_cast<std::int16_t>(Word(o.Integer)))); return true;
        case FromWord: value = Exactly(static_cast<long>(Word(o.Integer))); return true;
        case FromText: value = Exactly(TextNumber(o.Text)); return true;
        case FromCharacter: value = Exactly(static_cast<long>(static_cast<unsigned char>(FirstByte(o.Text)))); return true;
        // The operand itself, whatever decimals were asked for, so the rounding of the text shows
        // up as a difference from it.
        case ToFixedText: value = Exactly(a); return true;
    }
    return fail("an unknown operation");
}

}  // namespace decreal::api
