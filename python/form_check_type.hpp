#pragma once
// decreal.FormCheck, the outcome of Real.check_form(), and decreal.FormProblem, an enum.Enum:
// made only by the module, read only.

#include <pybind11/pybind11.h>

#include <decreal/decreal.hpp>

namespace decreal::python {

namespace py = pybind11;

// Adds FormProblem and FormCheck to the module.
void AddFormCheck(py::module_& m);

// A new reference to a new decreal.FormCheck; nullptr with an exception set.
PyObject* NewFormCheck(const FormCheck& form) noexcept;

}  // namespace decreal::python
