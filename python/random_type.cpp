// decreal.Random: the library's RAND sequence, a state of its own per object, as a type written
// against the C API so that no object exists before its state is set.

#include <string>

#include "python/bindings.hpp"
#include "python/conversions.hpp"
#include "python/errors.hpp"
#include "python/real_object.hpp"

namespace decreal::python {

namespace {

// The generator lies inside the object, so two Randoms share no state.
struct RandomObject {
    PyObject_HEAD RandomGenerator generator;
};

// Gives a reference into the object, so Next() through it advances this object's own state. The
// cast checks nothing; self must be a Random.
RandomGenerator& GeneratorOf(PyObject* self) { return reinterpret_cast<RandomObject*>(self)->generator; }

// Reads and checks the state before it allocates, so the error paths have no half-made object to
// free. An omitted state is 0, but None is refused, as PyNumber_Index takes only integers.
PyObject* RandomNew(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"state", nullptr};
    PyObject* stateArg = nullptr;
    if (PyArg_ParseTupleAndKeywords(args, kwargs, "|O:Random", const_cast<char**>(keywords), &stateArg) == 0) return nullptr;
    std::uint32_t state = 0;
    if (stateArg != nullptr) {
        const py::object n = py::reinterpret_steal<py::object>(PyNumber_Index(stateArg));
        if (!n) return nullptr;
        int overflow = 0;
        const long long value = PyLong_AsLongLongAndOverflow(n.ptr(), &overflow);
        // -1 is both a possible value and the error mark, so the pending exception tells them
        // apart. Too large an int gives -1 with overflow set and no exception, which the next
        // check handles.
        if (value == -1 && PyErr_Occurred() != nullptr) return nullptr;
        if (overflow != 0 || value < 0 || value > 0xFFFFFFFFLL) {
            PyErr_SetString(PyExc_OverflowError, "the state of a Random is a 32-bit unsigned integer (0 to 4294967295)");
            return nullptr;
        }
        state = static_cast<std::uint32_t>(value);
    }
    RandomObject* o = PyObject_New(RandomObject, type);
    if (o == nullptr) return nullptr;
    // PyObject_New leaves the generator unset, so it gets its state before the object is handed
    // out.
    o->generator = RandomGenerator(state);
    return reinterpret_cast<PyObject*>(o);
}

void RandomDealloc(PyObject* self) { Py_TYPE(self)->tp_free(self); }

// Runs inside Guarded, which turns a C++ exception into a Python one and returns the null pointer
// given as its last argument.
PyObject* RandomNext(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"seed", nullptr};
    PyObject* seedArg = Py_None;
    if (PyArg_ParseTupleAndKeywords(args, kwargs, "|O:next", const_cast<char**>(keywords), &seedArg) == 0) return nullptr;
    return Guarded(
        [&] {
            // Without a seed the generator is passed zero, so next() and next(0) do the same and
            // continue the sequence.
            Real seed{};
            if (seedArg != Py_None) {
                const std::optional<Real> x = AsOperand(seedArg);
                if (!x) throw py::type_error("next() takes a Real or an int, not " + std::string(Py_TYPE(seedArg)->tp_name));
                seed = *x;
            }
            // Next changes the state in place; its result is a library value and is stored as
            // canonical without another check.
            return NewCanonicalReal(GeneratorOf(self).Next(seed));
        },
        static_cast<PyObject*>(nullptr));
}

PyObject* RandomState(PyObject* self, void* /*unused*/) { return PyLong_FromUnsignedLong(GeneratorOf(self).State()); }

// The text is a valid call: Random(state=5) passed back to Python makes a generator that continues
// from the same state.
PyObject* RandomRepr(PyObject* self) {
    return PyUnicode_FromFormat("Random(state=%lu)", static_cast<unsigned long>(GeneratorOf(self).State()));
}

// METH_KEYWORDS makes CPython call RandomNext with its three parameters, though the table's type
// shows two. The entry of null pointers ends the table.
PyMethodDef kMethods[] = {
    {"next", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(RandomNext)), METH_VARARGS | METH_KEYWORDS,
     "next(seed=None) -> Real\n--\n\nThe next number; a nonzero seed first resets the state from the seed's first two bytes, as "
     "RAND(seed) does."},
    {nullptr, nullptr, 0, nullptr},
};

// The setter is null, so assigning to state raises AttributeError; a new state needs a new Random
// or a seed given to next().
PyGetSetDef kGetters[] = {
    {"state", RandomState, nullptr, "The 32-bit state.", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

// Without Py_TPFLAGS_BASETYPE Python code cannot subclass Random, so the type that reaches
// RandomNew is this one.
PyTypeObject kRandomType = [] {
    PyTypeObject t{};
    t.ob_base.ob_base.ob_refcnt = 1;  // what PyVarObject_HEAD_INIT gives a static type
    t.tp_name = "decreal.Random";
    t.tp_basicsize = sizeof(RandomObject);
    t.tp_flags = Py_TPFLAGS_DEFAULT;
    t.tp_doc =
        "Random(state=0): the library's RAND sequence: numbers from 0 up to 1 with 14 random digits.\n\n"
        "The state starts at 0 (or at `state`) and belongs to this object alone.";
    t.tp_new = RandomNew;
    t.tp_dealloc = RandomDealloc;
    t.tp_free = PyObject_Free;
    t.tp_repr = RandomRepr;
    t.tp_methods = kMethods;
    t.tp_getset = kGetters;
    return t;
}();

}  // namespace

void AddRandom(py::module_& m) {
    // PyType_Ready fills in the inherited slots and must succeed before the first Random is made.
    if (PyType_Ready(&kRandomType) != 0) throw py::error_already_set();
    m.add_object("Random", py::reinterpret_borrow<py::object>(reinterpret_cast<PyObject*>(&kRandomType)));
}

}  // namespace decreal::python
