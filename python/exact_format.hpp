#pragma once
// format(x, formatSpec) for a canonical real: the format mini-language applied to the
// exact value as decimal.Decimal applies it, with `_` grouping as well as `,` (which Decimal
// gives only from Python 3.12 on).

#include <pybind11/pybind11.h>

namespace decreal::python {

namespace py = pybind11;

// format(exact, formatSpec) where `exact` is the Decimal of a real and formatSpec a str.
py::str FormatExact(const py::handle& exact, const py::handle& formatSpec);

}  // namespace decreal::python
