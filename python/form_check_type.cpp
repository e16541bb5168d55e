/*
 * Gives Python a small read-only object holding the outcome of a form check, and the enum that
 * names the problem found. AddFormCheck builds the enum and readies the type; NewFormCheck then
 * wraps a library result, which the getters, bool() and repr() read back. The enum's members sit
 * in one static table indexed by the library's numeric value, so AddFormCheck must run before a
 * FormCheck is read.
 */
#include "python/form_check_type.hpp"

#include <string>

#include "python/errors.hpp"

namespace decreal::python {

namespace {

// The library's result lies directly in the object, as a plain value with no reference to the Real
// it came from.
struct FormCheckObject {
    PyObject_HEAD FormCheck form;
};

// The FormProblem enum's members by value, made once with the module.
struct Problems {
    // Strong references held for the life of the process, at the index equal to each member's
    // value.
    PyObject* members[4] = {};
};

Problems& Members() {
    static Problems problems;
    return problems;
}

// The cast checks nothing: self must be a FormCheck, which holds for calls through this type's own
// slots and getters.
const FormCheck& FormOf(PyObject* self) { return reinterpret_cast<FormCheckObject*>(self)->form; }

PyObject* ProblemOf(PyObject* self, void* /*unused*/) {
    // A getter hands its caller a reference of its own, so the table's reference stays untouched.
    return Py_NewRef(Members().members[static_cast<int>(FormOf(self).Problem)]);
}

PyObject* DigitOf(PyObject* self, void* /*unused*/) { return PyLong_FromLong(FormOf(self).Digit); }

PyObject* OkOf(PyObject* self, void* /*unused*/) { return PyBool_FromLong(FormOf(self).ok() ? 1 : 0); }

int FormCheckBool(PyObject* self) { return FormOf(self).ok() ? 1 : 0; }

// Reads like FormCheck(problem=FormProblem.BAD_DIGIT, digit=3), since %S inserts str() of the enum
// member.
PyObject* FormCheckRepr(PyObject* self) {
    PyObject* problem = ProblemOf(self, nullptr);
    PyObject* text = PyUnicode_FromFormat("FormCheck(problem=%S, digit=%d)", problem, static_cast<int>(FormOf(self).Digit));
    Py_DECREF(problem);
    return text;
}

void FormCheckDealloc(PyObject* self) { Py_TYPE(self)->tp_free(self); }

PyGetSetDef kGetters[] = {
    {"problem", ProblemOf, nullptr, "the first problem found, FormProblem.NONE for canonical bytes", nullptr},
    {"digit", DigitOf, nullptr, "for BAD_DIGIT the first digit above 9 (1 to 14), else 0", nullptr},
    {"ok", OkOf, nullptr, "true for canonical bytes", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

// nb_bool lets a caller write "if x.check_form():" for canonical bytes.
PyNumberMethods kNumber = [] {
    PyNumberMethods n{};
    n.nb_bool = FormCheckBool;
    return n;
}();

// No tp_new: only check_form() makes one.
PyTypeObject kFormCheckType = [] {
    // PyType_Ready does not pass object's tp_new on to a static type like this one, so calling
    // FormCheck() from Python raises TypeError.
    PyTypeObject t{};
    t.ob_base.ob_base.ob_refcnt = 1;  // what PyVarObject_HEAD_INIT gives a static type
    t.tp_name = "decreal.FormCheck";
    t.tp_basicsize = sizeof(FormCheckObject);
    t.tp_flags = Py_TPFLAGS_DEFAULT;
    t.tp_doc = "The outcome of Real.check_form(): true when the bytes are canonical.";
    t.tp_dealloc = FormCheckDealloc;
    t.tp_free = PyObject_Free;
    t.tp_repr = FormCheckRepr;
    t.tp_as_number = &kNumber;
    t.tp_getset = kGetters;
    return t;
}();

}  // namespace

PyObject* NewFormCheck(const FormCheck& form) noexcept {
    // PyObject_New sets the type and the reference count but not the fields, so form is assigned
    // before the object leaves.
    FormCheckObject* o = PyObject_New(FormCheckObject, &kFormCheckType);
    if (o == nullptr) return nullptr;
    o->form = form;
    return reinterpret_cast<PyObject*>(o);
}

void AddFormCheck(py::module_& m) {
    Problems& problems = Members();
    // A filled table means an earlier run made the enum and readied the type; both are then
    // reused, so enum members keep their identity.
    if (problems.members[0] == nullptr) {
        const py::object problem = py::module_::import("enum").attr("Enum")(
            "FormProblem",
            py::make_tuple(py::make_tuple("NONE", static_cast<int>(FormProblem::None)),
                           py::make_tuple("BAD_DIGIT", static_cast<int>(FormProblem::BadDigit)),
                           py::make_tuple("UNNORMALISED", static_cast<int>(FormProblem::Unnormalised)),
                           py::make_tuple("NON_CANONICAL_ZERO", static_cast<int>(FormProblem::NonCanonicalZero))),
            py::arg("module") = "decreal");
        problem.attr("__doc__") =
            "What makes stored bytes other than canonical, in the order they are checked: BAD_DIGIT (a nibble\n"
            "of bytes 1 to 7 above 9), UNNORMALISED (a nonzero mantissa whose first digit is 0),\n"
            "NON_CANONICAL_ZERO (a zero mantissa with a byte 0 other than 0x80).";
        // Looks each member up by value, which needs the library's four values to be 0 to 3;
        // another value would raise ValueError here. release() hands the reference to the table.
        for (int k = 0; k < 4; ++k) problems.members[k] = problem(k).release().ptr();
        if (PyType_Ready(&kFormCheckType) != 0) throw py::error_already_set();
    }
    // The type of an enum member is the enum class itself, so the class needs no separate pointer.
    m.add_object("FormProblem", py::reinterpret_borrow<py::object>(reinterpret_cast<PyObject*>(Py_TYPE(problems.members[0]))));
    m.add_object("FormCheck", py::reinterpret_borrow<py::object>(reinterpret_cast<PyObject*>(&kFormCheckType)));
}

}  // namespace decreal::python
