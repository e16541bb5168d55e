#pragma once
// Python values to reals and back: the strict readings behind Real(...), Real.from_decimal and
// the operands of the arithmetic.

#include <pybind11/pybind11.h>

#include <decreal/decreal.hpp>

#include <optional>
#include <string_view>

#include "python/real_object.hpp"

namespace decreal::python {

namespace py = pybind11;

// The UTF-8 bytes of a str, alive as long as it is; UnicodeEncodeError (a ValueError) for a
// str that has none, such as a lone surrogate.
std::string_view Utf8(const py::handle& text);

// Real(value), exact or refused, never rounded: a Real as it is; a str read strictly (a complete
// number, optionally with the E notation str() writes; digits after the 14th cut as TONUM cuts
// them); an integer (int, bool, NumPy's, anything with __index__) or a decimal.Decimal whose value
// a real holds exactly. ValueError for a text that is not a number, a value of more than 14
// significant digits or a nonzero one below the smallest magnitude; OverflowError above the
// largest; TypeError for any other type (a float included).
Real RealFromPython(const py::handle& value);

// An operand of the arithmetic: a Real, an integer or a Decimal read as Real(value) reads it;
// nullopt for other types.
std::optional<Real> AsOperand(const py::handle& value);

// decreal.Decimal's type, imported once.
PyObject* DecimalType();

// The decimal.Decimal exactly equal to x; ValueError for bytes that are not canonical.
py::object ToDecimal(const Real& x);

// A decimal.Decimal cut to 14 digits as TONUM cuts them; zero below the smallest magnitude,
// OverflowError above the largest, ValueError for a NaN or an infinity.
Real FromDecimal(const py::handle& value);

// Raises ValueError for bytes that are not canonical, naming `what` was asked of them.
void RequireCanonical(const Real& x, const char* what);

}  // namespace decreal::python
