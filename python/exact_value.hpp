#pragma once
// The exact value of a canonical real as sign, integer mantissa and power of ten, and what
// Python computes exactly on it: its hash as the equal int, float, Decimal and Fraction hash,
// its rounding to an integer or to a number of decimals, and its order against an int.

#include <pybind11/pybind11.h>

#include <decreal/decreal.hpp>

#include <cstdint>

namespace decreal::python {

namespace py = pybind11;

// (-1)^negative * mantissa * 10^exponent; zero is {false, 0, 0}. The mantissa has at most 15
// digits (14 stored, one more after a rounding up).
struct ExactValue {
    bool negative = false;
    std::uint64_t mantissa = 0;
    int exponent = 0;
};

// The exact value of canonical bytes.
ExactValue ExactOf(const Real& x) noexcept;

// hash() as Python's numbers hash the same value (int, float, Decimal, Fraction alike).
Py_hash_t NumericHash(const ExactValue& x) noexcept;

enum class Rounding { Floor, Ceiling, TowardZero, HalfEven };

// x rounded to a multiple of 10^-decimals (decimals may be negative: to tens, hundreds, ...).
ExactValue RoundTo(const ExactValue& x, long decimals, Rounding rounding) noexcept;

// The Python int equal to x rounded to an integer.
py::int_ IntegerOf(const ExactValue& x, Rounding rounding);

// The Real equal to x; OverflowError above the largest magnitude (x is never below the smallest
// nonzero one where it comes from a rounding of a real).
Real ToReal(const ExactValue& x);

// x compared with a Python int exactly: negative, zero or positive.
int CompareWithInt(const ExactValue& x, const py::int_& n);

}  // namespace decreal::python
