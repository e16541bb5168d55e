// The library's operations over columns of reals, element by element, with the interpreter's
// lock released: every loop gives the result words and one status per element.

#include <cstdint>
#include <string>

#include "python/bindings.hpp"
#include "python/column_views.hpp"

namespace decreal::python {

namespace {

using UnaryOp = Result<Real> (*)(const Result<Real>&);
using BinaryOp = Result<Real> (*)(const Result<Real>&, const Result<Real>&);

template <UnaryOp Op>
py::tuple Unary(const py::handle& operand) {
    const Column x(operand, RealSize, "the operand");
    return MakeRealColumn(x.size(), [&x](std::size_t k, std::uint8_t* to) {
        const Real a = WordAt(x.data() + k * RealSize);
        return a.CheckForm().ok() ? Store(Op(a), to) : NotCanonical(to);
    });
}

// Either operand may be a single element, applied to every element of the other.
template <BinaryOp Op>
py::tuple Binary(const py::handle& first, const py::handle& second) {
    const Column x(first, RealSize, "the first operand");
    const Column y(second, RealSize, "the second operand");
    const std::size_t xStep = x.size() == 1 ? 0 : RealSize;
    const std::size_t yStep = y.size() == 1 ? 0 : RealSize;
    return MakeRealColumn(BroadcastSize(x.size(), y.size()), [&](std::size_t k, std::uint8_t* to) {
        const Real a = WordAt(x.data() + k * xStep);
        const Real b = WordAt(y.data() + k * yStep);
        return a.CheckForm().ok() && b.CheckForm().ok() ? Store(Op(a, b), to) : NotCanonical(to);
    });
}

using ColumnsOp = std::size_t (*)(ColumnOperand, ColumnOperand, std::size_t, std::uint8_t*, std::uint8_t*) noexcept;

// The same for the operations that the library runs over whole columns in one call.
template <ColumnsOp Op>
py::tuple BinaryColumns(const py::handle& first, const py::handle& second) {
    const Column x(first, RealSize, "the first operand");
    const Column y(second, RealSize, "the second operand");
    const std::size_t n = BroadcastSize(x.size(), y.size());
    const NewColumn out = MakeColumn(">u8", n);
    const NewColumn status = MakeColumn("u1", n);
    std::size_t failures = 0;
    {
        const py::gil_scoped_release unlocked;
        failures =
            Op({x.data(), x.size() == 1 ? 0 : RealSize}, {y.data(), y.size() == 1 ? 0 : RealSize}, n, out.data, status.data);
    }
    return py::make_tuple(out.array, status.array, failures);
}

// x ** n for 16-bit exponents, one per element or one for all.
py::tuple PowerColumn(const py::handle& base, const py::handle& exponents) {
    const Column x(base, RealSize, "the base");
    const Column e(exponents, sizeof(std::int16_t), "the exponents");
    const std::size_t xStep = x.size() == 1 ? 0 : RealSize;
    const std::size_t eStep = e.size() == 1 ? 0 : sizeof(std::int16_t);
    return MakeRealColumn(BroadcastSize(x.size(), e.size()), [&](std::size_t k, std::uint8_t* to) {
        const Real a = WordAt(x.data() + k * xStep);
        std::int16_t power = 0;
        std::memcpy(&power, e.data() + k * eStep, sizeof power);
        return a.CheckForm().ok() ? Store(Power(a, power), to) : NotCanonical(to);
    });
}

// The sum from the first element to the last, as a program adding them one by one gets it;
// elements that are not canonical are left out when `skipMissing`, else the sum is missing.
py::tuple SumColumn(const py::handle& operand, bool skipMissing) {
    const Column x(operand, RealSize, "the operand");
    Result<Real> sum = Real{};
    ElementStatus status = ElementStatus::Ok;
    {
        const py::gil_scoped_release unlocked;
        for (std::size_t k = 0; k < x.size() && sum.ok(); ++k) {
            const Real a = WordAt(x.data() + k * RealSize);
            if (a.CheckForm().ok()) {
                sum = Add(sum, a);
            } else if (!skipMissing) {
                status = ElementStatus::NotCanonical;
                break;
            }
        }
    }
    if (status == ElementStatus::Ok && !sum.ok())
        status = sum.error() == Error::Overflow ? ElementStatus::Overflow : ElementStatus::Refused;
    const Real::Bytes& bytes = status == ElementStatus::Ok ? sum.value().ToBytes() : kMissingWord;
    return py::make_tuple(py::bytes(reinterpret_cast<const char*>(bytes.data()), RealSize), static_cast<int>(status));
}

template <ColumnsOp Op>
void DefColumns(py::module_& m, const char* name) {
    m.def(name, &BinaryColumns<Op>, py::arg("a"), py::arg("b"));
}

template <UnaryOp Op>
void DefUnary(py::module_& m, const char* name) {
    m.def(name, &Unary<Op>, py::arg("x"));
}

template <BinaryOp Op>
void DefBinary(py::module_& m, const char* name) {
    m.def(name, &Binary<Op>, py::arg("a"), py::arg("b"));
}

}  // namespace

void AddColumns(py::module_& parent) {
    py::module_ m = parent.def_submodule("_columns", "The loops behind RealArray: words in, words and statuses out.");
    DefColumns<decreal::AddColumns>(m, "add");
    DefColumns<decreal::SubtractColumns>(m, "subtract");
    DefColumns<decreal::MultiplyColumns>(m, "multiply");
    DefBinary<Divide>(m, "divide");
    DefBinary<Remainder>(m, "remainder");
    DefBinary<Max>(m, "max");
    DefBinary<Min>(m, "min");
    DefUnary<Negate>(m, "negate");
    DefUnary<Abs>(m, "abs");
    DefUnary<Sqrt>(m, "sqrt");
    DefUnary<Exp>(m, "exp");
    DefUnary<Ln>(m, "ln");
    DefUnary<Log>(m, "log");
    DefUnary<Sin>(m, "sin");
    DefUnary<Arcsin>(m, "arcsin");
    DefUnary<Trunc>(m, "trunc");
    DefUnary<Round>(m, "round");
    m.def("power", &PowerColumn, py::arg("x"), py::arg("n"));
    m.def("sum", &SumColumn, py::arg("x"), py::arg("skip_missing"));
    m.attr("missing_word") = py::bytes(reinterpret_cast<const char*>(kMissingWord.data()), RealSize);
    AddColumnConversions(m);
}

}  // namespace decreal::python
