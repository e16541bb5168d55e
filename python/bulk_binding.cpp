// Fields of fixed-length records: many reals read out of a buffer, or written into bytes. The
// fields are copied and checked with the GIL released; only the Python objects are made with it.

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "python/bindings.hpp"
#include "python/byte_view.hpp"
#include "python/errors.hpp"
#include "python/real_object.hpp"

namespace decreal::python {

namespace {

// Counts and positions: real integers only (operator.index: not a float, a str or a Real), up
// to the largest Python size, so that sums of two never wrap.
std::size_t NonNegative(const py::handle& n, const char* name) {
    // A bool passes as the int it derives from, so True counts as 1.
    if (!PyLong_Check(n.ptr()) && !(PyIndex_Check(n.ptr()) && !PyFloat_Check(n.ptr()))) {
        throw py::type_error(std::string(name) + " is an integer, not " + Py_TYPE(n.ptr())->tp_name);
    }
    // PyNumber_Index returns a new reference, which plain takes over. It may run the argument's
    // own __index__, and an exception raised there goes on to the caller.
    const py::object plain = py::reinterpret_steal<py::object>(PyNumber_Index(n.ptr()));
    if (!plain) throw py::error_already_set();
    int overflow = 0;
    const long long value = PyLong_AsLongLongAndOverflow(plain.ptr(), &overflow);
    // Overflow is tested along with the sign because the conversion also returns -1 when the
    // integer does not fit: 2**70 gives value -1 with overflow 1 and has to be reported as too
    // large, not as negative.
    if (overflow < 0 || (overflow == 0 && value < 0)) throw py::value_error(std::string(name) + " is negative");
    if (overflow > 0 || value > PY_SSIZE_T_MAX) throw py::value_error(std::string(name) + " is too large");
    return static_cast<std::size_t>(value);
}

// The first field that is not canonical, or `fields.size()`.
std::size_t FirstNotCanonical(const std::vector<Real>& fields) {
    return static_cast<std::size_t>(
        std::find_if(fields.begin(), fields.end(), [](const Real& x) { return !x.CheckForm().ok(); }) - fields.begin());
}

std::vector<Real> Reserved(std::size_t n) {
    std::vector<Real> v;
    v.reserve(n);  // std::bad_alloc, MemoryError in Python, for a count the memory cannot hold
    return v;
}

py::list ReadReals(const py::object& source, const py::object& offsetArg, const py::object& strideArg,
                   const py::object& countArg) {
    // Holds the buffer export until the function returns, so the pointer stays valid while the
    // lock is released; a bytearray, for instance, refuses to resize meanwhile.
    const ByteView bytes(source.ptr(), "read_reals()");
    const std::size_t offset = NonNegative(offsetArg, "offset");
    const std::size_t stride = NonNegative(strideArg, "stride");
    // This also keeps zero out of the divisions by stride below.
    if (stride < RealSize) throw py::value_error("stride " + std::to_string(stride) + " is below 8, the size of a field");
    if (offset > bytes.size()) {
        throw py::value_error("offset " + std::to_string(offset) + " is past the end of the buffer (" +
                              std::to_string(bytes.size()) + " bytes)");
    }
    const std::size_t available = bytes.size() - offset;
    // Records whose 8 bytes all lie in the buffer; the last one needs no full stride after it.
    // With 20 bytes at stride 8 this is (20 - 8) / 8 + 1 = 2, while the default count below is (20
    // - 1) / 8 + 1 = 3, so the third record is reported as short. The guard keeps the unsigned
    // subtraction from wrapping.
    const std::size_t whole = available < RealSize ? 0 : (available - RealSize) / stride + 1;
    // Without a count, every record whose field starts inside the buffer.
    const std::size_t count =
        countArg.is_none() ? (available == 0 ? 0 : (available - 1) / stride + 1) : NonNegative(countArg, "count");
    // Bounding by the buffer keeps a huge count from reserving memory for records that cannot
    // exist.
    const std::size_t n = std::min(count, whole);
    std::vector<Real> fields = Reserved(n);
    std::size_t bad = 0;
    {
        const py::gil_scoped_release unlocked;
        for (std::size_t record = 0; record < n; ++record) {
            fields.push_back(
                Real::FromBytes(std::span<const std::uint8_t, RealSize>(bytes.data() + offset + record * stride, RealSize)));
        }
        // The check runs on the copies, so a write to the buffer by another thread cannot change a
        // field between its check and the making of its object.
        bad = FirstNotCanonical(fields);
    }
    // Comes before the test for a short field, so that the lowest failing record is the one named.
    if (bad < n) RaiseFieldError(bad, offset + bad * stride, FormProblemText(fields[bad]));
    if (count > whole) {
        const std::size_t start = whole * stride;  // from `offset`; at most available + stride
        // A stride wider than the field can put the next record past the end: 20 bytes at stride
        // 32 with a count of 2 give start 32 and 0 bytes left.
        const std::size_t left = start < available ? available - start : 0;
        RaiseFieldError(whole, offset + start,
                        "the field is short: " + std::to_string(left) + " of 8 bytes before the end of the buffer");
    }
    PyObject* list = PyList_New(static_cast<Py_ssize_t>(n));
    if (list == nullptr) throw py::error_already_set();
    // Owned from here on, so an exception in the loop frees the partly filled list; its empty
    // slots are null, which the list's deallocation accepts.
    const auto reals = py::reinterpret_steal<py::list>(list);
    for (std::size_t record = 0; record < n; ++record) {
        PyObject* x = NewCanonicalReal(fields[record]);
        if (x == nullptr) throw py::error_already_set();
        // Takes over the reference to x and does not release an earlier item, so each slot is
        // filled exactly once.
        PyList_SET_ITEM(list, static_cast<Py_ssize_t>(record), x);
    }
    return reals;
}

py::bytes WriteReals(const py::iterable& items) {
    std::vector<Real> fields;
    for (const py::handle item : items) {
        if (!IsReal(item.ptr())) {
            throw py::type_error("write_reals(): item " + std::to_string(fields.size()) + " is of type " +
                                 std::string(Py_TYPE(item.ptr())->tp_name) + ", not Real");
        }
        // Copied by value, so items from a generator may die during the iteration and the unlocked
        // loop touches no Python object.
        fields.push_back(RealOf(item.ptr()));
    }
    // The bytes start uninitialised and are filled in place before the object is handed out.
    PyObject* out = PyBytes_FromStringAndSize(nullptr, static_cast<Py_ssize_t>(fields.size() * RealSize));
    if (out == nullptr) throw py::error_already_set();
    const auto result = py::reinterpret_steal<py::bytes>(out);
    char* to = PyBytes_AS_STRING(out);
    std::size_t bad = 0;
    {
        const py::gil_scoped_release unlocked;
        bad = FirstNotCanonical(fields);
        // Writes only the canonical items ahead of the first bad one; if there is one, the error
        // below replaces the partly filled result.
        for (std::size_t k = 0; k < bad; ++k) std::memcpy(to + k * RealSize, fields[k].ToBytes().data(), RealSize);
    }
    // The offset is the item's place in the output: item 3 would begin at byte 24.
    if (bad < fields.size()) RaiseFieldError(bad, bad * RealSize, FormProblemText(fields[bad]));
    return result;
}

}  // namespace

void AddBulk(py::module_& m) {
    // The numbers arrive as plain objects so that NonNegative decides what counts as an integer;
    // None as the default keeps a missing count apart from 0, which gives an empty list.
    m.def("read_reals", &ReadReals, py::arg("buffer"), py::arg("offset") = 0, py::arg("stride") = 8,
          py::arg("count") = py::none(),
          R"doc(The reals of a buffer of fixed-length records: record k's field is the 8 bytes at
offset + k * stride. Without a count, one for every record whose field starts inside the buffer.

The buffer is anything that exports contiguous bytes: bytes, bytearray, memoryview, mmap
(TypeError for a view with strides). offset, stride and count are integers (operator.index).
FieldError (a ValueError) names the record and the offset of a field that is short or not
canonical; ValueError for a stride below 8 or an offset past the end. The fields are read and
checked with the GIL released.)doc");
    m.def("write_reals", &WriteReals, py::arg("reals"),
          R"doc(The 8 stored bytes of each Real, one after the other.

FieldError names the record and the offset of an item that is not canonical; TypeError for an
item that is not a Real.)doc");
}

}  // namespace decreal::python
