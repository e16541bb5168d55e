#pragma once
// The bytes of an argument that exports a buffer (bytes, bytearray, memoryview, mmap, a NumPy
// array, ...), taken only where they lie contiguously in C order: a view with strides, which
// could hold its bytes anywhere, is refused with TypeError rather than read as if contiguous.

#include <pybind11/pybind11.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace decreal::python {

namespace py = pybind11;

class ByteView {
public:
    // `what` names the argument in the TypeError: "from_bytes()", "read_reals()", ...
    ByteView(PyObject* source, std::string_view what) {
        if (PyObject_GetBuffer(source, &view_, PyBUF_C_CONTIGUOUS) != 0) {
            const bool exports = PyObject_CheckBuffer(source) != 0;
            PyErr_Clear();
            throw py::type_error(std::string(what) +
                                 (exports ? " reads contiguous bytes; this buffer is not contiguous (copy it with bytes())"
                                          : " reads an object of contiguous bytes (bytes, bytearray, memoryview, mmap), not ") +
                                 (exports ? "" : Py_TYPE(source)->tp_name));
        }
    }
    ByteView(const ByteView&) = delete;
    ByteView& operator=(const ByteView&) = delete;
    ~ByteView() { PyBuffer_Release(&view_); }

    const std::uint8_t* data() const { return static_cast<const std::uint8_t*>(view_.buf); }
    std::size_t size() const { return static_cast<std::size_t>(view_.len); }

private:
    Py_buffer view_{};
};

}  // namespace decreal::python
