/*
 * Creates the module's exception types and turns failed results into pending Python exceptions.
 * AddErrors has to run first, since the raising functions take their types from the shared
 * Types(). SetFailure picks the type, message and value, and SetError builds the instance and
 * makes it pending. C slots stop there and return, while the Raise functions go on to throw
 * py::error_already_set, which picks up whatever exception is pending.
 */
#include "python/errors.hpp"

#include "python/real_object.hpp"

namespace decreal::python {

namespace {

constexpr const char* kFunctionErrorDoc =
    "An operation the library reports as failed: a zero divisor, the square root of a negative\n"
    "number, a result beyond the range, ... `code` is the library's result code (15);\n"
    "`value` is the stored result after an overflow (the largest magnitude with its sign),\n"
    "None when the library produced no value.";

constexpr const char* kDivisionByZeroDoc =
    "A division (or a remainder) by zero: a FunctionError that `except ZeroDivisionError` catches.";

constexpr const char* kOverflowDoc =
    "A result beyond the range of a real: a FunctionError that `except OverflowError` catches;\n"
    "`value` is the library's saturated result.";

constexpr const char* kFieldErrorDoc =
    "A field of a buffer of records that is short or not canonical. `record` is its number\n"
    "(from 0) and `offset` the position of its first byte in the buffer.";

// The exception types, made once when the module is first imported and never changed after.
struct ErrorTypes {
    PyObject* function = nullptr;
    PyObject* divisionByZero = nullptr;
    PyObject* overflow = nullptr;
    PyObject* field = nullptr;
};

// The one instance that creation and raising share. Its pointers are null until AddErrors fills
// them, and the references are never released.
ErrorTypes& Types() {
    static ErrorTypes types;
    return types;
}

// `bases`: a base type, or a new reference to a tuple of them, which this releases.
PyObject* NewError(const char* name, const char* doc, PyObject* bases) {
    PyObject* type = PyErr_NewExceptionWithDoc(name, doc, bases, nullptr);
    // A tuple can only have come from Pair, so it is released here, before the null check, which
    // keeps a failed creation from leaking it. A single base type is borrowed and left alone.
    if (PyTuple_Check(bases)) Py_DECREF(bases);
    if (type == nullptr) throw py::error_already_set();
    return type;
}

// The tuple holds its own references to a and b; NewError releases the tuple.
PyObject* Pair(PyObject* a, PyObject* b) {
    PyObject* t = PyTuple_Pack(2, a, b);
    if (t == nullptr) throw py::error_already_set();
    return t;
}

// Sets an exception of `type` with `message` and the given attributes; never throws.
void SetError(PyObject* type, const std::string& message, const char* key1, PyObject* value1, const char* key2,
              PyObject* value2) noexcept {
    // Takes over the references value1 and value2 on every path, so callers pass fresh ones and
    // don't release them. Either may be null if making it failed.
    PyObject* text = PyUnicode_FromStringAndSize(message.data(), static_cast<Py_ssize_t>(message.size()));
    PyObject* error = text == nullptr ? nullptr : PyObject_CallOneArg(type, text);
    Py_XDECREF(text);
    if (error == nullptr) {
        Py_XDECREF(value1);
        Py_XDECREF(value2);
        return;
    }
    // Stops at the first null value or failed assignment. The error is then dropped, and the
    // Python exception from the failed step is left pending in its place.
    const bool set = value1 != nullptr && value2 != nullptr && PyObject_SetAttrString(error, key1, value1) == 0 &&
                     PyObject_SetAttrString(error, key2, value2) == 0;
    Py_XDECREF(value1);
    Py_XDECREF(value2);
    // PyErr_SetObject takes its own reference, so the local one is still released below.
    if (set) PyErr_SetObject(type, error);
    Py_DECREF(error);
}

}  // namespace

void AddErrors(py::module_& m) {
    ErrorTypes& t = Types();
    // A later call finds the types made and only adds them to the module given, so exception
    // classes already in use keep their identity.
    if (t.function == nullptr) {
        t.function = NewError("decreal.FunctionError", kFunctionErrorDoc, PyExc_ArithmeticError);
        // What an instance made by hand holds.
        PyObject_SetAttrString(t.function, "code", py::int_(kFunctionErrorCode).ptr());
        PyObject_SetAttrString(t.function, "value", Py_None);
        // FunctionError must exist by now, as it is the first base of this type and the next. Both
        // inherit its default `code` and `value`.
        t.divisionByZero = NewError("decreal.DivisionByZero", kDivisionByZeroDoc, Pair(t.function, PyExc_ZeroDivisionError));
        t.overflow = NewError("decreal.Overflow", kOverflowDoc, Pair(t.function, PyExc_OverflowError));
        t.field = NewError("decreal.FieldError", kFieldErrorDoc, PyExc_ValueError);
        PyObject_SetAttrString(t.field, "record", Py_None);
        PyObject_SetAttrString(t.field, "offset", Py_None);
    }
    // Borrowing adds a reference for the module, so the one kept in Types() stays valid even if
    // the module's attribute is deleted.
    m.add_object("FunctionError", py::reinterpret_borrow<py::object>(t.function));
    m.add_object("DivisionByZero", py::reinterpret_borrow<py::object>(t.divisionByZero));
    m.add_object("Overflow", py::reinterpret_borrow<py::object>(t.overflow));
    m.add_object("FieldError", py::reinterpret_borrow<py::object>(t.field));
}

namespace {

void SetFailure(std::string_view what, const Result<Real>& failed, std::string_view why, int code, Failure failure) noexcept {
    // An overflow reported by the result itself outranks the failure the caller named.
    if (failed.error() == Error::Overflow) failure = Failure::Overflow;
    if (why.empty()) {
        switch (failure) {
            case Failure::Refused: why = "the library refused the operands"; break;
            case Failure::DivisionByZero: why = "division by zero"; break;
            case Failure::Overflow: why = "the result is beyond the range of a real"; break;
        }
    }
    std::string message;
    // The function is noexcept, so a bad_alloc that escaped would end the process; it becomes a
    // MemoryError instead. With `what` "sqrt" and code 15, a refusal reads "sqrt: the library
    // refused the operands (FunctionError 15)".
    try {
        message.append(what).append(": ").append(why).append(" (FunctionError ").append(std::to_string(code)).append(")");
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
        return;
    }
    const ErrorTypes& t = Types();
    PyObject* type = failure == Failure::DivisionByZero ? t.divisionByZero
                     : failure == Failure::Overflow     ? t.overflow
                                                        : t.function;
    // Both branches give a new reference, which SetError consumes. Only an overflow reads the
    // failed result's value.
    PyObject* value = failure == Failure::Overflow ? NewCanonicalReal(failed.value()) : Py_NewRef(Py_None);
    SetError(type, message, "code", PyLong_FromLong(code), "value", value);
}

}  // namespace

void SetFunctionError(std::string_view what, const Result<Real>& failed, Failure failure) noexcept {
    SetFailure(what, failed, {}, kFunctionErrorCode, failure);
}

void RaiseFunctionError(std::string_view what, const Result<Real>& failed, std::string_view why, int code, Failure failure) {
    SetFailure(what, failed, why, code, failure);
    // Throws what SetFailure left pending, which is a MemoryError if the message could not be
    // built.
    throw py::error_already_set();
}

void RaiseFieldError(std::size_t record, std::size_t offset, const std::string& why) {
    SetError(Types().field, "record " + std::to_string(record) + " at offset " + std::to_string(offset) + ": " + why, "record",
             PyLong_FromSize_t(record), "offset", PyLong_FromSize_t(offset));
    throw py::error_already_set();
}

// Callers take an empty string to mean canonical, so every problem must give some text. The
// digit's position is added only for BadDigit.
std::string FormProblemText(const Real& x) {
    const FormCheck form = x.CheckForm();
    if (form.ok()) return {};
    std::string text = "not canonical: ";
    text += Describe(form.Problem);
    if (form.Problem == FormProblem::BadDigit) text += " (digit " + std::to_string(form.Digit) + ")";
    return text;
}

}  // namespace decreal::python
