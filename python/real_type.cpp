// decreal.Real: the stored bytes, their texts and numbers, exact comparison, hashing and
// rounding, and the arithmetic rows, as a type written against the C API.

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "python/bindings.hpp"
#include "python/byte_view.hpp"
#include "python/conversions.hpp"
#include "python/errors.hpp"
#include "python/exact_format.hpp"
#include "python/exact_value.hpp"
#include "python/form_check_type.hpp"
#include "python/real_object.hpp"

namespace decreal::python {

namespace {

constexpr const char* kRealDoc =
    R"doc(Real(value=0): a real of the legacy library: 14 decimal digits, exponent -64 to +63, in 8 stored bytes.

Real(text) reads a complete number ("-2.5", "0.001", "1.5E-05"; digits after the 14th are cut
as TONUM cuts them). Real(integer) and Real(Decimal) take the exact value, or refuse it:
ValueError for more than 14 significant digits or a nonzero value below 1E-65, OverflowError
above 9.9999999999999E+62. A float is refused (TypeError): give Real(str(x)). Real() is zero.

Arithmetic with Reals, ints and Decimals runs the library's operations: + - * /, ** with an
integer exponent, and % the library's MOD: the remainder of both operands rounded to integers,
with the dividend's sign (Real('7.4') % 2 is 1, Real(-7) % 2 is -1), not Python's floor
remainder. A failure the library reports raises FunctionError: DivisionByZero (also a
ZeroDivisionError) for a zero divisor, Overflow (also an OverflowError) beyond the range.

==, <, ... and hash() compare the exact value with ints, floats, Decimals and Fractions, as
Decimal does (Real('0.1') != 0.1). int(), math.floor, math.ceil, math.trunc and round() give
exact ints; round(x, n) a Real, halves to even as round() does for every Python number.
format(x, format_spec) is format(x.to_decimal(), format_spec): the mini-language on the exact value,
rounded (an empty format_spec gives str(x)).)doc";

// Copies the characters, because the text object they are viewed in is a temporary that ends with
// this statement.
std::string Text(const Real& x) { return std::string(x.ToText().view()); }

std::string Hex(const Real& x) {
    constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const std::uint8_t b : x.ToBytes()) {
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out;
}

// Both forms are Python expressions that build a Real. Bytes that are not canonical are shown in
// hex, because their digits could read as another number and from_bytes takes any 8 bytes.
std::string Repr(const Real& x) {
    if (!x.CheckForm().ok()) return "Real.from_bytes(bytes.fromhex('" + Hex(x) + "'))";
    return "Real('" + Text(x) + "')";
}

// Returns a new reference, or nullptr with the Python error set.
PyObject* NewStr(const std::string& s) { return PyUnicode_FromStringAndSize(s.data(), static_cast<Py_ssize_t>(s.size())); }

PyObject* NewBytes(const Real& x) {
    return PyBytes_FromStringAndSize(reinterpret_cast<const char*>(x.ToBytes().data()), RealSize);
}

// The exact value of canonical bytes; ValueError naming `what` for others.
ExactValue Exact(PyObject* self, const char* what) {
    // The flag stored in the object spares canonical values a second check of their form. The
    // check must come first, since ExactOf parses the text and expects canonical bytes.
    if (!CanonicalOf(self)) RequireCanonical(RealOf(self), what);
    return ExactOf(RealOf(self));
}

// Accepts any 8 bytes, canonical or not. The length is tested first because the fixed-size span
// below requires exactly that many; 16 bytes raise ValueError pointing to read_reals.
Real FromBytes(PyObject* data) {
    const ByteView view(data, "from_bytes()");
    if (view.size() != RealSize) {
        throw py::value_error("a Real is stored in exactly 8 bytes, not " + std::to_string(view.size()) +
                              "; to read several, use decreal.read_reals");
    }
    return Real::FromBytes(std::span<const std::uint8_t, RealSize>(view.data(), RealSize));
}

// A str is read as UTF-8 and any other object through its buffer, whose bytes go to the library
// undecoded. An object that is neither raises TypeError.
Real Tonum(PyObject* text) {
    if (PyUnicode_Check(text)) return Check(Real::FromText(Utf8(text)), "TONUM");
    if (PyObject_CheckBuffer(text) == 0) throw py::type_error("tonum() reads a str or bytes");
    const ByteView view(text, "tonum()");
    return Check(Real::FromText(std::string_view(reinterpret_cast<const char*>(view.data()), view.size())), "TONUM");
}

// ---- the object's life ----

PyObject* RealNew(PyTypeObject* /*type*/, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"value", nullptr};
    PyObject* value = nullptr;
    if (PyArg_ParseTupleAndKeywords(args, kwargs, "|O:Real", const_cast<char**>(keywords), &value) == 0) return nullptr;
    if (value == nullptr) return NewCanonicalReal(Real{});
    // Real(r) returns r itself with one more reference. Sharing is harmless to callers because the
    // type offers no way to change a value; a Real whose bytes are not canonical passes through
    // too.
    if (IsReal(value)) return Py_NewRef(value);
    return Guarded([&] { return NewCanonicalReal(RealFromPython(value)); }, static_cast<PyObject*>(nullptr));
}

// The fields are plain data that hold no references, so freeing the memory is all there is to do.
void RealDealloc(PyObject* self) { Py_TYPE(self)->tp_free(self); }

PyObject* RealRepr(PyObject* self) {
    return Guarded([&] { return NewStr(Repr(RealOf(self))); }, static_cast<PyObject*>(nullptr));
}

// str(): the exact text; for bytes that are not canonical, whose digits would read as another
// number ("0.1" for C101000000000000) or as none, the repr, which Real() refuses.
PyObject* RealStr(PyObject* self) {
    if (CanonicalOf(self)) {
        // The text is kept in a variable so that the view stays valid while Python copies it.
        const ExactText text = RealOf(self).ToText();
        return PyUnicode_FromStringAndSize(text.view().data(), static_cast<Py_ssize_t>(text.view().size()));
    }
    return RealRepr(self);
}

Py_hash_t RealHash(PyObject* self) {
    auto* o = reinterpret_cast<RealObject*>(self);
    // The cached hash. -1 can mean "not yet computed" because NumericHash turns a result of -1
    // into -2.
    if (o->hash != -1) return o->hash;
    if (o->canonical) return o->hash = NumericHash(ExactOf(o->value));
    // Bytes that are not canonical equal only the same bytes.
    PyObject* bytes = NewBytes(RealOf(self));
    // This path is not cached. -1 tells CPython that an exception is set, here and when
    // PyObject_Hash fails.
    if (bytes == nullptr) return -1;
    const Py_hash_t h = PyObject_Hash(bytes);
    Py_DECREF(bytes);
    return h;
}

// ---- comparison ----

PyObject* Answer(int c, int op) {
    bool r = false;
    switch (op) {
        case Py_EQ: r = c == 0; break;
        case Py_NE: r = c != 0; break;
        case Py_LT: r = c < 0; break;
        case Py_LE: r = c <= 0; break;
        case Py_GT: r = c > 0; break;
        default: r = c >= 0; break;
    }
    return Py_NewRef(r ? Py_True : Py_False);
}

PyObject* RationalType() {
    // Imported on first use and kept for the life of the process: inc_ref leaves one reference
    // behind when the local object goes. If the import throws, the static stays unset and the next
    // call tries again.
    static PyObject* const type = [] {
        const py::object rational = py::module_::import("numbers").attr("Rational");
        return rational.inc_ref().ptr();
    }();
    return type;
}

// Compares with a number that is not a Real, trying int, float, Decimal and then Rational. It runs
// inside Guarded, so it may throw.
PyObject* CompareWithOther(PyObject* self, PyObject* other, int op) {
    // Also takes objects that offer __index__, such as NumPy integers. A bool counts as an int.
    const bool integer = PyLong_Check(other) || (PyIndex_Check(other) && !PyFloat_Check(other));
    const bool floating = PyFloat_Check(other);
    const bool decimal = !integer && !floating && PyObject_IsInstance(other, DecimalType()) == 1;
    const bool rational = !integer && !floating && !decimal && PyObject_IsInstance(other, RationalType()) == 1;
    if (!integer && !floating && !decimal && !rational) {
        // PyObject_IsInstance gives -1 on failure, which the == 1 tests treat as "no"; the pending
        // exception tells a failure from a plain mismatch.
        if (PyErr_Occurred() != nullptr) throw py::error_already_set();
        // NotImplemented lets Python ask the other operand. If that also declines, == falls back
        // to identity and < raises TypeError.
        Py_RETURN_NOTIMPLEMENTED;
    }
    if (!CanonicalOf(self)) {
        // Bytes that are not canonical have no number to equal, and no order.
        if (op == Py_EQ || op == Py_NE) return Py_NewRef(op == Py_NE ? Py_True : Py_False);
        RequireCanonical(RealOf(self), "an order against a number");
    }
    if (integer) {
        // Brings an object with __index__ to a plain int, the type CompareWithInt takes.
        const py::object plain = py::reinterpret_steal<py::object>(PyNumber_Index(other));
        if (!plain) throw py::error_already_set();
        return Answer(CompareWithInt(ExactOf(RealOf(self)), py::reinterpret_borrow<py::int_>(plain)), op);
    }
    if (floating) {
        const double f = PyFloat_AS_DOUBLE(other);
        // NaN is unequal to everything and has no order, so the answer is true for != and false
        // otherwise.
        if (std::isnan(f)) return Py_NewRef(op == Py_NE ? Py_True : Py_False);
        // A real is finite: against positive infinity it is less (-1), against negative infinity
        // greater (1).
        if (std::isinf(f)) return Answer(f > 0 ? -1 : 1, op);
    }
    // Decimal compares exactly with a float, a Fraction and itself.
    const py::object exact = ToDecimal(RealOf(self));
    return PyObject_RichCompare(exact.ptr(), other, op);
}

PyObject* RealRichCompare(PyObject* self, PyObject* other, int op) {
    // self is a Real even when it was written on the right: CPython passes 3 < Real(5) on as
    // Real(5) > 3. Two Reals go straight to the library's comparison with no conversion, whatever
    // their form.
    if (IsReal(other)) return Answer(decreal::Compare(RealOf(self), RealOf(other)), op);
    return Guarded([&] { return CompareWithOther(self, other, op); }, static_cast<PyObject*>(nullptr));
}

// ---- arithmetic ----

using BinaryOp = Result<Real> (*)(const Result<Real>&, const Result<Real>&);

// Requires canonical form as well, so other bytes are not reported as a zero divisor.
bool IsZero(const Real& x) { return decreal::Compare(x, Real{}) == 0 && x.CheckForm().ok(); }

// What the second operand of an operation is: a divisor as it stands, a divisor rounded to an
// integer first (MOD), or no divisor.
enum class Divisor { None, AsItIs, Rounded };

// How a refused operation failed: a division or remainder whose divisor is (or rounds to) zero.
template <Divisor Kind>
Failure FailureOf(const Real& divisor) {
    // For "/" the divisor counts as it stands: 1 / 0 is a DivisionByZero, while 1 / 0.4 is not.
    if constexpr (Kind == Divisor::AsItIs) return IsZero(divisor) ? Failure::DivisionByZero : Failure::Refused;
    if constexpr (Kind == Divisor::Rounded) {
        // "%" rounds its operands to integers first, so x % 0.4 divides by zero although 0.4 is
        // not zero. The divisor is rounded here in the same way to name the failure correctly.
        const Result<Real> rounded = Round(divisor);
        return rounded.ok() && IsZero(rounded.value()) ? Failure::DivisionByZero : Failure::Refused;
    }
    return Failure::Refused;
}

// a OP b where a or b is not a Real, or the library failed, or an operand is not canonical.
template <BinaryOp Op, Divisor Kind>
PyObject* BinarySlow(PyObject* a, PyObject* b, const char* symbol) {
    // Either operand may be the foreign one: 2 - Real(1) reaches this same slot with a = 2.
    const std::optional<Real> left = AsOperand(a);
    const std::optional<Real> right = AsOperand(b);
    // An operand of an unknown type is declined before the form checks, so the other type gets its
    // chance to handle the operation.
    if (!left || !right) Py_RETURN_NOTIMPLEMENTED;
    const std::string operation = std::string("arithmetic (") + symbol + ")";
    RequireCanonical(*left, operation.c_str());
    RequireCanonical(*right, operation.c_str());
    // When the fast path in Binary has failed, the operation runs a second time here to obtain the
    // failure with its message.
    const Result<Real> r = Op(*left, *right);
    if (!r.ok()) {
        SetFunctionError(Text(*left) + " " + symbol + " " + Text(*right), r, FailureOf<Kind>(*right));
        return nullptr;
    }
    return NewCanonicalReal(r.value());
}

template <BinaryOp Op, Divisor Kind = Divisor::None>
PyObject* Binary(PyObject* a, PyObject* b, const char* symbol) noexcept {
    // The fast path: two canonical Reals need no conversion, no message text and no exception
    // handling. Anything else, including a result the library refuses, goes to BinarySlow. Since
    // this function is noexcept, code that may throw belongs inside Guarded.
    if (IsReal(a) && IsReal(b) && CanonicalOf(a) && CanonicalOf(b)) {
        const Result<Real> r = Op(RealOf(a), RealOf(b));
        if (r.ok()) return NewCanonicalReal(r.value());
    }
    return Guarded([&] { return BinarySlow<Op, Kind>(a, b, symbol); }, static_cast<PyObject*>(nullptr));
}

PyObject* RealAdd(PyObject* a, PyObject* b) { return Binary<Add>(a, b, "+"); }
PyObject* RealSubtract(PyObject* a, PyObject* b) { return Binary<Subtract>(a, b, "-"); }
PyObject* RealMultiply(PyObject* a, PyObject* b) { return Binary<Multiply>(a, b, "*"); }
// Divide and Remainder name their kind of divisor so that a zero divisor raises DivisionByZero and
// not the general failure.
PyObject* RealDivide(PyObject* a, PyObject* b) { return Binary<Divide, Divisor::AsItIs>(a, b, "/"); }
PyObject* RealRemainder(PyObject* a, PyObject* b) { return Binary<Remainder, Divisor::Rounded>(a, b, "%"); }

PyObject* PowerOf(PyObject* base, PyObject* n, PyObject* modulo) {
    // 2 ** Real(3) reaches this slot with an int as base. The library's power needs a Real base,
    // so the operation is declined.
    if (!IsReal(base)) Py_RETURN_NOTIMPLEMENTED;
    if (modulo != Py_None) throw py::type_error("pow() of a Real takes no modulus");
    // A Real exponent gets a TypeError of its own, which points to exp and ln, before the general
    // test below would decline it.
    if (IsReal(n)) {
        throw py::type_error(
            "a Real's power takes an int exponent (the library's integer power); "
            "for a real power use decreal.exp(y * decreal.ln(x))");
    }
    // Takes ints and objects with __index__; a float is declined, and Python then raises TypeError
    // if nothing else handles it.
    if (!PyLong_Check(n) && !(PyIndex_Check(n) && !PyFloat_Check(n))) Py_RETURN_NOTIMPLEMENTED;
    const Real x = RealOf(base);
    RequireCanonical(x, "arithmetic (**)");
    const py::object e = py::reinterpret_steal<py::object>(PyNumber_Index(n));
    if (!e) throw py::error_already_set();
    const std::string what = Text(x) + " ** " + std::string(py::str(e)).substr(0, 20);
    int overflow = 0;
    const long exponent = PyLong_AsLongAndOverflow(e.ptr(), &overflow);
    // Checked before the cast to 16 bits, where an exponent of 65537 would turn into 1 and give a
    // wrong power without an error.
    if (overflow != 0 || exponent < INT16_MIN || exponent > INT16_MAX) {
        RaiseFunctionError(what, Result<Real>::Refused(), "the exponent is not a 16-bit integer");
    }
    const Result<Real> r = Power(x, static_cast<std::int16_t>(exponent));
    if (!r.ok()) RaiseFunctionError(what, r);
    return NewCanonicalReal(r.value());
}

PyObject* RealPower(PyObject* base, PyObject* n, PyObject* modulo) {
    return Guarded([&] { return PowerOf(base, n, modulo); }, static_cast<PyObject*>(nullptr));
}

using UnaryOp = Result<Real> (*)(const Result<Real>&);

// before and after surround the operand in messages: "abs(" and ")" give "arithmetic (abs())" for
// bytes that are not canonical and "abs(-2.5)" for a refused operation.
template <UnaryOp Op>
PyObject* Unary(PyObject* self, const char* before, const char* after) noexcept {
    return Guarded(
        [&] {
            const Real& x = RealOf(self);
            if (!CanonicalOf(self)) RequireCanonical(x, (std::string("arithmetic (") + before + after + ")").c_str());
            const Result<Real> r = Op(x);
            if (!r.ok()) RaiseFunctionError(before + Text(x) + after, r);
            return NewCanonicalReal(r.value());
        },
        static_cast<PyObject*>(nullptr));
}

PyObject* RealNegative(PyObject* self) { return Unary<Negate>(self, "-", ""); }
PyObject* RealAbsolute(PyObject* self) { return Unary<Abs>(self, "abs(", ")"); }
// Returns the same object without a form check, so + also works on bytes that are not canonical.
PyObject* RealPositive(PyObject* self) { return Py_NewRef(self); }

// Tests the text and so never raises: bytes that are not canonical are false only if their text is
// "0".
int RealBool(PyObject* self) { return RealOf(self).ToText().view() != "0" ? 1 : 0; }

PyObject* RealInt(PyObject* self) {
    // release() gives the reference to the caller; without it the int would be freed when the
    // temporary ends.
    return Guarded([&] { return IntegerOf(Exact(self, "int()"), Rounding::TowardZero).release().ptr(); },
                   static_cast<PyObject*>(nullptr));
}

PyObject* MethodToInt(PyObject* self, PyObject* /*unused*/) {
    return Guarded(
        [&] {
            const Real& x = RealOf(self);
            RequireCanonical(x, "toint()");
            // The library's own conversion, limited to 16 bits: 40000 raises OverflowError here,
            // while int() gives 40000.
            const Result<std::int16_t> n = x.ToInt();
            if (!n.ok())
                throw std::overflow_error(Text(x) + " is outside the 16-bit integers the library converts to (-32767 to 32767)");
            return PyLong_FromLong(n.value());
        },
        static_cast<PyObject*>(nullptr));
}

PyObject* RealFloat(PyObject* self) {
    return Guarded(
        [&] {
            RequireCanonical(RealOf(self), "float()");
            const py::str text(Text(RealOf(self)));
            // Python's parser rounds the exact decimal text once, to the nearest double, so
            // Real('0.1') becomes the float 0.1. Multiplying a mantissa by a power of ten in
            // doubles could round more than once.
            PyObject* f = PyFloat_FromString(text.ptr());
            if (f == nullptr) throw py::error_already_set();
            return f;
        },
        static_cast<PyObject*>(nullptr));
}

// ---- methods ----

PyObject* MethodFromBytes(PyObject* /*type*/, PyObject* data) {
    // Uses NewReal, which reads the form, because these bytes come from the caller and may not be
    // canonical. The two constructors below store library results and skip that check.
    return Guarded([&] { return NewReal(FromBytes(data)); }, static_cast<PyObject*>(nullptr));
}

PyObject* MethodTonum(PyObject* /*type*/, PyObject* text) {
    return Guarded([&] { return NewCanonicalReal(Tonum(text)); }, static_cast<PyObject*>(nullptr));
}

PyObject* MethodFromDecimal(PyObject* /*type*/, PyObject* value) {
    return Guarded([&] { return NewCanonicalReal(FromDecimal(value)); }, static_cast<PyObject*>(nullptr));
}

PyObject* MethodToDecimal(PyObject* self, PyObject* /*unused*/) {
    return Guarded([&] { return ToDecimal(RealOf(self)).release().ptr(); }, static_cast<PyObject*>(nullptr));
}

PyObject* MethodCheckForm(PyObject* self, PyObject* /*unused*/) {
    return Guarded([&] { return NewFormCheck(RealOf(self).CheckForm()); }, static_cast<PyObject*>(nullptr));
}

PyObject* MethodDescribe(PyObject* self, PyObject* /*unused*/) {
    return Guarded(
        [&] {
            // An empty text from FormProblemText means that no problem was found.
            const std::string problem = FormProblemText(RealOf(self));
            return NewStr(problem.empty() ? "canonical" : problem);
        },
        static_cast<PyObject*>(nullptr));
}

PyObject* MethodBytes(PyObject* self, PyObject* /*unused*/) { return NewBytes(RealOf(self)); }

PyObject* MethodFormat(PyObject* self, PyObject* formatSpec) {
    return Guarded(
        [&]() -> PyObject* {
            if (!PyUnicode_Check(formatSpec)) throw py::type_error("format() takes a str format formatSpec");
            // The empty format gives str(x), so f"{x}" works for bytes that are not canonical too;
            // other formats go through Decimal.
            if (PyUnicode_GetLength(formatSpec) == 0) return RealStr(self);
            return FormatExact(ToDecimal(RealOf(self)), formatSpec).release().ptr();
        },
        static_cast<PyObject*>(nullptr));
}

template <Rounding How>
PyObject* MethodToInteger(PyObject* self, PyObject* /*unused*/) {
    // The template argument chooses both the name in error messages and the rounding, so the two
    // cannot disagree.
    constexpr const char* what = How == Rounding::Floor     ? "math.floor()"
                                 : How == Rounding::Ceiling ? "math.ceil()"
                                                            : "math.trunc()";
    return Guarded([&] { return IntegerOf(Exact(self, what), How).release().ptr(); }, static_cast<PyObject*>(nullptr));
}

PyObject* MethodRound(PyObject* self, PyObject* const* args, Py_ssize_t count) {
    return Guarded(
        [&]() -> PyObject* {
            if (count > 1) throw py::type_error("round() takes at most one argument, the number of decimals");
            const ExactValue x = Exact(self, "round()");
            // round(x) and round(x, None) give an int: round(Real('2.5')) is 2 and
            // round(Real('3.5')) is 4.
            if (count == 0 || args[0] == Py_None) return IntegerOf(x, Rounding::HalfEven).release().ptr();
            // Beyond +-200 decimals every real rounds as it does at +-200.
            const py::object n = py::reinterpret_steal<py::object>(PyNumber_Index(args[0]));
            if (!n) throw py::error_already_set();
            int overflow = 0;
            long decimals = PyLong_AsLongAndOverflow(n.ptr(), &overflow);
            // On overflow the returned value is -1 and tells nothing, so the sign of overflow
            // chooses the limit: 10**30 becomes 200 and -10**30 becomes -200. The limits also keep
            // -decimals in RoundTo within range.
            if (overflow != 0 || decimals > 200) decimals = overflow < 0 ? -200 : 200;
            if (decimals < -200) decimals = -200;
            // Rounding up can leave the range: 9.9999999999999E+62 with n = -62 drops 13 digits,
            // its quotient 9 becomes 10, and ToReal raises OverflowError for 1E+63.
            return NewCanonicalReal(ToReal(RoundTo(x, decimals, Rounding::HalfEven)));
        },
        static_cast<PyObject*>(nullptr));
}

// Pickles as a call of Real.from_bytes on the stored bytes, not as text, so a value that is not
// canonical also comes back byte for byte.
PyObject* MethodReduce(PyObject* self, PyObject* /*unused*/) {
    return Guarded(
        [&] {
            const py::object fromBytes =
                py::reinterpret_borrow<py::object>(reinterpret_cast<PyObject*>(RealType())).attr("from_bytes");
            const py::bytes data = py::reinterpret_steal<py::bytes>(NewBytes(RealOf(self)));
            return py::make_tuple(fromBytes, py::make_tuple(data)).release().ptr();
        },
        static_cast<PyObject*>(nullptr));
}

// The double-underscore entries are the hooks behind bytes(), format(), math.floor, math.ceil,
// math.trunc, round() and pickle. METH_FASTCALL hands MethodRound a plain array with a count,
// which is why it checks the number of arguments itself. The null entry ends the table.
PyMethodDef kMethods[] = {
    {"from_bytes", reinterpret_cast<PyCFunction>(MethodFromBytes), METH_O | METH_STATIC,
     "from_bytes(data) -> Real\n--\n\nThe Real stored in exactly 8 contiguous bytes, byte 0 first (any bytes: see "
     "check_form())."},
    {"tonum", reinterpret_cast<PyCFunction>(MethodTonum), METH_O | METH_STATIC,
     "tonum(text) -> Real\n--\n\nThe number as the library's TONUM reads the text: leading blanks, a sign, digits with at most "
     "one\n"
     "point; it stops at the first other character (\"12abc\" is 12, \"abc\" is 0, \"1e5\" is 1).\n"
     "FunctionError (Overflow) above the largest real."},
    {"from_decimal", reinterpret_cast<PyCFunction>(MethodFromDecimal), METH_O | METH_STATIC,
     "from_decimal(value) -> Real\n--\n\nA decimal.Decimal cut to 14 digits as TONUM cuts them; zero below the smallest "
     "magnitude,\n"
     "OverflowError above the largest (Real(value) takes only an exact value)."},
    {"to_decimal", MethodToDecimal, METH_NOARGS,
     "to_decimal() -> Decimal\n--\n\nThe decimal.Decimal exactly equal to the stored value."},
    {"check_form", MethodCheckForm, METH_NOARGS,
     "check_form() -> FormCheck\n--\n\nWhether the bytes are canonical, and if not what is wrong first."},
    {"describe", MethodDescribe, METH_NOARGS,
     "describe() -> str\n--\n\n\"canonical\", or what makes the bytes other than canonical, in words."},
    {"toint", MethodToInt, METH_NOARGS,
     "toint() -> int\n--\n\nAs the library converts to a 16-bit integer: toward zero; OverflowError outside -32767..32767\n"
     "(int(x) is the exact int)."},
    {"__bytes__", MethodBytes, METH_NOARGS, "The 8 stored bytes."},
    {"__format__", MethodFormat, METH_O,
     "format(x, format_spec) is format(x.to_decimal(), format_spec): e E f F g G %, precision, sign, width, fill,\n"
     "alignment, , and _ on the exact value, rounded as Decimal rounds; an empty formatSpec gives str(x)."},
    {"__floor__", MethodToInteger<Rounding::Floor>, METH_NOARGS, "The exact int below or at the value."},
    {"__ceil__", MethodToInteger<Rounding::Ceiling>, METH_NOARGS, "The exact int above or at the value."},
    {"__trunc__", MethodToInteger<Rounding::TowardZero>, METH_NOARGS, "The exact int toward zero."},
    {"__round__", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(MethodRound)), METH_FASTCALL,
     "round(x) the nearest int, round(x, n) the Real nearest to x with n decimals; halves to even."},
    {"__reduce__", MethodReduce, METH_NOARGS, "Pickled as its 8 bytes."},
    {nullptr, nullptr, 0, nullptr},
};

// Slots left empty are refused by Python: without nb_floor_divide x // 2 raises TypeError, and
// without nb_index a Real cannot serve as a list index.
PyNumberMethods kNumber = [] {
    PyNumberMethods n{};
    n.nb_add = RealAdd;
    n.nb_subtract = RealSubtract;
    n.nb_multiply = RealMultiply;
    n.nb_true_divide = RealDivide;
    n.nb_remainder = RealRemainder;
    n.nb_power = RealPower;
    n.nb_negative = RealNegative;
    n.nb_positive = RealPositive;
    n.nb_absolute = RealAbsolute;
    n.nb_bool = RealBool;
    n.nb_int = RealInt;
    n.nb_float = RealFloat;
    return n;
}();

// Without Py_TPFLAGS_BASETYPE there are no Python subclasses, so IsReal may compare the type
// pointer alone. Hash and comparison are set together and must stay in step: values that compare
// equal need equal hashes to work as dict keys.
PyTypeObject kRealType = [] {
    PyTypeObject t{};
    t.ob_base.ob_base.ob_refcnt = 1;  // what PyVarObject_HEAD_INIT gives a static type
    t.tp_name = "decreal.Real";
    t.tp_basicsize = sizeof(RealObject);
    t.tp_flags = Py_TPFLAGS_DEFAULT;
    t.tp_doc = kRealDoc;
    t.tp_new = RealNew;
    t.tp_dealloc = RealDealloc;
    t.tp_free = PyObject_Free;
    t.tp_repr = RealRepr;
    t.tp_str = RealStr;
    t.tp_hash = RealHash;
    t.tp_richcompare = RealRichCompare;
    t.tp_as_number = &kNumber;
    t.tp_methods = kMethods;
    return t;
}();

}  // namespace

PyTypeObject* RealType() noexcept { return &kRealType; }

PyObject* NewCanonicalReal(const Real& x) noexcept {
    // PyObject_New does not clear the memory, so all three fields are set here. The canonical flag
    // is taken on the caller's word: set wrongly, it would let bad bytes past the form checks and
    // into the fast arithmetic path.
    RealObject* o = PyObject_New(RealObject, &kRealType);
    if (o == nullptr) return nullptr;
    o->value = x;
    o->canonical = true;
    o->hash = -1;
    return reinterpret_cast<PyObject*>(o);
}

PyObject* NewReal(const Real& x) noexcept {
    PyObject* o = NewCanonicalReal(x);
    // Corrects the flag while nothing else holds the object yet.
    if (o != nullptr) reinterpret_cast<RealObject*>(o)->canonical = x.CheckForm().ok();
    return o;
}

void AddReal(py::module_& m) {
    // Comes first because check_form() returns FormCheck objects, whose type has to be ready
    // before one is made.
    AddFormCheck(m);
    if (PyType_Ready(&kRealType) != 0) throw py::error_already_set();
    m.add_object("Real", py::reinterpret_borrow<py::object>(reinterpret_cast<PyObject*>(&kRealType)));
}

}  // namespace decreal::python
