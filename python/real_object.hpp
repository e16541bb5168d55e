#pragma once
// decreal.Real as a CPython object: the stored bytes and whether they are canonical, behind a
// type written against the C API (a call costs what Decimal's cost), and pybind11's conversion
// of a Real to and from it for the functions bound with pybind11.

#include <pybind11/pybind11.h>

#include <decreal/decreal.hpp>

namespace decreal::python {

struct RealObject {
    PyObject_HEAD Real value;
    bool canonical;  // value.CheckForm().ok(), read once when the object is made
    Py_hash_t hash;  // hash(), once it is asked for; -1 before
};

// The type decreal.Real, ready once AddReal has run.
PyTypeObject* RealType() noexcept;

inline bool IsReal(PyObject* o) noexcept { return Py_TYPE(o) == RealType(); }
inline const Real& RealOf(PyObject* o) noexcept { return reinterpret_cast<RealObject*>(o)->value; }
inline bool CanonicalOf(PyObject* o) noexcept { return reinterpret_cast<RealObject*>(o)->canonical; }

// A new reference to a new decreal.Real holding x; nullptr with MemoryError set.
PyObject* NewReal(const Real& x) noexcept;
// The same for a value known to be canonical (a result of the library's operations).
PyObject* NewCanonicalReal(const Real& x) noexcept;

}  // namespace decreal::python

namespace pybind11::detail {

// A decreal::Real argument of a pybind11 function takes a decreal.Real object (by value); a
// returned one becomes a new decreal.Real.
template <>
struct type_caster<decreal::Real> {
    PYBIND11_TYPE_CASTER(decreal::Real, const_name("Real"));

    bool load(handle source, bool /*convert*/) {
        if (!source || !decreal::python::IsReal(source.ptr())) return false;
        value = decreal::python::RealOf(source.ptr());
        return true;
    }

    static handle cast(const decreal::Real& x, return_value_policy /*policy*/, handle /*parent*/) {
        PyObject* o = decreal::python::NewReal(x);
        if (o == nullptr) throw error_already_set();
        return o;
    }
};

}  // namespace pybind11::detail
