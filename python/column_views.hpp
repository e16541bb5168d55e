#pragma once
// The NumPy arrays that the loops over columns read and write: one-dimensional, contiguous,
// items of a fixed size. A real is its 8 stored words's bytes in order (dtype ">u8").

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <decreal/columns.hpp>
#include <decreal/decreal.hpp>

#include <cstdint>
#include <cstring>
#include <span>

namespace decreal::python {

namespace py = pybind11;

// A missing value's word (see decreal/columns.hpp, which also gives ElementStatus).
inline constexpr Real::Bytes kMissingWord = MissingWord;

inline Real WordAt(const std::uint8_t* at) { return Real::FromBytes(std::span<const std::uint8_t, RealSize>(at, RealSize)); }
inline void PutWord(std::uint8_t* at, const Real& x) { std::memcpy(at, x.ToBytes().data(), RealSize); }
inline void PutMissing(std::uint8_t* at) { std::memcpy(at, kMissingWord.data(), RealSize); }

// A one-dimensional, contiguous array of items of `itemsize` bytes (0: of any size), held while
// it is read or written. TypeError or ValueError for anything else.
class Column {
public:
    Column(const py::handle& array, std::size_t itemsize, const char* what, bool writable = false);

    std::size_t size() const { return size_; }
    std::size_t itemsize() const { return static_cast<std::size_t>(info_.itemsize); }
    const std::uint8_t* data() const { return static_cast<const std::uint8_t*>(info_.ptr); }
    std::uint8_t* mutable_data() const { return static_cast<std::uint8_t*>(info_.ptr); }

private:
    py::buffer_info info_;
    std::size_t size_ = 0;
};

// A new uninitialised array of `size` items of `dtype` ("u1", ">u8", "i8", ...), and its bytes.
struct NewColumn {
    py::array array;
    std::uint8_t* data;
};
NewColumn MakeColumn(const char* dtype, std::size_t size);

// Where an element's result goes: its value, or the missing word where the library gives none
// or fails; and the status of the element.
inline ElementStatus Store(const Result<Real>& r, std::uint8_t* out) {
    if (r.ok()) {
        PutWord(out, r.value());
        return ElementStatus::Ok;
    }
    PutMissing(out);
    return r.error() == Error::Overflow ? ElementStatus::Overflow : ElementStatus::Refused;
}

inline ElementStatus NotCanonical(std::uint8_t* out) {
    PutMissing(out);
    return ElementStatus::NotCanonical;
}

// A column of `n` reals made element by element without the interpreter's lock: element(k, to)
// writes word k at `to` and gives its status. (words, statuses, how many did not succeed).
template <class Element>
py::tuple MakeRealColumn(std::size_t n, Element element) {
    const NewColumn out = MakeColumn(">u8", n);
    const NewColumn status = MakeColumn("u1", n);
    std::size_t failures = 0;
    {
        const py::gil_scoped_release unlocked;
        for (std::size_t k = 0; k < n; ++k) {
            const ElementStatus s = element(k, out.data + k * RealSize);
            status.data[k] = static_cast<std::uint8_t>(s);
            failures += s != ElementStatus::Ok;
        }
    }
    return py::make_tuple(out.array, status.array, failures);
}

// A length both operands agree on: equal lengths, or one of them a single element (applied to
// every element of the other). ValueError otherwise.
std::size_t BroadcastSize(std::size_t a, std::size_t b);

}  // namespace decreal::python
