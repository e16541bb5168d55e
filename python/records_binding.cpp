// Files of fixed-size records for Python: the record layout read from its JSON, and the loops
// that take a column of reals or texts out of records and put it back, the interpreter's lock
// released while they run over the bytes. The integer, byte and gap fields are NumPy's own views.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "python/bindings.hpp"
#include "python/column_views.hpp"
#include "python/conversions.hpp"
#include "records/field_codec.hpp"
#include "records/layout.hpp"

namespace decreal::python {

namespace {

struct LayoutObject {
    records::Layout Layout;
};

LayoutObject ReadLayout(const std::string& json) {
    LayoutObject made;
    std::string error;
    if (!records::ParseLayout(json, made.Layout, error)) throw py::value_error("the record layout: " + error);
    return made;
}

const char* KindName(records::FieldKind kind) {
    switch (kind) {
        case records::FieldKind::Real: return "real";
        case records::FieldKind::Int8: return "int8";
        case records::FieldKind::UInt8: return "uint8";
        case records::FieldKind::Int16: return "int16";
        case records::FieldKind::UInt16: return "uint16";
        case records::FieldKind::Int32: return "int32";
        case records::FieldKind::UInt32: return "uint32";
        case records::FieldKind::Bytes: return "bytes";
        case records::FieldKind::Text: return "text";
    }
    return "bytes";
}

// Every field, gaps included, in the order of their offsets: (name, offset, kind, size, type, gap).
py::list Fields(const LayoutObject& l) {
    py::list fields;
    for (const records::Field& f : l.Layout.Fields) {
        fields.append(py::make_tuple(f.Name, f.Offset, KindName(f.Type.Kind), f.Type.Size, records::TypeName(f.Type), f.Gap));
    }
    return fields;
}

const records::Field& FieldAt(const LayoutObject& l, std::size_t index) {
    if (index >= l.Layout.Fields.size()) throw py::index_error("no field " + std::to_string(index));
    return l.Layout.Fields[index];
}

// `count` records of `stride` bytes from byte `first` of a buffer of `size` bytes, and a field
// of `width` bytes at `offset` in each: ValueError unless all of it lies inside.
void CheckRecords(std::size_t size, std::size_t first, std::size_t stride, std::size_t count, std::size_t offset,
                  std::size_t width) {
    if (count == 0) return;
    if (offset + width > stride || first > size || (size - first) / stride < count - 1 ||
        size - first - (count - 1) * stride < stride) {
        throw py::value_error(std::to_string(count) + " records of " + std::to_string(stride) + " bytes from byte " +
                              std::to_string(first) + " are not inside " + std::to_string(size) + " bytes");
    }
}

// The real field at `offset` of `count` records into words[at ...] and its form into status[at ...].
std::size_t GatherReals(const py::handle& buffer, std::size_t first, std::size_t stride, std::size_t count, std::size_t offset,
                        const py::handle& words, const py::handle& status, std::size_t at) {
    const Column in(buffer, 1, "the records");
    const Column out(words, RealSize, "the words", true);
    const Column forms(status, 1, "the statuses", true);
    CheckRecords(in.size(), first, stride, count, offset, RealSize);
    if (at > out.size() || out.size() - at < count || forms.size() != out.size())
        throw py::value_error("the column is too short");
    if (count == 0) return 0;
    const py::gil_scoped_release unlocked;
    return CopyColumn({in.data() + first + offset, stride}, count, out.mutable_data() + at * RealSize, forms.mutable_data() + at);
}

// words into the real field at `offset` of `count` records (as many as there are words).
void ScatterReals(const py::handle& words, const py::handle& buffer, std::size_t first, std::size_t stride, std::size_t offset) {
    const Column in(words, RealSize, "the words");
    const Column out(buffer, 1, "the records", true);
    CheckRecords(out.size(), first, stride, in.size(), offset, RealSize);
    const py::gil_scoped_release unlocked;
    for (std::size_t k = 0; k < in.size(); ++k) {
        std::memcpy(out.mutable_data() + first + k * stride + offset, in.data() + k * RealSize, RealSize);
    }
}

// The text field `index` of `count` records as str, or where it does not decode its bytes as
// they stand; and (record, why) for each of those.
py::tuple DecodeTexts(const LayoutObject& l, std::size_t index, const py::handle& buffer, std::size_t first, std::size_t count) {
    const records::Field& field = FieldAt(l, index);
    const Column in(buffer, 1, "the records");
    CheckRecords(in.size(), first, l.Layout.Stride, count, field.Offset, field.Type.Size);
    std::vector<std::string> texts(count);
    std::vector<std::pair<std::size_t, std::string>> failures;
    {
        const py::gil_scoped_release unlocked;
        std::string error;
        for (std::size_t k = 0; k < count; ++k) {
            const auto record = std::span<const std::uint8_t>(in.data() + first + k * l.Layout.Stride, l.Layout.Stride);
            if (!records::DecodeField(field, record, texts[k], error)) failures.emplace_back(k, error);
        }
    }
    py::list values(count);
    std::size_t next = 0;
    for (std::size_t k = 0; k < count; ++k) {
        py::object value;
        if (next < failures.size() && failures[next].first == k) {
            ++next;
            value =
                py::bytes(reinterpret_cast<const char*>(in.data() + first + k * l.Layout.Stride + field.Offset), field.Type.Size);
        } else {
            value = py::reinterpret_steal<py::object>(
                PyUnicode_DecodeUTF8(texts[k].data(), static_cast<Py_ssize_t>(texts[k].size()), "strict"));
            if (!value) throw py::error_already_set();
        }
        PyList_SET_ITEM(values.ptr(), static_cast<Py_ssize_t>(k), value.release().ptr());
    }
    py::list problems;
    for (const auto& [k, why] : failures) problems.append(py::make_tuple(k, why));
    return py::make_tuple(values, problems);
}

// Each value (a str, or the field's bytes as they stand) into the text field `index` of one record
// after the other; (record, why) for each that cannot be written, whose record is left as it was.
py::list EncodeTexts(const LayoutObject& l, std::size_t index, const py::sequence& values, const py::handle& buffer,
                     std::size_t first) {
    const records::Field& field = FieldAt(l, index);
    const Column out(buffer, 1, "the records", true);
    const auto count = static_cast<std::size_t>(py::len(values));
    CheckRecords(out.size(), first, l.Layout.Stride, count, field.Offset, field.Type.Size);
    // The values' bytes first, then the encoding without the interpreter's lock.
    std::vector<std::string> texts(count);
    std::vector<char> raw(count, 0);
    std::vector<std::pair<std::size_t, std::string>> failures;
    for (std::size_t k = 0; k < count; ++k) {
        const py::object value = values[k];
        if (py::isinstance<py::bytes>(value)) {
            texts[k] = value.cast<std::string>();
            raw[k] = 1;
        } else if (py::isinstance<py::str>(value)) {
            texts[k] = std::string(Utf8(value));
        } else {
            failures.emplace_back(k, "a text field takes a str, not " + std::string(py::str(value.get_type().attr("__name__"))));
        }
    }
    {
        const py::gil_scoped_release unlocked;
        std::string error;
        bool cut = false;
        std::size_t next = 0;
        for (std::size_t k = 0; k < count; ++k) {
            if (next < failures.size() && failures[next].first == k) {
                ++next;
                continue;
            }
            const auto record = std::span<std::uint8_t>(out.mutable_data() + first + k * l.Layout.Stride, l.Layout.Stride);
            if (raw[k] != 0) {
                if (texts[k].size() == field.Type.Size) {
                    std::memcpy(record.data() + field.Offset, texts[k].data(), texts[k].size());
                } else {
                    failures.emplace_back(
                        k, std::to_string(texts[k].size()) + " bytes for a field of " + std::to_string(field.Type.Size));
                }
            } else if (!records::EncodeField(field, texts[k], record, records::EncodeRules{}, error, cut)) {
                failures.emplace_back(k, error);
            }
        }
    }
    std::sort(failures.begin(), failures.end());
    py::list problems;
    for (const auto& [k, why] : failures) problems.append(py::make_tuple(k, why));
    return problems;
}

}  // namespace

void AddRecords(py::module_& parent) {
    py::module_ m = parent.def_submodule("_records", "Record layouts, and the loops behind read_records and write_records.");
    py::class_<LayoutObject>(m, "Layout")
        .def(py::init(&ReadLayout), py::arg("json"))
        .def_property_readonly("stride", [](const LayoutObject& l) { return l.Layout.Stride; })
        .def_property_readonly("header", [](const LayoutObject& l) { return l.Layout.Header; })
        .def_property_readonly("fields", &Fields)
        .def("decode_texts", &DecodeTexts, py::arg("field"), py::arg("buffer"), py::arg("first"), py::arg("count"))
        .def("encode_texts", &EncodeTexts, py::arg("field"), py::arg("values"), py::arg("buffer"), py::arg("first"));
    m.def("gather_reals", &GatherReals, py::arg("buffer"), py::arg("first"), py::arg("stride"), py::arg("count"),
          py::arg("offset"), py::arg("words"), py::arg("status"), py::arg("at"));
    m.def("scatter_reals", &ScatterReals, py::arg("words"), py::arg("buffer"), py::arg("first"), py::arg("stride"),
          py::arg("offset"));
}

}  // namespace decreal::python
