#include "python/conversions.hpp"

#include <climits>
#include <stdexcept>
#include <string>

#include "api/exact_text_reading.hpp"
#include "python/errors.hpp"

namespace decreal::python {

namespace {

// At most this much of a refused text is quoted in a message.
constexpr std::size_t kQuoted = 40;

// The most significant digits a real holds.
constexpr std::size_t kDigits = 14;

constexpr const char* kAboveRange = " is above the largest real, 9.9999999999999E+62";

// A refused text as Python writes it, its first kQuoted characters: a zero byte or a control
// character shows escaped, and no character is cut in two.
std::string Quoted(const py::str& text) {
    const bool longer = py::len(text) > kQuoted;
    std::string quoted = py::repr(longer ? py::str(text[py::slice(0, kQuoted, 1)]) : text);
    // The dots go in front of the closing quote, which is the last character of a repr: 'abc'
    // becomes 'abc...'.
    if (longer) quoted.insert(quoted.size() - 1, "...");
    return quoted;
}

Real FromText(const py::str& text) {
    const Result<Real> r = api::ParseWithExponent(Utf8(text));
    if (r.error() == Error::Refused) {
        throw py::value_error(Quoted(text) +
                              " is not a number (an optional sign, digits with at most one point, "
                              "optionally E and a whole exponent)");
    }
    if (r.error() == Error::Overflow) throw std::overflow_error(Quoted(text) + kAboveRange);
    return r.value();
}

// A Decimal's or an int's sign, digits and point: the value is 0.DIGITS * 10^point.
struct Digits {
    bool negative = false;
    std::string digits;
    long point = 0;
};

Digits DecimalDigits(const py::handle& value) {
    const py::tuple parts = value.attr("as_tuple")();
    Digits d;
    d.negative = parts[0].cast<int>() == 1;
    for (const py::handle digit : parts[1].cast<py::tuple>()) d.digits += static_cast<char>('0' + digit.cast<int>());
    int overflow = 0;
    long exponent = PyLong_AsLongAndOverflow(parts[2].ptr(), &overflow);
    if (overflow != 0) exponent = overflow > 0 ? LONG_MAX / 4 : LONG_MIN / 4;
    d.point = static_cast<long>(d.digits.size()) + exponent;
    return d;
}

// The real equal to the value, or the error that says why none is.
Real Exactly(Digits d, const std::string& shown) {
    const std::size_t first = d.digits.find_first_not_of('0');
    if (first == std::string::npos) return Real{};
    d.point -= static_cast<long>(first);
    d.digits.erase(0, first);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    // The smallest magnitude, 1E-65 (byte 0 0x80 and a nonzero mantissa), is 0.1 * 10^-64; the
    // largest, 9.9999999999999E+62, is 0.99999999999999 * 10^63.
    if (d.point > 63) throw std::overflow_error(shown + kAboveRange);
    if (d.digits.size() > kDigits) {
        throw py::value_error(shown + " has " + std::to_string(d.digits.size()) +
                              " significant digits, more than the 14 of a real (Real.from_decimal cuts them as TONUM does)");
    }
    if (d.point < -64) throw py::value_error(shown + " is below the smallest real, 1E-65 (Real.from_decimal makes it 0)");
    const Result<Real> r = Real::FromText(api::PlainText(d.negative, d.digits, d.point));
    if (!r.ok()) throw std::overflow_error(shown + kAboveRange);
    return r.value();
}

std::string Shown(const py::handle& value) {
    std::string s = py::str(value);
    if (s.size() > kQuoted) s = s.substr(0, kQuoted) + "...";
    return s;
}

Real FromInteger(const py::handle& value) {
    if (PyLong_Check(value.ptr())) {
        int overflow = 0;
        const long long n = PyLong_AsLongLongAndOverflow(value.ptr(), &overflow);
        if (overflow == 0 && n >= INT16_MIN && n <= INT16_MAX) return Real::FromInt(static_cast<std::int16_t>(n));
    }
    // As a plain int: True, IntEnum members and NumPy's integers print other than their value.
    const py::object plain = py::reinterpret_steal<py::object>(PyNumber_Index(value.ptr()));
    if (!plain) throw py::error_already_set();
    // Far above the largest real, an int is not written out (Python refuses to for 4300 digits).
    const std::size_t bits = plain.attr("bit_length")().cast<std::size_t>();
    if (bits > 256) throw std::overflow_error("an int of " + std::to_string(bits) + " bits" + kAboveRange);
    const std::string text = py::str(plain);
    Digits d;
    d.negative = text[0] == '-';
    d.digits = text.substr(d.negative ? 1 : 0);
    d.point = static_cast<long>(d.digits.size());
    return Exactly(d, text);
}

bool IsDecimal(const py::handle& value) { return PyObject_IsInstance(value.ptr(), DecimalType()) == 1; }

Real FromExactDecimal(const py::handle& value) {
    if (!value.attr("is_finite")().cast<bool>()) throw py::value_error("a Real has no NaN and no infinity");
    return Exactly(DecimalDigits(value), "Decimal('" + Shown(value) + "')");
}

// Anything that is an integer by Python's operator.index, apart from a float's subclasses.
bool IsInteger(const py::handle& value) {
    return PyLong_Check(value.ptr()) || (PyIndex_Check(value.ptr()) && !PyFloat_Check(value.ptr()));
}

}  // namespace

std::string_view Utf8(const py::handle& text) {
    Py_ssize_t size = 0;
    // The length comes from Python, so a zero byte inside the str stays part of the view and does
    // not end it.
    const char* bytes = PyUnicode_AsUTF8AndSize(text.ptr(), &size);
    if (bytes == nullptr) throw py::error_already_set();
    return {bytes, static_cast<std::size_t>(size)};
}

PyObject* DecimalType() {
    // Imported once, and kept for the life of the process.
    static PyObject* const type = [] {
        PyObject* decimal = PyImport_ImportModule("decimal");
        if (decimal == nullptr) throw py::error_already_set();
        PyObject* t = PyObject_GetAttrString(decimal, "Decimal");
        Py_DECREF(decimal);
        if (t == nullptr) throw py::error_already_set();
        return t;
    }();
    return type;
}

Real RealFromPython(const py::handle& value) {
    if (IsReal(value.ptr())) return RealOf(value.ptr());
    if (PyUnicode_Check(value.ptr())) return FromText(py::reinterpret_borrow<py::str>(value));
    if (IsInteger(value)) return FromInteger(value);
    if (IsDecimal(value)) return FromExactDecimal(value);
    if (PyFloat_Check(value.ptr())) {
        throw py::type_error(
            "a Real is not made from a float, whose binary value is rarely the decimal one: "
            "give Real(str(x)) or Real.from_decimal(Decimal(x))");
    }
    if (PyObject_CheckBuffer(value.ptr()) != 0)
        throw py::type_error("Real() reads numbers: give stored bytes to Real.from_bytes");
    throw py::type_error("Real() takes a str, an integer, a Decimal or a Real, not " +
                         std::string(py::str(value.get_type().attr("__name__"))));
}

std::optional<Real> AsOperand(const py::handle& value) {
    if (IsReal(value.ptr())) return RealOf(value.ptr());
    if (IsInteger(value)) return FromInteger(value);
    if (IsDecimal(value)) return FromExactDecimal(value);
    return std::nullopt;
}

void RequireCanonical(const Real& x, const char* what) {
    const std::string problem = FormProblemText(x);
    if (!problem.empty()) throw py::value_error(std::string(what) + " of bytes that are " + problem);
}

py::object ToDecimal(const Real& x) {
    RequireCanonical(x, "to_decimal()");
    const ExactText text = x.ToText();
    const py::str s(text.view().data(), text.view().size());
    PyObject* d = PyObject_CallOneArg(DecimalType(), s.ptr());
    if (d == nullptr) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(d);
}

Real FromDecimal(const py::handle& value) {
    if (!IsDecimal(value)) {
        throw py::type_error("from_decimal() takes a decimal.Decimal, not " +
                             std::string(py::str(value.get_type().attr("__name__"))));
    }
    if (!value.attr("is_finite")().cast<bool>()) throw py::value_error("a Real has no NaN and no infinity");
    const Digits d = DecimalDigits(value);
    const Result<Real> r = Real::FromText(api::PlainText(d.negative, d.digits, d.point));
    if (!r.ok()) throw std::overflow_error(Shown(value) + kAboveRange);
    return r.value();
}

}  // namespace decreal::python
