// Columns of reals to and from texts, Python objects, exact integer pairs and floats, with the
// interpreter's lock released wherever no Python object is touched; and the form of every word.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "python/bindings.hpp"
#include "python/column_views.hpp"
#include "records/number_text.hpp"

namespace decreal::python {

namespace {

constexpr std::size_t kTextWidth = ExactTextCapacity - 1;  // the longest exact text

// How texts of data are read: as numbers that keep every digit (the E notation allowed), the
// same with the digits a real cannot hold cut as TONUM cuts them, or as TONUM reads them.
enum class Reading { Exact = 0, Cut = 1, Tonum = 2 };

Result<Real> ReadText(std::string_view text, Reading reading) {
    if (reading == Reading::Tonum) return Real::FromText(text);
    const records::NumberRead r = records::ReadNumber(text, records::NumberRules{true, reading == Reading::Cut});
    if (r.Reading == records::NumberReading::Ok) return r.Value;
    return r.Reading == records::NumberReading::BeyondRange ? Result<Real>::Overflow(Real{}) : Result<Real>::Refused();
}

// A text of at most kTextWidth characters widened to the kTextWidth UCS-4 characters of a NumPy
// str item, zeros after its end: every byte of the item written once.
void PutWideText(const ExactText& text, std::uint8_t* to) {
#if defined(__SSE2__)
    static_assert(kTextWidth == 23 && ExactTextCapacity == 24);
    const __m128i zero = _mm_setzero_si128();
    const __m128i size = _mm_set1_epi8(static_cast<char>(text.Size));
    const __m128i first = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i second = _mm_setr_epi8(16, 17, 18, 19, 20, 21, 22, 23, 24, 24, 24, 24, 24, 24, 24, 24);
    // Characters 0..15, then 16..22 (the 24th byte is the room's last and never a character).
    const __m128i a =
        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text.Chars.data())), _mm_cmpgt_epi8(size, first));
    const __m128i b =
        _mm_and_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(text.Chars.data() + 16)), _mm_cmpgt_epi8(size, second));
    const __m128i aLow = _mm_unpacklo_epi8(a, zero);
    const __m128i aHigh = _mm_unpackhi_epi8(a, zero);
    const __m128i bLow = _mm_unpacklo_epi8(b, zero);
    auto* out = reinterpret_cast<__m128i*>(to);
    _mm_storeu_si128(out, _mm_unpacklo_epi16(aLow, zero));
    _mm_storeu_si128(out + 1, _mm_unpackhi_epi16(aLow, zero));
    _mm_storeu_si128(out + 2, _mm_unpacklo_epi16(aHigh, zero));
    _mm_storeu_si128(out + 3, _mm_unpackhi_epi16(aHigh, zero));
    _mm_storeu_si128(out + 4, _mm_unpacklo_epi16(bLow, zero));
    // Characters 20..22: 12 bytes.
    const __m128i tail = _mm_unpackhi_epi16(bLow, zero);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(to + 80), tail);
    const auto last = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(tail, 8)));
    std::memcpy(to + 88, &last, 4);
#else
    for (std::size_t c = 0; c < kTextWidth; ++c) {
        const auto code = c < text.Size ? static_cast<std::uint32_t>(static_cast<unsigned char>(text.Chars[c])) : 0;
        std::memcpy(to + c * 4, &code, 4);
    }
#endif
}

// The exact texts, as bytes ("S23") or as str ("U23"); "" where a word is not canonical.
py::tuple ToTextColumn(const py::handle& words, bool unicode) {
    const Column x(words, RealSize, "the reals");
    const std::size_t n = x.size();
    const std::size_t itemSize = kTextWidth * (unicode ? 4 : 1);
    // Made as bytes and seen as str: the first touch of a new str array's pages costs about
    // eight times that of an array of bytes of the same size (NumPy asks the system for huge
    // pages for the bytes only), a third of the time of the whole column.
    const NewColumn out = MakeColumn(("S" + std::to_string(itemSize)).c_str(), n);
    const NewColumn status = MakeColumn("u1", n);
    std::size_t failures = 0;
    {
        const py::gil_scoped_release unlocked;
        for (std::size_t k = 0; k < n; ++k) {
            const Real a = WordAt(x.data() + k * RealSize);
            const bool ok = a.CheckForm().ok();
            status.data[k] = static_cast<std::uint8_t>(ok ? ElementStatus::Ok : ElementStatus::NotCanonical);
            failures += !ok;
            std::uint8_t* to = out.data + k * itemSize;
            if (!ok) {
                std::memset(to, 0, itemSize);
                continue;
            }
            const ExactText text = a.ToText();
            if (unicode) {
                PutWideText(text, to);
            } else {
                std::memcpy(to, text.Chars.data(), text.Size);
                std::memset(to + text.Size, 0, itemSize - text.Size);
            }
        }
    }
    py::object texts = out.array;
    if (unicode) texts = out.array.attr("view")(py::dtype("U" + std::to_string(kTextWidth)));
    return py::make_tuple(texts, status.array, failures);
}

// Element k of an array of fixed-width texts ("S" or "U"), as bytes without the padding zeros:
// a character beyond ASCII becomes a byte that no number has, as it would in UTF-8.
void TextAt(const Column& texts, bool unicode, std::size_t k, std::string& into) {
    into.clear();
    const std::uint8_t* at = texts.data() + k * texts.itemsize();
    if (!unicode) {
        into.assign(reinterpret_cast<const char*>(at), texts.itemsize());
    } else {
        for (std::size_t c = 0; c < texts.itemsize() / 4; ++c) {
            std::uint32_t code = 0;
            std::memcpy(&code, at + c * 4, 4);
            into += static_cast<char>(code < 0x80 ? code : 0x80);
        }
    }
    while (!into.empty() && into.back() == '\0') into.pop_back();
}

// Texts to reals, read as `reading` (a Reading) says.
py::tuple FromTextColumn(const py::handle& texts, bool unicode, int reading) {
    if (reading < 0 || reading > 2) throw py::value_error("no such reading");
    const Column t(texts, 0, "the texts");
    if (unicode && t.itemsize() % 4 != 0) throw py::value_error("texts of str have items of a multiple of 4 bytes");
    std::string text;
    return MakeRealColumn(t.size(), [&](std::size_t k, std::uint8_t* to) {
        TextAt(t, unicode, k, text);
        return Store(ReadText(text, static_cast<Reading>(reading)), to);
    });
}

// Python objects of the reals: a decreal.Real for every word, or, with `fillMissing`, the
// object `missing` where a word is not canonical. Made with the interpreter's lock held (each
// object is one of the interpreter's).
py::array ToObjectColumn(const py::handle& words, bool fillMissing, const py::object& missing) {
    const Column x(words, RealSize, "the reals");
    py::array out(py::dtype("O"), std::vector<py::ssize_t>{static_cast<py::ssize_t>(x.size())});
    auto** items = static_cast<PyObject**>(out.mutable_data());
    for (std::size_t k = 0; k < x.size(); ++k) {
        const Real a = WordAt(x.data() + k * RealSize);
        const bool ok = a.CheckForm().ok();
        PyObject* item = nullptr;
        if (ok || !fillMissing) {
            item = ok ? NewCanonicalReal(a) : NewReal(a);
            if (item == nullptr) throw py::error_already_set();
        } else {
            item = Py_NewRef(missing.ptr());
        }
        Py_XSETREF(items[k], item);
    }
    return out;
}

// Texts of data in an array of objects, as a parser hands them over: a str is read as a number
// that keeps every digit; None, a float NaN, `missing` and "" are missing values. The texts are
// gathered with the interpreter's lock and read without it. (words, True), or (None, False)
// where an element is neither, is not ASCII or does not read: the caller explains it.
py::tuple FromObjectColumn(const py::array& objects, const py::object& missing) {
    if (objects.dtype().kind() != 'O') throw py::type_error("the texts are an array of objects");
    const Column t(objects, sizeof(PyObject*), "the texts");
    const std::size_t n = t.size();
    const auto* items = reinterpret_cast<PyObject* const*>(t.data());
    std::string chars;
    std::vector<std::size_t> ends(n);  // texts[k] is chars[ends[k - 1], ends[k]); missing: empty
    for (std::size_t k = 0; k < n; ++k) {
        PyObject* o = items[k];
        if (PyUnicode_Check(o)) {
            Py_ssize_t size = 0;
            const char* text = PyUnicode_AsUTF8AndSize(o, &size);
            if (text == nullptr) {
                PyErr_Clear();
                return py::make_tuple(py::none(), false);
            }
            if (size != PyUnicode_GET_LENGTH(o)) return py::make_tuple(py::none(), false);
            chars.append(text, static_cast<std::size_t>(size));
        } else if (!(o == Py_None || o == missing.ptr() || (PyFloat_Check(o) && std::isnan(PyFloat_AS_DOUBLE(o))))) {
            return py::make_tuple(py::none(), false);
        }
        ends[k] = chars.size();
    }
    const NewColumn out = MakeColumn(">u8", n);
    bool ok = true;
    {
        const py::gil_scoped_release unlocked;
        std::size_t begin = 0;
        for (std::size_t k = 0; k < n; ++k) {
            std::uint8_t* to = out.data + k * RealSize;
            if (ends[k] == begin) {
                PutMissing(to);
                continue;
            }
            ok = Store(ReadText(std::string_view(chars).substr(begin, ends[k] - begin), Reading::Exact), to) == ElementStatus::Ok;
            if (!ok) break;
            begin = ends[k];
        }
    }
    if (!ok) return py::make_tuple(py::none(), false);
    return py::make_tuple(out.array, true);
}

// A canonical real as mantissa * 10^exponent with no trailing zero in the mantissa (0 is 0, 0).
std::pair<std::int64_t, int> ExactPair(const Real& x) {
    const ExactText text = x.ToText();
    const std::string_view s = text.view();
    std::int64_t mantissa = 0;
    int exponent = 0;
    std::size_t k = s[0] == '-' ? 1 : 0;
    bool afterPoint = false;
    for (; k < s.size() && s[k] != 'E'; ++k) {
        if (s[k] == '.') {
            afterPoint = true;
            continue;
        }
        mantissa = mantissa * 10 + (s[k] - '0');
        exponent -= afterPoint;
    }
    if (k < s.size()) {
        int written = 0;
        const char* from = s.data() + k + 1 + (s[k + 1] == '+');
        std::from_chars(from, s.data() + s.size(), written);
        exponent += written;
    }
    if (mantissa == 0) return {0, 0};
    while (mantissa % 10 == 0) {
        mantissa /= 10;
        ++exponent;
    }
    return {s[0] == '-' ? -mantissa : mantissa, exponent};
}

py::tuple ToPairColumn(const py::handle& words) {
    const Column x(words, RealSize, "the reals");
    const std::size_t n = x.size();
    const NewColumn mantissas = MakeColumn("i8", n);
    const NewColumn exponents = MakeColumn("i1", n);
    const NewColumn status = MakeColumn("u1", n);
    std::size_t failures = 0;
    {
        const py::gil_scoped_release unlocked;
        for (std::size_t k = 0; k < n; ++k) {
            const Real a = WordAt(x.data() + k * RealSize);
            const bool ok = a.CheckForm().ok();
            const auto [mantissa, exponent] = ok ? ExactPair(a) : std::pair<std::int64_t, int>{0, 0};
            std::memcpy(mantissas.data + k * 8, &mantissa, 8);
            exponents.data[k] = static_cast<std::uint8_t>(static_cast<std::int8_t>(exponent));
            status.data[k] = static_cast<std::uint8_t>(ok ? ElementStatus::Ok : ElementStatus::NotCanonical);
            failures += !ok;
        }
    }
    return py::make_tuple(mantissas.array, exponents.array, status.array, failures);
}

// mantissa * 10^exponent exactly, or Refused where a real cannot hold it (more than 14
// significant digits, below the smallest magnitude) and Overflow above the largest.
Result<Real> FromPair(std::int64_t mantissa, std::int64_t exponent) {
    // Far beyond the range either way; kept small so that the text stays short.
    if (mantissa != 0 && (exponent < -200 || exponent > 200)) {
        return exponent > 0 ? Result<Real>::Overflow(Real{}) : Result<Real>::Refused();
    }
    return ReadText(std::to_string(mantissa) + "E" + std::to_string(exponent), Reading::Exact);
}

py::tuple FromPairColumn(const py::handle& mantissas, const py::handle& exponents) {
    const Column m(mantissas, 8, "the mantissas");
    const Column e(exponents, 8, "the exponents");
    const std::size_t mStep = m.size() == 1 ? 0 : 8;
    const std::size_t eStep = e.size() == 1 ? 0 : 8;
    return MakeRealColumn(BroadcastSize(m.size(), e.size()), [&](std::size_t k, std::uint8_t* to) {
        std::int64_t mantissa = 0;
        std::int64_t exponent = 0;
        std::memcpy(&mantissa, m.data() + k * mStep, 8);
        std::memcpy(&exponent, e.data() + k * eStep, 8);
        return Store(FromPair(mantissa, exponent), to);
    });
}

// The nearest double to each exact value; NaN where a word is not canonical.
py::tuple ToFloatColumn(const py::handle& words) {
    const Column x(words, RealSize, "the reals");
    const std::size_t n = x.size();
    const NewColumn out = MakeColumn("f8", n);
    const NewColumn status = MakeColumn("u1", n);
    std::size_t failures = 0;
    {
        const py::gil_scoped_release unlocked;
        for (std::size_t k = 0; k < n; ++k) {
            const Real a = WordAt(x.data() + k * RealSize);
            const bool ok = a.CheckForm().ok();
            double value = std::numeric_limits<double>::quiet_NaN();
            if (ok) {
                const ExactText text = a.ToText();
                std::from_chars(text.Chars.data(), text.Chars.data() + text.Size, value);
            }
            std::memcpy(out.data + k * 8, &value, 8);
            status.data[k] = static_cast<std::uint8_t>(ok ? ElementStatus::Ok : ElementStatus::NotCanonical);
            failures += !ok;
        }
    }
    return py::make_tuple(out.array, status.array, failures);
}

// The first problem of every word (FormProblem's values), 0 for canonical words.
py::array FormProblems(const py::handle& words) {
    const Column x(words, RealSize, "the reals");
    const NewColumn out = MakeColumn("u1", x.size());
    {
        const py::gil_scoped_release unlocked;
        for (std::size_t k = 0; k < x.size(); ++k) {
            out.data[k] = static_cast<std::uint8_t>(WordAt(x.data() + k * RealSize).CheckForm().Problem);
        }
    }
    return out.array;
}

}  // namespace

void AddColumnConversions(py::module_& m) {
    m.def("to_text", &ToTextColumn, py::arg("x"), py::arg("unicode"));
    m.def("from_text", &FromTextColumn, py::arg("texts"), py::arg("unicode"), py::arg("reading"));
    m.def(
        "number_problem",
        [](const std::string& text, bool cut) {
            const records::NumberRules rules{true, cut};
            return records::NumberProblem(text, records::ReadNumber(text, rules).Reading, rules);
        },
        py::arg("text"), py::arg("cut"));
    m.def("to_objects", &ToObjectColumn, py::arg("x"), py::arg("fill_missing"), py::arg("missing"));
    m.def("from_objects", &FromObjectColumn, py::arg("texts"), py::arg("missing"));
    m.def("to_pair", &ToPairColumn, py::arg("x"));
    m.def("from_pair", &FromPairColumn, py::arg("mantissas"), py::arg("exponents"));
    m.def("to_float", &ToFloatColumn, py::arg("x"));
    m.def("form_problems", &FormProblems, py::arg("x"));
}

}  // namespace decreal::python
