// The Python module's binding layer: the interpreter embedded, the module's extension compiled
// into the harness (with the sanitizers and coverage), and every input handed to the driver
// fuzz/python_binding.py, which makes arguments of every kind from it and calls the module. An
// exception other than those the module promises, or a broken check, is a finding.

#include <Python.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/harness.hpp"

extern "C" PyObject* PyInit__decreal();

// Leaks are not looked for: the interpreter keeps what it allocates until it ends.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

PyObject* run = nullptr;  // the driver's run(data), set once before the first input

void Initialise() {
    PyImport_AppendInittab("decreal._decreal", PyInit__decreal);
    // The system allocator rather than Python's own arenas, so that the sanitizer sees every
    // object's bounds.
    PyPreConfig pre;
    PyPreConfig_InitPythonConfig(&pre);
    pre.allocator = PYMEM_ALLOCATOR_MALLOC;
    if (PyStatus_Exception(Py_PreInitialize(&pre))) decreal::fuzz::Fail("the interpreter did not pre-initialise");
    PyConfig config;
    PyConfig_InitPythonConfig(&config);
    config.install_signal_handlers = 0;
    config.parse_argv = 0;
    const PyStatus status = Py_InitializeFromConfig(&config);
    PyConfig_Clear(&config);
    if (PyStatus_Exception(status)) decreal::fuzz::Fail("the interpreter did not start");
    // The package from the sources over the extension built in, which the import system does not
    // look for among the built-in modules as a submodule: it is made here and put in place.
    const std::string setup = std::string(
                                  "import sys, importlib.machinery as m\n"
                                  "sys.dont_write_bytecode = True\n"
                                  "sys.path[:0] = ['") +
                              DECREAL_FUZZ_DRIVER_DIR + "', '" + DECREAL_PYTHON_PACKAGE_DIR +
                              "']\n"
                              "module_spec = m.ModuleSpec('decreal._decreal', m.BuiltinImporter, origin='built-in')\n"
                              "sys.modules[module_spec.name] = m.BuiltinImporter.create_module(module_spec)\n";
    if (PyRun_SimpleString(setup.c_str()) != 0) decreal::fuzz::Fail("the extension did not load");
    PyObject* driver = PyImport_ImportModule("python_binding");
    if (driver == nullptr) {
        PyErr_Print();
        decreal::fuzz::Fail("the driver fuzz/python_binding.py did not import");
    }
    run = PyObject_GetAttrString(driver, "run");
    Py_DECREF(driver);
    if (run == nullptr) decreal::fuzz::Fail("the driver has no run()");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (run == nullptr) Initialise();
    PyObject* bytes = PyBytes_FromStringAndSize(reinterpret_cast<const char*>(data), static_cast<Py_ssize_t>(size));
    if (bytes == nullptr) decreal::fuzz::Fail("no memory for the input");
    PyObject* result = PyObject_CallOneArg(run, bytes);
    Py_DECREF(bytes);
    if (result == nullptr) {
        PyErr_Print();
        decreal::fuzz::Fail("the module raised an exception it does not promise, or a check failed",
                            decreal::fuzz::Hex({data, size}));
    }
    Py_DECREF(result);
    return 0;
}
