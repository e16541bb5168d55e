#pragma once
// The parts of the module, each added by its own file.

#include <pybind11/pybind11.h>

#include "python/real_object.hpp"

namespace decreal::python {

namespace py = pybind11;

void AddReal(py::module_& m);       // Real, FormCheck, FormProblem
void AddFunctions(py::module_& m);  // sqrt ... tostr
void AddRandom(py::module_& m);     // Random
void AddBulk(py::module_& m);       // read_reals, write_reals
void AddColumns(py::module_& m);    // the submodule _columns: the loops over columns of reals
void AddColumnConversions(py::module_& columns);
void AddTrueValue(py::module_& m);  // true_value, TrueValue
void AddRecords(py::module_& m);    // the submodule _records: record layouts and their loops

}  // namespace decreal::python
