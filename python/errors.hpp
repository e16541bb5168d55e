#pragma once
// The module's exceptions, and the one way a failed Result becomes a Python exception.

#include <pybind11/pybind11.h>

#include <decreal/decreal.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace decreal::python {

namespace py = pybind11;

// The result code the library answers a host with when an operation fails.
inline constexpr int kFunctionErrorCode = 15;

// Adds FunctionError (an ArithmeticError), its subclasses DivisionByZero (also a
// ZeroDivisionError) and Overflow (also an OverflowError), and FieldError (a ValueError).
void AddErrors(py::module_& m);

// How a failed operation failed, as the exception raised for it tells.
enum class Failure { Refused, DivisionByZero, Overflow };

// Raises decreal.FunctionError (DivisionByZero or Overflow where the failure is one): "`what`:
// `why`" (by default what the failure was) with `code` (the library's result code), and `value`
// the saturated Real after an overflow, else None.
[[noreturn]] void RaiseFunctionError(std::string_view what, const Result<Real>& failed, std::string_view why = {},
                                     int code = kFunctionErrorCode, Failure failure = Failure::Refused);

// Sets the exception RaiseFunctionError raises, for the C slots that report by returning null.
void SetFunctionError(std::string_view what, const Result<Real>& failed, Failure failure) noexcept;

// The value of a successful result; raises FunctionError otherwise.
inline Real Check(const Result<Real>& r, std::string_view what) {
    if (!r.ok()) RaiseFunctionError(what, r);
    return r.value();
}

// Raises decreal.FieldError: "record N at offset M: why", with `record` and `offset` set.
[[noreturn]] void RaiseFieldError(std::size_t record, std::size_t offset, const std::string& why);

// "not canonical: <the problem in words>", or "" for canonical bytes.
std::string FormProblemText(const Real& x);

// Runs `body` and turns a C++ exception into the Python exception set (pybind11's, a standard
// one, MemoryError for bad_alloc), for the C slots: the result, or `failed` with it set.
template <typename Body, typename T>
T Guarded(Body&& body, T failed) noexcept {
    try {
        return body();
    } catch (py::error_already_set& e) {
        e.restore();
    } catch (const py::builtin_exception& e) {
        e.set_error();
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
    } catch (const std::overflow_error& e) {
        PyErr_SetString(PyExc_OverflowError, e.what());
    } catch (const std::exception& e) {
        PyErr_SetString(PyExc_RuntimeError, e.what());
    }
    return failed;
}

}  // namespace decreal::python
