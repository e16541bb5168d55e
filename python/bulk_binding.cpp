// Fields of fixed-length records: many reals read out of a buffer, or written into bytes.

#include <algorithm>
#include <string>

#include "python/bindings.hpp"
#include "python/errors.hpp"

namespace decreal::python {

namespace {

// A contiguous view of any object that exports bytes (bytes, bytearray, memoryview, mmap, ...),
// held for as long as the fields are read.
class ByteView {
public:
    explicit ByteView(const py::object& source) {
        // PyBUF_SIMPLE asks for plain contiguous bytes. On failure the constructor throws, so the
        // destructor does not run and no unfilled view is released. Python's own error is cleared
        // first because another one is raised in its place.
        if (PyObject_GetBuffer(source.ptr(), &view_, PyBUF_SIMPLE) != 0) {
            PyErr_Clear();
            throw py::type_error("read_reals() reads an object of contiguous bytes (bytes, bytearray, memoryview, mmap), not " +
                                 std::string(py::str(source.get_type().attr("__name__"))));
        }
    }
    ByteView(const ByteView&) = delete;
    ByteView& operator=(const ByteView&) = delete;
    // Until this release the exporter must keep the memory in place; a bytearray, for example,
    // refuses to be resized.
    ~ByteView() { PyBuffer_Release(&view_); }

    const std::uint8_t* data() const { return static_cast<const std::uint8_t*>(view_.buf); }
    std::size_t size() const { return static_cast<std::size_t>(view_.len); }

private:
    Py_buffer view_{};
};

// Counts and positions up to the largest Python size, so that sums of two never wrap.
std::size_t NonNegative(const py::int_& n, const char* name) {
    int overflow = 0;
    const long long value = PyLong_AsLongLongAndOverflow(n.ptr(), &overflow);
    // On overflow the converted value is -1 whatever the sign of the number, so the overflow flag
    // has to be consulted before the value. A huge positive number would otherwise be called
    // negative.
    if (overflow < 0 || (overflow == 0 && value < 0)) throw py::value_error(std::string(name) + " is negative");
    if (overflow > 0 || value > PY_SSIZE_T_MAX) throw py::value_error(std::string(name) + " is too large");
    return static_cast<std::size_t>(value);
}

py::list ReadReals(const py::object& source, const py::int_& offsetArg, const py::int_& strideArg, const py::object& countArg) {
    const ByteView bytes(source);
    const std::size_t offset = NonNegative(offsetArg, "offset");
    const std::size_t stride = NonNegative(strideArg, "stride");
    if (stride < RealSize) throw py::value_error("stride " + std::to_string(stride) + " is below 8, the size of a field");
    // An offset equal to the size is allowed: without a count it gives an empty list.
    if (offset > bytes.size()) {
        throw py::value_error("offset " + std::to_string(offset) + " is past the end of the buffer (" +
                              std::to_string(bytes.size()) + " bytes)");
    }
    const std::size_t available = bytes.size() - offset;
    // Counts the fields that fit completely. Testing for less than 8 bytes first keeps the
    // unsigned subtraction from wrapping.
    const std::size_t whole = available < RealSize ? 0 : (available - RealSize) / stride + 1;
    // Without a count, every record whose field starts inside the buffer.
    const std::size_t count = countArg.is_none() ? (available == 0 ? 0 : (available - 1) / stride + 1)
                                                 : NonNegative(countArg.cast<py::int_>(), "count");
    // With 25 bytes, offset 0 and stride 10, whole is 17 / 10 + 1 = 2 and the default count is 24
    // / 10 + 1 = 3, so two fields are read and the third is reported as short below. Taking the
    // minimum also keeps a huge count from allocating a huge list.
    const std::size_t n = std::min(count, whole);
    py::list reals(n);
    for (std::size_t record = 0; record < n; ++record) {
        const std::size_t at = offset + record * stride;
        const Real x = Real::FromBytes(std::span<const std::uint8_t, RealSize>(bytes.data() + at, RealSize));
        if (!x.CheckForm().ok()) RaiseFieldError(record, at, FormProblemText(x));
        // The list was created with n empty slots, and this macro takes over the reference it is
        // given, hence release(). If a later field raises, the partly filled list is freed with
        // its remaining slots still empty.
        PyList_SET_ITEM(reals.ptr(), static_cast<Py_ssize_t>(record), py::cast(x).release().ptr());
    }
    // Checked after the loop, so a malformed field in an earlier record is reported before the
    // short one. Only the first short record is named: 16 bytes with stride 8 and a count of 5
    // report record 2 at offset 16, with 0 of 8 bytes left.
    if (count > whole) {
        const std::size_t start = whole * stride;  // from `offset`; at most available + stride
        const std::size_t left = start < available ? available - start : 0;
        RaiseFieldError(whole, offset + start, "the field is short: " + std::to_string(left) + " of 8 bytes before the end of the buffer");
    }
    return reals;
}

py::bytes WriteReals(const py::iterable& reals) {
    std::string out;
    std::size_t record = 0;
    for (const py::handle item : reals) {
        if (!py::isinstance<Real>(item)) {
            throw py::type_error("write_reals(): item " + std::to_string(record) + " is of type " +
                                 std::string(py::str(item.get_type().attr("__name__"))) + ", not Real");
        }
        const Real x = item.cast<Real>();
        // The bytes written so far are the offset of this item, 8 times its record number. An
        // exception drops them all, so the caller gets either every field or none.
        if (!x.CheckForm().ok()) RaiseFieldError(record, out.size(), FormProblemText(x));
        // The bytes are copied within this one expression, so a temporary returned by ToBytes
        // lives long enough.
        out.append(reinterpret_cast<const char*>(x.ToBytes().data()), RealSize);
        ++record;
    }
    // Built from the string's length, so zero bytes inside the fields are kept.
    return py::bytes(out);
}

}  // namespace

void AddBulk(py::module_& m) {
    // The default stride of 8 means fields without gaps, so read_reals with its defaults reads
    // back what write_reals produced.
    m.def("read_reals", &ReadReals, py::arg("buffer"), py::arg("offset") = 0, py::arg("stride") = 8,
          py::arg("count") = py::none(),
          R"doc(The reals of a buffer of fixed-length records: record k's field is the 8 bytes at
offset + k * stride. Without a count, one for every record whose field starts inside the buffer.

The buffer is anything that exports contiguous bytes: bytes, bytearray, memoryview, mmap.
FieldError (a ValueError) names the record and the offset of a field that is short or not
canonical; ValueError for a stride below 8 or an offset past the end.)doc");
    m.def("write_reals", &WriteReals, py::arg("reals"),
          R"doc(The 8 stored bytes of each Real, one after the other.

FieldError names the record and the offset of an item that is not a Real or not canonical.)doc");
}

}  // namespace decreal::python
