/*
 * Formats a value through its own __format__, handling `_` grouping by asking for commas and
 * swapping them afterwards. UnderscoreGrouping rewrites such a spec and hides its fill behind a
 * marker, and FormatExact then restores both in the output. Other specs pass through unchanged.
 */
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

// Bytes in the first UTF-8 character, read from its lead byte: 0xC3 gives 2. It is capped at the
// text's length.
std::size_t CodePointLength(std::string_view s) {
    if (s.empty()) return 0;
    const auto lead = static_cast<unsigned char>(s[0]);
    const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return n <= s.size() ? n : s.size();
}

py::str Format(const py::handle& exact, std::string_view formatSpec) {
    const py::str s(formatSpec.data(), formatSpec.size());
    PyObject* out = PyObject_Format(exact.ptr(), s.ptr());
    if (out == nullptr) throw py::error_already_set();
    return py::reinterpret_steal<py::str>(out);
}

// The formatSpec with `_` grouping as `,` and the fill marked, and the fill, when the formatSpec groups with
// `_`; nullopt otherwise.
bool UnderscoreGrouping(std::string_view formatSpec, std::string& asCommas, std::string& fill) {
    std::size_t k = 0;
    // The character before an alignment sign is the fill, even if it is itself such a sign, so
    // this is tested before a bare alignment. In "*>12_.2f" the fill is "*" and the scan goes on
    // at the 1.
    const std::size_t first = CodePointLength(formatSpec);
    if (first < formatSpec.size() && IsAlign(formatSpec[first])) {
        fill.assign(formatSpec.substr(0, first));
        k = first + 1;
    } else if (!formatSpec.empty() && IsAlign(formatSpec[0])) {
        k = 1;
    }
    if (k < formatSpec.size() && (formatSpec[k] == '+' || formatSpec[k] == '-' || formatSpec[k] == ' ')) ++k;
    if (k < formatSpec.size() && formatSpec[k] == 'z') ++k;
    if (k < formatSpec.size() && formatSpec[k] == '#') ++k;
    while (k < formatSpec.size() && formatSpec[k] >= '0' && formatSpec[k] <= '9') ++k;  // the 0 flag and the width
    if (k >= formatSpec.size() || formatSpec[k] != '_') return false;
    asCommas.assign(formatSpec);
    // Done before the fill is replaced, because a fill of several bytes shrinks to one and would
    // shift k. "*>12_.2f" becomes the mark followed by ">12,.2f".
    asCommas[k] = ',';
    if (!fill.empty()) asCommas.replace(0, fill.size(), 1, kFillMark);
    return true;
}

}  // namespace

py::str FormatExact(const py::handle& exact, const py::handle& formatSpec) {
    const std::string_view text = Utf8(formatSpec);
    std::string asCommas;
    std::string fill;
    if (!UnderscoreGrouping(text, asCommas, fill)) return Format(exact, text);
    // Copied at once, since the view points into a temporary str that dies with this statement.
    std::string out(Utf8(Format(exact, asCommas)));
    // Commas go first, while the fill is still marked: a fill of "," would otherwise turn into
    // underscores too.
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
