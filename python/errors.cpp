/*
 * Creates the two exception classes and raises them with their details as attributes. AddErrors
 * has to run first, while the module is being set up, because the raising functions look the
 * classes up by name in the imported module. Both of them build a message and a dict of attributes
 * and pass these to one helper, which makes the instance and throws it through pybind11.
 */
#include "python/errors.hpp"

namespace decreal::python {

namespace {

constexpr const char* kFunctionErrorDoc =
    "An operation the library reports as failed: a zero divisor, the square root of a negative\n"
    "number, a result beyond the range, ... `code` is the library's result code (15);\n"
    "`value` is the stored result after an overflow (the largest magnitude with its sign),\n"
    "None when the library produced no value.";

constexpr const char* kFieldErrorDoc =
    "A field of a buffer of records that is short or not canonical. `record` is its number\n"
    "(from 0) and `offset` the position of its first byte in the buffer.";

// Looked up at each raise, so no static object holds a class past the end of the interpreter.
py::object ErrorType(const char* name) { return py::module_::import("decreal").attr(name); }

[[noreturn]] void Raise(const py::object& type, const std::string& message, const py::dict& attributes) {
    py::object error = type(message);
    for (const auto& [key, value] : attributes) py::setattr(error, key, value);
    PyErr_SetObject(type.ptr(), error.ptr());
    // error_already_set takes over the error that is pending, so it has to be constructed after
    // PyErr_SetObject.
    throw py::error_already_set();
}

}  // namespace

void AddErrors(py::module_& m) {
    PyObject* function = PyErr_NewExceptionWithDoc("decreal.FunctionError", kFunctionErrorDoc, PyExc_ArithmeticError, nullptr);
    PyObject* field = PyErr_NewExceptionWithDoc("decreal.FieldError", kFieldErrorDoc, PyExc_ValueError, nullptr);
    if (function == nullptr || field == nullptr) throw py::error_already_set();
    // Both calls returned new references, which are stolen here; add_object below takes a further
    // reference for the module.
    const auto functionError = py::reinterpret_steal<py::object>(function);
    const auto fieldError = py::reinterpret_steal<py::object>(field);
    // What an instance made by hand holds.
    functionError.attr("code") = kFunctionErrorCode;
    functionError.attr("value") = py::none();
    fieldError.attr("record") = py::none();
    fieldError.attr("offset") = py::none();
    m.add_object("FunctionError", functionError);
    m.add_object("FieldError", fieldError);
}

void RaiseFunctionError(std::string_view what, const Result<Real>& failed, std::string_view why, int code) {
    const bool overflow = failed.error() == Error::Overflow;
    // A reason given by the caller wins over the default. The defaults are literals, so the view
    // stays valid after the assignment.
    if (why.empty()) why = overflow ? "the result is beyond the range of a real" : "the library refused the operands";
    std::string message(what);
    message += ": ";
    message += why;
    message += " (FunctionError " + std::to_string(code) + ")";
    py::dict attributes;
    attributes["code"] = code;
    // Only an overflow leaves a real in a failed result, so value() is not called for the other
    // failures.
    attributes["value"] = overflow ? py::cast(failed.value()) : py::none();
    Raise(ErrorType("FunctionError"), message, attributes);
}

void RaiseFieldError(std::size_t record, std::size_t offset, const std::string& why) {
    py::dict attributes;
    attributes["record"] = record;
    attributes["offset"] = offset;
    Raise(ErrorType("FieldError"), "record " + std::to_string(record) + " at offset " + std::to_string(offset) + ": " + why,
          attributes);
}

std::string FormProblemText(const Real& x) {
    const FormCheck form = x.CheckForm();
    if (form.ok()) return {};
    std::string text = "not canonical: ";
    text += Describe(form.Problem);
    // The digit number has a meaning for BadDigit alone and is left out for the other problems.
    if (form.Problem == FormProblem::BadDigit) text += " (digit " + std::to_string(form.Digit) + ")";
    return text;
}

}  // namespace decreal::python
