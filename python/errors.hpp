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

// Adds FunctionError (an ArithmeticError) and FieldError (a ValueError) to the module.
void AddErrors(py::module_& m);

// Raises decreal.FunctionError for a result that failed: "`what`: `why`" (by default what the
// failure was) with `code` (the library's result code), and `value` the saturated Real after an
// overflow, else None.
[[noreturn]] void RaiseFunctionError(std::string_view what, const Result<Real>& failed, std::string_view why = {},
                                     int code = kFunctionErrorCode);

// The value of a successful result; raises FunctionError otherwise.
inline Real Check(const Result<Real>& r, std::string_view what) {
    if (!r.ok()) RaiseFunctionError(what, r);
    return r.value();
}

// Raises decreal.FieldError: "record N at offset M: why", with `record` and `offset` set.
[[noreturn]] void RaiseFieldError(std::size_t record, std::size_t offset, const std::string& why);

// "not canonical: <the problem in words>", or "" for canonical bytes.
std::string FormProblemText(const Real& x);

}  // namespace decreal::python
