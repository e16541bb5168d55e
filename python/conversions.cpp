/*
 * Reads Python values into reals and turns reals back into decimals. An int and a str meet in one
 * strict text parser, so an int of any size is judged by its digits and never squeezed through a
 * machine integer. A decimal is split into sign, digits and exponent, then rebuilt as plain text
 * for the library's own text conversion. Nothing is kept between calls, and bad input leaves as a
 * TypeError, ValueError or OverflowError.
 */
#include "python/conversions.hpp"

#include <climits>
#include <stdexcept>
#include <string>

#include "python/errors.hpp"
#include "api/exact_text_reading.hpp"

namespace decreal::python {

namespace {

// At most this much of a refused text is quoted in a message.
constexpr std::size_t kQuoted = 40;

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
        throw py::value_error(Quoted(text) + " is not a number (an optional sign, digits with at most one point, "
                              "optionally E and a whole exponent)");
    }
    if (r.error() == Error::Overflow) throw std::overflow_error(Quoted(text) + " is above the largest real, 9.9999999999999E+62");
    return r.value();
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

Real RealFromPython(const py::handle& value) {
    if (py::isinstance<Real>(value)) return value.cast<Real>();
    if (py::isinstance<py::str>(value)) return FromText(py::reinterpret_borrow<py::str>(value));
    if (py::isinstance<py::int_>(value)) {
        // As a plain int: True and IntEnum members print other than their value.
        const py::object plain = py::reinterpret_steal<py::object>(PyNumber_Index(value.ptr()));
        if (!plain) throw py::error_already_set();
        return FromText(py::str(plain));
    }
    if (py::isinstance<py::float_>(value)) {
        throw py::type_error("a Real is not made from a float, whose binary value is rarely the decimal one: "
                             "give Real(str(x)) or Real.from_decimal(Decimal(x))");
    }
    if (PyObject_CheckBuffer(value.ptr()) != 0) throw py::type_error("Real() reads numbers: give stored bytes to Real.from_bytes");
    throw py::type_error("Real() takes a str, an int or a Real, not " + std::string(py::str(value.get_type().attr("__name__"))));
}

// A str gives nullopt here although Real(str) accepts it. An int beyond the range still throws
// OverflowError and does not become nullopt.
std::optional<Real> AsOperand(const py::handle& value) {
    if (py::isinstance<Real>(value) || py::isinstance<py::int_>(value)) return RealFromPython(value);
    return std::nullopt;
}

void RequireCanonical(const Real& x, const char* what) {
    const std::string problem = FormProblemText(x);
    if (!problem.empty()) throw py::value_error(std::string(what) + " of bytes that are " + problem);
}

py::object ToDecimal(const Real& x) {
    RequireCanonical(x, "to_decimal()");
    return py::module_::import("decimal").attr("Decimal")(std::string(x.ToText().view()));
}

Real FromDecimal(const py::handle& value) {
    const py::object decimal = py::module_::import("decimal").attr("Decimal");
    if (!py::isinstance(value, decimal)) {
        throw py::type_error("from_decimal() takes a decimal.Decimal, not " + std::string(py::str(value.get_type().attr("__name__"))));
    }
    // Tested before the parts are read: the tuple of a NaN or an infinity holds a letter where the
    // exponent should be an integer.
    if (!value.attr("is_finite")().cast<bool>()) throw py::value_error("a Real has no NaN and no infinity");
    const py::tuple parts = value.attr("as_tuple")();
    std::string digits;
    for (const py::handle d : parts[1].cast<py::tuple>()) digits += static_cast<char>('0' + d.cast<int>());
    int overflow = 0;
    long exponent = PyLong_AsLongAndOverflow(parts[2].ptr(), &overflow);
    // An exponent that does not fit a long is clamped to a quarter of the range, which leaves room
    // to add the digit count below.
    if (overflow != 0) exponent = overflow > 0 ? LONG_MAX / 4 : LONG_MIN / 4;
    // Where the decimal point falls, counted from the first digit. Decimal("-12.5") has digits 125
    // and exponent -1, so point is 2; Decimal("1E+3") has one digit and point 4.
    const long point = static_cast<long>(digits.size()) + exponent;
    const Result<Real> r = Real::FromText(api::PlainText(parts[0].cast<int>() == 1, digits, point));
    if (!r.ok()) {
        throw std::overflow_error(std::string(py::str(value)).substr(0, kQuoted) + " is above the largest real, 9.9999999999999E+62");
    }
    return r.value();
}

}  // namespace decreal::python
