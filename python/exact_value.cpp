/*
 * Turns a stored real into sign, integer mantissa and power of ten by parsing the library's exact
 * text, then hashes, rounds and compares that form in integer arithmetic, so no binary fraction
 * enters. ExactOf is the way in. RoundTo is the core of the rounding: IntegerOf calls it with 0
 * decimals, and a result of RoundTo goes back to a stored real through ToReal, again by way of
 * text. The tables of powers are built at compile time, and zero has the single form {false, 0,
 * 0}.
 */
#include "python/exact_value.hpp"

#include <array>
#include <stdexcept>
#include <string>

#include "api/exact_text_reading.hpp"

namespace decreal::python {

namespace {

constexpr std::uint64_t kModulus = _PyHASH_MODULUS;

__extension__ typedef unsigned __int128 Wide;

// a * b modulo 2^61 - 1 for a, b below it: the product's high bits added to its low bits.
constexpr std::uint64_t MultiplyMod(std::uint64_t a, std::uint64_t b) noexcept {
    // Both factors are below 2^61, so the product stays below 2^122 and needs the 128-bit type.
    const Wide p = static_cast<Wide>(a) * b;
    // 2^61 is 1 modulo 2^61 - 1, so the bits above the 61st count as units. The sum is below 2^62,
    // and one subtraction brings it into range.
    const std::uint64_t r = static_cast<std::uint64_t>(p & kModulus) + static_cast<std::uint64_t>(p >> 61);
    return r >= kModulus ? r - kModulus : r;
}

constexpr std::uint64_t PowerMod(std::uint64_t base, std::uint64_t exponent) noexcept {
    std::uint64_t result = 1;
    // Square and multiply: for exponent 5 (binary 101) the result takes base and base^4 and skips
    // base^2.
    for (; exponent != 0; exponent >>= 1) {
        if ((exponent & 1U) != 0) result = MultiplyMod(result, base);
        base = MultiplyMod(base, base);
    }
    return result;
}

// The inverse of 10 modulo the hash modulus, the factor of each negative power of ten.
constexpr std::uint64_t kTenInverse = PowerMod(10, kModulus - 2);

// 10^e modulo the hash modulus for every exponent of an exact value, from kLowest up.
constexpr int kLowest = -80;
// Entry k holds 10^(k - 80), so the 161 entries run from 10^-80 to 10^80; negative powers are
// powers of the inverse of 10.
constexpr auto kTenPowers = [] {
    std::array<std::uint64_t, 161> p{};
    for (std::size_t k = 0; k < p.size(); ++k) {
        const int e = static_cast<int>(k) + kLowest;
        p[k] = e >= 0 ? PowerMod(10, static_cast<std::uint64_t>(e)) : PowerMod(kTenInverse, static_cast<std::uint64_t>(-e));
    }
    return p;
}();

// 10^0 to 10^19, the powers of ten that fit in 64 bits.
constexpr std::array<std::uint64_t, 20> kPowers = [] {
    std::array<std::uint64_t, 20> p{};
    p[0] = 1;
    for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 10;
    return p;
}();

// Decides whether the truncated magnitude grows by one. Since the quotient is a magnitude, Floor
// grows negative values and Ceiling positive ones. HalfEven on 12.5 has quotient 12, remainder 5,
// divisor 10: a tie on an even quotient, so it stays 12, while 13.5 becomes 14.
bool RoundsUp(const ExactValue& x, std::uint64_t quotient, std::uint64_t remainder, std::uint64_t divisor,
              Rounding rounding) noexcept {
    if (remainder == 0) return false;
    switch (rounding) {
        case Rounding::Floor: return x.negative;
        case Rounding::Ceiling: return !x.negative;
        case Rounding::TowardZero: return false;
        case Rounding::HalfEven: {
            const std::uint64_t twice = remainder * 2;  // remainder < 10^15, no wrap
            return twice > divisor || (twice == divisor && (quotient & 1U) != 0);
        }
    }
    return false;
}

}  // namespace

// Collects the digits as one integer and counts those after the point: "1.5E-05" gives mantissa
// 15, one digit after the point and exponent -5 - 1 = -6. The loop expects digits, a point and E,
// so the bytes must be canonical.
ExactValue ExactOf(const Real& x) noexcept {
    // The library's exact text: "-0.00012", "12345678901234", "1.5E-05", "9.9999999999999E+62".
    const ExactText text = x.ToText();
    const std::string_view s = text.view();
    ExactValue v;
    std::size_t k = 0;
    if (k < s.size() && s[k] == '-') {
        v.negative = true;
        ++k;
    }
    int after = 0;
    bool point = false;
    for (; k < s.size() && s[k] != 'E'; ++k) {
        if (s[k] == '.') {
            point = true;
            continue;
        }
        v.mantissa = v.mantissa * 10 + static_cast<std::uint64_t>(s[k] - '0');
        if (point) ++after;
    }
    int exponent = 0;
    if (k < s.size()) {
        ++k;
        const bool down = k < s.size() && s[k] == '-';
        if (k < s.size() && (s[k] == '-' || s[k] == '+')) ++k;
        for (; k < s.size(); ++k) exponent = exponent * 10 + (s[k] - '0');
        if (down) exponent = -exponent;
    }
    v.exponent = exponent - after;
    if (v.mantissa == 0) return {};
    return v;
}

Py_hash_t NumericHash(const ExactValue& x) noexcept {
    // An exponent below -80 wraps to a huge index here, fails the bound check and is computed by
    // PowerMod instead.
    const std::size_t at = static_cast<std::size_t>(x.exponent - kLowest);
    const std::uint64_t scale = at < kTenPowers.size() ? kTenPowers[at]
                                : x.exponent >= 0      ? PowerMod(10, static_cast<std::uint64_t>(x.exponent))
                                                       : PowerMod(kTenInverse, static_cast<std::uint64_t>(-x.exponent));
    const auto h = static_cast<Py_hash_t>(MultiplyMod(x.mantissa % kModulus, scale));
    const Py_hash_t signed_hash = x.negative ? -h : h;
    // CPython reserves -1 as the error result of a hash, so -2 takes its place, as it does for
    // int.
    return signed_hash == -1 ? -2 : signed_hash;
}

ExactValue RoundTo(const ExactValue& x, long decimals, Rounding rounding) noexcept {
    // A value that is already a multiple of 10^-decimals comes back unchanged, so drop is at least
    // 1 below.
    if (x.mantissa == 0 || x.exponent >= -decimals) return x;
    // Digits to drop: more than the mantissa has leave 0 or one unit of the last kept place.
    const long drop = -decimals - x.exponent;
    ExactValue r{x.negative, 0, static_cast<int>(-decimals)};
    if (drop >= static_cast<long>(kPowers.size())) {
        const bool up = rounding == (x.negative ? Rounding::Floor : Rounding::Ceiling);
        r.mantissa = up ? 1 : 0;
    } else {
        const std::uint64_t divisor = kPowers[static_cast<std::size_t>(drop)];
        const std::uint64_t quotient = x.mantissa / divisor;
        r.mantissa = quotient + (RoundsUp(x, quotient, x.mantissa % divisor, divisor, rounding) ? 1 : 0);
    }
    // A result of zero loses its sign and exponent: -0.4 rounded to an integer is plain zero.
    if (r.mantissa == 0) return {};
    return r;
}

// After RoundTo with 0 decimals the exponent is not negative, so only a multiplication is left. It
// runs on Python ints, because values up to 9.9999999999999E+62 do not fit in 64 bits.
py::int_ IntegerOf(const ExactValue& x, Rounding rounding) {
    const ExactValue whole = RoundTo(x, 0, rounding);
    py::int_ n(whole.mantissa);
    if (whole.exponent > 0)
        n = py::reinterpret_steal<py::int_>(PyNumber_Multiply(n.ptr(), py::int_(10).attr("__pow__")(whole.exponent).ptr()));
    if (!n) throw py::error_already_set();
    if (whole.negative) n = py::reinterpret_steal<py::int_>(PyNumber_Negative(n.ptr()));
    if (!n) throw py::error_already_set();
    return n;
}

Real ToReal(const ExactValue& x) {
    const std::string digits = std::to_string(x.mantissa);
    // The number of digits before the decimal point: 268 * 10^-2 has 3 digits and gives 1; a
    // negative result means zeros after the point.
    const long point = static_cast<long>(digits.size()) + x.exponent;
    const Result<Real> r = Real::FromText(api::PlainText(x.negative, digits, point));
    if (!r.ok()) throw std::overflow_error("the rounded value is above the largest real, 9.9999999999999E+62");
    return r.value();
}

int CompareWithInt(const ExactValue& x, const py::int_& n) {
    // Both sides scaled by 10^-exponent where the exponent is negative, so that both are ints.
    py::object left = py::int_(x.mantissa);
    py::object right = n;
    const py::int_ ten(10);
    if (x.exponent > 0) left = left * ten.attr("__pow__")(x.exponent);
    // 2.5 against 3 becomes 25 against 30. Scaling the int up, not the real down, keeps the
    // comparison exact for an int of any size.
    if (x.exponent < 0) right = right * ten.attr("__pow__")(-x.exponent);
    if (x.negative) left = -left;
    const int less = PyObject_RichCompareBool(left.ptr(), right.ptr(), Py_LT);
    const int greater = PyObject_RichCompareBool(left.ptr(), right.ptr(), Py_GT);
    // PyObject_RichCompareBool answers -1 with an exception set when the comparison fails.
    if (less < 0 || greater < 0) throw py::error_already_set();
    return greater - less;
}

}  // namespace decreal::python
