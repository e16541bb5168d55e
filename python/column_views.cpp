/*
 * Checks a Python buffer once, when a Column is built, so that loops can then walk its raw bytes
 * with a plain pointer. It also allocates result arrays and settles the common length of two
 * operands.
 */
#include "python/column_views.hpp"

#include <string>
#include <vector>

namespace decreal::python {

Column::Column(const py::handle& array, std::size_t itemsize, const char* what, bool writable) {
    if (PyObject_CheckBuffer(array.ptr()) == 0) {
        throw py::type_error(std::string(what) + " is not an array, but " +
                             std::string(py::str(array.get_type().attr("__name__"))));
    }
    info_ = py::reinterpret_borrow<py::buffer>(array).request(writable);
    if (info_.ndim != 1) throw py::value_error(std::string(what) + " is not one-dimensional");
    if (itemsize != 0 && static_cast<std::size_t>(info_.itemsize) != itemsize) {
        throw py::value_error(std::string(what) + " has items of " + std::to_string(info_.itemsize) + " bytes, not " +
                              std::to_string(itemsize));
    }
    // With at most one item no step between items is ever taken, so the stride matters only from
    // two items on.
    size_ = static_cast<std::size_t>(info_.shape[0]);
    if (size_ > 1 && info_.strides[0] != info_.itemsize) throw py::value_error(std::string(what) + " is not contiguous");
}

NewColumn MakeColumn(const char* dtype, std::size_t size) {
    py::array array(py::dtype(dtype), std::vector<py::ssize_t>{static_cast<py::ssize_t>(size)});
    // The pointer is into the array's own storage, so it is good only while the array is held.
    return {array, static_cast<std::uint8_t*>(array.mutable_data())};
}

std::size_t BroadcastSize(std::size_t a, std::size_t b) {
    // 5 and 1 give 5, 1 and 0 give 0, and 3 and 5 throw.
    if (a == b || b == 1) return a;
    if (a == 1) return b;
    throw py::value_error("operands of " + std::to_string(a) + " and " + std::to_string(b) + " elements");
}

}  // namespace decreal::python
