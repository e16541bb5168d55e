// The extension `decreal._decreal` under the package `decreal`: the legacy library's reals for Python.

#include "python/bindings.hpp"
#include "python/errors.hpp"

PYBIND11_MODULE(_decreal, m) {
    m.doc() = "Packed-decimal reals of 14 digits, computed byte for byte as the legacy library does.";
    m.attr("__version__") = std::string(decreal::Version());
    decreal::python::AddErrors(m);
    decreal::python::AddReal(m);
    decreal::python::AddFunctions(m);
    decreal::python::AddRandom(m);
    decreal::python::AddBulk(m);
    decreal::python::AddColumns(m);
    decreal::python::AddTrueValue(m);
    decreal::python::AddRecords(m);
}
