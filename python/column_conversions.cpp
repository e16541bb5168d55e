// Columns of reals to and from texts, exact integer pairs and floats, with the interpreter's lock
// released; and the form of every word.

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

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

// The exact texts, as bytes ("S23") or as str ("U23"); "" where a word is not canonical.
py::tuple ToTextColumn(const py::handle& words, bool unicode) {
    const Column x(words, RealSize, "the reals");
    const std::size_t n = x.size();
    const std::size_t charSize = unicode ? 4 : 1;
    const std::string dtype = (unicode ? "U" : "S") + std::to_string(kTextWidth);
    const NewColumn out = MakeColumn(dtype.c_str(), n);
    const NewColumn status = MakeColumn("u1", n);
    std::size_t failures = 0;
    {
        const py::gil_scoped_release unlocked;
        std::memset(out.data, 0, n * kTextWidth * charSize);
        for (std::size_t k = 0; k < n; ++k) {
            const Real a = WordAt(x.data() + k * RealSize);
            const bool ok = a.CheckForm().ok();
            status.data[k] = static_cast<std::uint8_t>(ok ? ElementStatus::Ok : ElementStatus::NotCanonical);
            failures += !ok;
            if (!ok) continue;
            const ExactText text = a.ToText();
            std::uint8_t* to = out.data + k * kTextWidth * charSize;
            if (!unicode) {
                std::memcpy(to, text.Chars.data(), text.Size);
                continue;
            }
            for (std::size_t c = 0; c < text.Size; ++c) {
                const auto code = static_cast<std::uint32_t>(static_cast<unsigned char>(text.Chars[c]));
                std::memcpy(to + c * 4, &code, 4);
            }
        }
    }
    return py::make_tuple(out.array, status.array, failures);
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
    m.def("to_pair", &ToPairColumn, py::arg("x"));
    m.def("from_pair", &FromPairColumn, py::arg("mantissas"), py::arg("exponents"));
    m.def("to_float", &ToFloatColumn, py::arg("x"));
    m.def("form_problems", &FormProblems, py::arg("x"));
}

}  // namespace decreal::python
