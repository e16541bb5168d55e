#include "python/exact_format.hpp"

#include <string>
#include <string_view>

#include "python/conversions.hpp"

namespace decreal::python {

namespace {

// Stands for the fill while the grouping is formatted as commas: a control character no
// formatted number contains.
constexpr char kFillMark = '\x01';

bool IsAlign(char c) { return c == '<' || c == '>' || c == '=' || c == '^'; }

std::size_t CodePointLength(std::string_view s) {
    if (s.empty()) return 0;
    const auto lead = static_cast<unsigned char>(s[0]);
    const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return n <= s.size() ? n : s.size();
}

py::str Format(const py::handle& exact, std::string_view spec) {
    const py::str s(spec.data(), spec.size());
    PyObject* out = PyObject_Format(exact.ptr(), s.ptr());
    if (out == nullptr) throw py::error_already_set();
    return py::reinterpret_steal<py::str>(out);
}

// The spec with `_` grouping as `,` and the fill marked, and the fill, when the spec groups with
// `_`; nullopt otherwise.
bool UnderscoreGrouping(std::string_view spec, std::string& asCommas, std::string& fill) {
    std::size_t k = 0;
    const std::size_t first = CodePointLength(spec);
    if (first < spec.size() && IsAlign(spec[first])) {
        fill.assign(spec.substr(0, first));
        k = first + 1;
    } else if (!spec.empty() && IsAlign(spec[0])) {
        k = 1;
    }
    if (k < spec.size() && (spec[k] == '+' || spec[k] == '-' || spec[k] == ' ')) ++k;
    if (k < spec.size() && spec[k] == 'z') ++k;
    if (k < spec.size() && spec[k] == '#') ++k;
    while (k < spec.size() && spec[k] >= '0' && spec[k] <= '9') ++k;  // the 0 flag and the width
    if (k >= spec.size() || spec[k] != '_') return false;
    asCommas.assign(spec);
    asCommas[k] = ',';
    if (!fill.empty()) asCommas.replace(0, fill.size(), 1, kFillMark);
    return true;
}

}  // namespace

py::str FormatExact(const py::handle& exact, const py::handle& spec) {
    const std::string_view text = Utf8(spec);
    std::string asCommas;
    std::string fill;
    if (!UnderscoreGrouping(text, asCommas, fill)) return Format(exact, text);
    std::string out(Utf8(Format(exact, asCommas)));
    for (char& c : out) {
        if (c == ',') c = '_';
    }
    if (!fill.empty()) {
        std::string filled;
        for (const char c : out) {
            if (c == kFillMark) {
                filled += fill;
            } else {
                filled += c;
            }
        }
        out.swap(filled);
    }
    return py::str(out);
}

}  // namespace decreal::python
