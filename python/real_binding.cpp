// decreal.Real: the stored bytes, their texts and numbers, and the arithmetic rows.

#include <pybind11/operators.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "python/bindings.hpp"
#include "python/conversions.hpp"
#include "python/errors.hpp"

namespace decreal::python {

namespace {

std::string Text(const Real& x) { return std::string(x.ToText().view()); }

// Two upper-case digits for each byte, the high nibble first: the byte 0xC1 gives "C1".
std::string Hex(const Real& x) {
    constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const std::uint8_t b : x.ToBytes()) {
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out;
}

// An expression that rebuilds the value. Bytes that are not canonical are written out in hex,
// because their text could be read back as a different number.
std::string Repr(const Real& x) {
    if (!x.CheckForm().ok()) return "Real.from_bytes(bytes.fromhex('" + Hex(x) + "'))";
    return "Real('" + Text(x) + "')";
}

// str(): the exact text; for bytes that are not canonical, whose digits would read as another
// number ("0.1" for C101000000000000) or as none, the repr, which Real() refuses.
std::string Str(const Real& x) { return x.CheckForm().ok() ? Text(x) : Repr(x); }

Real FromBytes(const py::buffer& data) {
    const py::buffer_info info = data.request();
    const auto size = static_cast<std::size_t>(info.size * info.itemsize);
    // The copy below assumes bytes that lie side by side. memoryview(b)[::2] has a stride of 2 for
    // items of 1 byte and is refused. The dimension is tested first, as a buffer without
    // dimensions has no strides[0].
    if (info.ndim != 1 || info.strides[0] != info.itemsize) throw py::value_error("from_bytes() needs contiguous bytes");
    // The size counts bytes, not items, so an array of four 16-bit integers is accepted as well as
    // a bytes object of length 8.
    if (size != RealSize) {
        throw py::value_error("a Real is stored in exactly 8 bytes, not " + std::to_string(size) +
                              "; to read several, use decreal.read_reals");
    }
    Real::Bytes bytes{};
    std::memcpy(bytes.data(), info.ptr, RealSize);
    return Real::FromBytes(bytes);
}

Real Tonum(const py::object& text) {
    // An owned copy: the buffer is released at the end of its branch, before the text is
    // converted.
    std::string bytes;
    if (py::isinstance<py::str>(text)) {
        bytes = Utf8(text);
    } else if (PyObject_CheckBuffer(text.ptr()) != 0) {
        const py::buffer_info info = py::reinterpret_borrow<py::buffer>(text).request();
        bytes.assign(static_cast<const char*>(info.ptr), static_cast<std::size_t>(info.size * info.itemsize));
    } else {
        throw py::type_error("tonum() reads a str or bytes");
    }
    // An overflow is a FunctionError here, as for the other library operations, while Real(text)
    // raises OverflowError for the same digits.
    return Check(Real::FromText(bytes), "TONUM");
}

int ToInt(const Real& x) {
    // Checked before the conversion, so malformed bytes raise ValueError and are not reported as a
    // number out of range.
    RequireCanonical(x, "int()");
    const Result<std::int16_t> n = x.ToInt();
    if (!n.ok()) throw std::overflow_error(Text(x) + " is outside the 16-bit integers the library converts to (-32767 to 32767)");
    return n.value();
}

double ToFloat(const Real& x) {
    RequireCanonical(x, "float()");
    // Python's float parser reads the exact text, so the value is rounded once. Multiplying the
    // digits by a power of ten in binary could round more than once.
    return py::float_(py::str(Text(x))).cast<double>();
}

py::object Hash(const Real& x) {
    // Objects that compare equal must hash alike, and a Real can equal an int. Python gives a
    // Decimal the hash of the int with the same value, so Real(5), like Decimal(5), hashes as 5
    // and finds the same dict entry.
    if (x.CheckForm().ok()) return py::int_(py::hash(ToDecimal(x)));
    // These bytes have no Decimal and equal no int, so the stored bytes themselves are hashed.
    return py::int_(py::hash(py::bytes(reinterpret_cast<const char*>(x.ToBytes().data()), RealSize)));
}

// Reals compare as the library compares them; an int compares by exact value.
py::object RichCompare(const Real& a, const py::object& b, int op) {
    if (py::isinstance<Real>(b)) {
        const int c = decreal::Compare(a, b.cast<Real>());
        switch (op) {
            case Py_EQ: return py::bool_(c == 0);
            case Py_NE: return py::bool_(c != 0);
            case Py_LT: return py::bool_(c < 0);
            case Py_LE: return py::bool_(c <= 0);
            case Py_GT: return py::bool_(c > 0);
            default: return py::bool_(c >= 0);
        }
    }
    // With NotImplemented Python tries the other operand and then falls back on its defaults:
    // Real(1) == "1" is False, and Real(1) < "1" is a TypeError.
    if (!py::isinstance<py::int_>(b)) return py::reinterpret_borrow<py::object>(Py_NotImplemented);
    // Bytes that are not canonical stand for no number, so == with an int is False and != is True.
    // An order has no such answer and raises ValueError below.
    if (!a.CheckForm().ok() && (op == Py_EQ || op == Py_NE)) return py::bool_(op == Py_NE);
    RequireCanonical(a, "an order against an int");
    // The int is not turned into a Real, which would cut it to 14 digits. Real(100000000000000)
    // differs from 100000000000001, although both would give the same Real. A Decimal compares
    // with an int exactly.
    return py::reinterpret_steal<py::object>(PyObject_RichCompare(ToDecimal(a).ptr(), b.ptr(), op));
}

using BinaryOp = Result<Real> (*)(const Result<Real>&, const Result<Real>&);

// a OP b for a Real and a Real or an int, in either order; NotImplemented for other types.
template <BinaryOp Op>
py::object Binary(const Real& self, const py::object& other, const char* symbol, bool reflected) {
    const std::optional<Real> b = AsOperand(other);
    if (!b) return py::reinterpret_borrow<py::object>(Py_NotImplemented);
    // Python calls the reflected method on the right operand. For 10 - Real(3), self is 3 and
    // other is 10, so the two are swapped back before the subtraction and in the message.
    const Real& left = reflected ? *b : self;
    const Real& right = reflected ? self : *b;
    return py::cast(Check(Op(left, right), Text(left) + " " + symbol + " " + Text(right)));
}

template <BinaryOp Op>
void AddOperator(py::class_<Real>& c, const char* name, const char* reflected, const char* symbol) {
    // The second parameter is a plain object, so pybind11 accepts a value of any type and the
    // NotImplemented from Binary is what lets Python try the other operand.
    c.def(name, [symbol](const Real& a, const py::object& b) { return Binary<Op>(a, b, symbol, false); }, py::is_operator());
    c.def(reflected, [symbol](const Real& a, const py::object& b) { return Binary<Op>(a, b, symbol, true); }, py::is_operator());
}

py::object PowerOf(const Real& x, const py::object& n, const py::object& modulo) {
    if (!modulo.is_none()) throw py::type_error("pow() of a Real takes no modulus");
    // Tested before the int check so that a Real exponent gets a message with the alternative,
    // where NotImplemented would lead to Python's general one.
    if (py::isinstance<Real>(n)) {
        throw py::type_error("a Real's power takes an int exponent (the library's integer power); "
                             "for a real power use decreal.exp(y * decreal.ln(x))");
    }
    if (!py::isinstance<py::int_>(n)) return py::reinterpret_borrow<py::object>(Py_NotImplemented);
    const std::string what = Text(x) + " ** " + std::string(py::str(n)).substr(0, 20);
    int overflow = 0;
    const long e = PyLong_AsLongAndOverflow(n.ptr(), &overflow);
    // For an int too large for a long, e is -1 and inside the range, so the flag is needed to keep
    // x ** 10**30 from running as x ** -1.
    if (overflow != 0 || e < INT16_MIN || e > INT16_MAX) {
        RaiseFunctionError(what, Result<Real>::Refused(), "the exponent is not a 16-bit integer");
    }
    return py::cast(Check(Power(x, static_cast<std::int16_t>(e)), what));
}

std::string DescribeForm(const Real& x) {
    const std::string problem = FormProblemText(x);
    return problem.empty() ? "canonical" : problem;
}

}  // namespace

// The enum and FormCheck are registered before Real, so that the signatures pybind11 writes for
// Real's methods show their Python names.
void AddReal(py::module_& m) {
    py::enum_<FormProblem>(m, "FormProblem", "What makes stored bytes other than canonical, in the order they are checked.")
        .value("NONE", FormProblem::None)
        .value("BAD_DIGIT", FormProblem::BadDigit, "a nibble of bytes 1 to 7 is above 9")
        .value("UNNORMALISED", FormProblem::Unnormalised, "a nonzero mantissa whose first digit is 0")
        .value("NON_CANONICAL_ZERO", FormProblem::NonCanonicalZero, "a zero mantissa with a byte 0 other than 0x80");

    py::class_<FormCheck>(m, "FormCheck", "The outcome of Real.check_form(): true when the bytes are canonical.")
        .def_readonly("problem", &FormCheck::Problem, "the first problem found, FormProblem.NONE for canonical bytes")
        .def_readonly("digit", &FormCheck::Digit, "for BAD_DIGIT the first digit above 9 (1 to 14), else 0")
        .def_property_readonly("ok", &FormCheck::ok)
        .def("__bool__", &FormCheck::ok)
        .def("__repr__", [](const FormCheck& f) {
            return "FormCheck(problem=" + std::string(py::str(py::cast(f.Problem))) + ", digit=" + std::to_string(f.Digit) + ")";
        });

    py::class_<Real> c(m, "Real", R"doc(A real of the legacy library: 14 decimal digits, exponent -64 to +63, in 8 stored bytes.

Real(text) reads a complete number ("-2.5", "0.001", "1.5E-05"; digits after the 14th are
cut), Real(int) the int's digits; anything else that is not a number raises ValueError, a
number above the largest real OverflowError. Real() is zero.

Arithmetic with Reals and ints runs the library's operations (+ - * / %, ** with an int
exponent) and a failure the library reports raises FunctionError.)doc");
    // The parameter is a plain object, so RealFromPython sees the value as the caller gave it and
    // alone decides which types are read.
    c.def(py::init([](const py::object& value) { return RealFromPython(value); }), py::arg("value") = py::int_(0));
    c.def_static("from_bytes", &FromBytes, py::arg("data"),
                 "The Real stored in exactly 8 bytes, byte 0 first (any bytes: see check_form()).");
    // py::bytes copies the data before the temporary array goes away at the end of the expression.
    c.def("__bytes__", [](const Real& x) { return py::bytes(reinterpret_cast<const char*>(x.ToBytes().data()), RealSize); });
    c.def_static("tonum", &Tonum, py::arg("text"),
                 "The number as the library's TONUM reads the text: leading blanks, a sign, digits with at most one\n"
                 "point; it stops at the first other character (\"12abc\" is 12, \"abc\" is 0, \"1e5\" is 1).\n"
                 "FunctionError above the largest real.");
    c.def("__str__", &Str,
          "The exact text: every stored digit and none invented, as decreal prints it; the repr for bytes\n"
          "that are not canonical.");
    c.def("__repr__", &Repr);
    c.def("to_decimal", &ToDecimal, "The decimal.Decimal exactly equal to the stored value.");
    c.def_static("from_decimal", &FromDecimal, py::arg("value"),
                 "A decimal.Decimal cut to 14 digits as TONUM cuts them; zero below the smallest magnitude,\n"
                 "OverflowError above the largest.");
    c.def("__float__", &ToFloat, "The nearest float.");
    // Judged by the text and without a canonical check, so truth testing does not raise for
    // malformed bytes.
    c.def("__bool__", [](const Real& x) { return x.ToText().view() != "0"; }, "False for zero, as for the other numbers.");
    // The format is that of a str, so a numeric one such as ".2f" raises ValueError.
    c.def("__format__", [](const Real& x, const py::str& format_spec) { return py::str(Str(x)).attr("__format__")(format_spec); },
          py::arg("format_spec"), "The exact text formatted as a str is (alignment and width: f\"{x:>20}\").");
    c.def("__int__", &ToInt, "As the library converts to a 16-bit integer: toward zero; OverflowError outside -32767..32767.");
    // pybind11 sets __hash__ to None for a class that defines __eq__ without it, and Reals could
    // then not be dict keys.
    c.def("__hash__", &Hash);
    for (const auto& [name, op] : {std::pair{"__eq__", Py_EQ}, {"__ne__", Py_NE}, {"__lt__", Py_LT}, {"__le__", Py_LE},
                                   {"__gt__", Py_GT}, {"__ge__", Py_GE}}) {
        // The init-capture copies op, since C++17 does not allow a structured binding to be
        // captured by its name.
        c.def(name, [op = op](const Real& a, const py::object& b) { return RichCompare(a, b, op); }, py::is_operator());
    }
    AddOperator<Add>(c, "__add__", "__radd__", "+");
    AddOperator<Subtract>(c, "__sub__", "__rsub__", "-");
    AddOperator<Multiply>(c, "__mul__", "__rmul__", "*");
    AddOperator<Divide>(c, "__truediv__", "__rtruediv__", "/");
    AddOperator<Remainder>(c, "__mod__", "__rmod__", "%");
    // No __rpow__ is registered, so an int raised to a Real is a TypeError from Python.
    c.def("__pow__", &PowerOf, py::arg("n"), py::arg("modulo") = py::none(), py::is_operator());
    c.def("__neg__", [](const Real& x) { return Check(Negate(x), "-" + Text(x)); });
    c.def("__pos__", [](const Real& x) { return x; });
    c.def("__abs__", [](const Real& x) { return Check(Abs(x), "abs(" + Text(x) + ")"); });
    c.def("check_form", &Real::CheckForm, "Whether the bytes are canonical, and if not what is wrong first.");
    c.def("describe", &DescribeForm, "\"canonical\", or what makes the bytes other than canonical, in words.");
    // The state is the 8 stored bytes and not the text, so bytes that are not canonical survive
    // pickling. Restoring goes through FromBytes, which refuses a state of another length.
    c.def(py::pickle([](const Real& x) { return py::bytes(reinterpret_cast<const char*>(x.ToBytes().data()), RealSize); },
                     [](const py::bytes& b) { return FromBytes(b); }));
}

}  // namespace decreal::python
