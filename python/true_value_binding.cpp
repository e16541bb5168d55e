// decreal.true_value(op, *args): the true value of an operation beside the library's result.

#include <decreal/true_value.hpp>

#include <cmath>
#include <string>

#include "python/bindings.hpp"
#include "python/conversions.hpp"

namespace decreal::python {

namespace {

// What true_value returns: the library's result, the true value and how far apart they are.
struct TrueValueResult {
    // The report keeps the library's result as text; Compute turns that text into the Python
    // object below once, so reading `legacy` repeatedly hands back the same object.
    TrueReport Report;
    py::object Legacy;
};

// AsOperand gives an empty optional for a value it does not take, which becomes a TypeError naming
// the operation and the Python type. `op` serves the message only.
Real RealArgument(const py::handle& value, std::string_view op) {
    const std::optional<Real> x = AsOperand(value);
    if (!x) {
        throw py::type_error("true_value(\"" + std::string(op) + "\", ...) takes a Real or an int, not " +
                             std::string(py::str(value.get_type().attr("__name__"))));
    }
    return *x;
}

// The range is the union of signed and unsigned 16 bits, so -1 and 65535 both pass and stay
// different numbers in the result. A Python bool is an int too: True arrives as 1.
std::int32_t IntegerArgument(const py::handle& value, std::string_view op) {
    if (!py::isinstance<py::int_>(value)) throw py::type_error("true_value(\"" + std::string(op) + "\", ...) takes an int there");
    int overflow = 0;
    // For an int too large for a long this returns -1 with the flag set and raises nothing.
    // Without the test of `overflow`, 2**80 would therefore pass the range check as -1; with it,
    // it gets the same ValueError as 70000.
    const long n = PyLong_AsLongAndOverflow(value.ptr(), &overflow);
    if (overflow != 0 || n < -32768 || n > 65535) throw py::value_error("an integer operand of 16 bits (-32768 to 65535)");
    return static_cast<std::int32_t>(n);
}

// The largest number of operands for each kind. RealAndCounts counts its optional fourth one, and
// Compute makes the allowance for leaving it out.
std::size_t Arity(OperandKinds kinds) {
    switch (kinds) {
        case OperandKinds::OneReal:
        case OperandKinds::Integer:
        case OperandKinds::Text: return 1;
        case OperandKinds::TwoReals:
        case OperandKinds::RealAndInteger: return 2;
        case OperandKinds::RealAndCounts: return 4;
    }
    return 0;
}

// The library's result as Python holds it: a Real, an int, or the text; None when it gave none.
py::object LegacyObject(const TrueReport& r) {
    // Both conditions are needed: an overflow still carries a value to convert, and an empty text
    // without a refusal goes on to the switch, where ToFixedText gives an empty str.
    if (r.Legacy.empty() && r.LegacyError == Error::Refused) return py::none();
    switch (r.Op) {
        case Operation::Compare:
        case Operation::ToInt:
        case Operation::ToWord:
        case Operation::ToCharacter: return py::int_(std::stol(r.Legacy));
        case Operation::ToFixedText: return py::str(r.Legacy);
        // The other operations give a Real, rebuilt from the report's text by the same conversion
        // that takes a Python str.
        default: return py::cast(RealFromPython(py::str(r.Legacy)));
    }
}

// The name selects the operation, the operation its operand kinds, and those the number and types
// of arguments accepted. Every complaint about the arguments is raised before TrueValue runs.
TrueValueResult Compute(const std::string& name, const py::args& args) {
    const std::optional<Operation> op = OperationNamed(name);
    if (!op)
        throw py::value_error("no operation \"" + name.substr(0, 40) +
                              "\": give one of the names decreal batch uses (add, div, ln, ...)");
    const OperandKinds kinds = KindsOf(*op);
    const std::size_t arity = Arity(kinds);
    const bool variantOptional = kinds == OperandKinds::RealAndCounts;
    // RealAndCounts has an arity of 4, so 3 or 4 operands pass and 2 or 5 raise. The indexing of
    // `args` below relies on this check; only args[3] needs a test of its own.
    if (args.size() != arity && !(variantOptional && args.size() == arity - 1)) {
        throw py::type_error("true_value(\"" + name + "\", ...) takes " + std::to_string(arity) + " operands, not " +
                             std::to_string(args.size()));
    }
    TrueOperands o;
    // Declared outside the switch so that it is still alive when TrueValue reads the operands.
    std::string text;
    switch (kinds) {
        // The second operand is read first, then the fallthrough reads the first one. When both
        // are of a wrong type, the error is about the second.
        case OperandKinds::TwoReals: o.B = RealArgument(args[1], name); [[fallthrough]];
        case OperandKinds::OneReal: o.A = RealArgument(args[0], name); break;
        case OperandKinds::RealAndInteger:
            o.A = RealArgument(args[0], name);
            o.Integer = IntegerArgument(args[1], name);
            break;
        case OperandKinds::Integer: o.Integer = IntegerArgument(args[0], name); break;
        case OperandKinds::Text:
            // Bytes are taken as they stand, while a str goes through Utf8 first.
            if (py::isinstance<py::bytes>(args[0])) {
                text = py::cast<std::string>(args[0]);
            } else if (py::isinstance<py::str>(args[0])) {
                text = std::string(Utf8(args[0]));
            } else {
                throw py::type_error("true_value(\"" + name + "\", ...) takes a str or bytes");
            }
            o.Text = text;
            break;
        case OperandKinds::RealAndCounts:
            o.A = RealArgument(args[0], name);
            o.Decimals = IntegerArgument(args[1], name);
            o.Width = IntegerArgument(args[2], name);
            // The size is tested first, so args[3] is not touched when there are three operands.
            // Leaving the variant out means the same as 1; any other integer in range, 0 or 2
            // alike, selects NoLeadingZero.
            o.Style = args.size() < 4 || IntegerArgument(args[3], name) == 1 ? FixedTextStyle::LeadingZero
                                                                             : FixedTextStyle::NoLeadingZero;
            break;
    }
    TrueValueResult result;
    result.Report = TrueValue(*op, o);
    // Reads the report's text, operation and error, so it has to follow the call that fills them.
    result.Legacy = LegacyObject(result.Report);
    return result;
}

// An empty text stands for no value and becomes None. The digits are handed over as a str, not
// through a double, so all 30 of them survive.
py::object Decimal(const std::string& text) {
    if (text.empty()) return py::none();
    return py::module_::import("decimal").attr("Decimal")(text);
}

// NaN marks a figure that does not exist. Both arms are made py::object because the conditional
// needs one common type.
py::object Figure(double x) { return std::isnan(x) ? py::object(py::none()) : py::object(py::float_(x)); }

// A null pointer means there was no error, and `legacy_error` turns it into None.
const char* ErrorName(Error e) {
    switch (e) {
        case Error::Refused: return "refused";
        case Error::Overflow: return "overflow";
        case Error::None: break;
    }
    return nullptr;
}

}  // namespace

void AddTrueValue(py::module_& m) {
    using R = TrueValueResult;
    // No constructor is bound, so Python code gets a TrueValue only from true_value. The class is
    // registered before the function so that the signature pybind11 writes for true_value can show
    // its Python name.
    py::class_<R>(m, "TrueValue", R"doc(The library's result of an operation beside its true value (see true_value).)doc")
        .def_property_readonly(
            "op", [](const R& r) { return std::string(Name(r.Report.Op)); }, "The operation's name.")
        .def_property_readonly(
            "legacy", [](const R& r) { return r.Legacy; },
            "The library's result: a Real, an int (cmp, toint, toword, tochar) or a str (totext); None when it refused.")
        .def_property_readonly(
            "legacy_error",
            [](const R& r) -> py::object {
                const char* e = ErrorName(r.Report.LegacyError);
                return e == nullptr ? py::object(py::none()) : py::object(py::str(e));
            },
            "None, \"refused\" or \"overflow\" (the Real then holds the largest magnitude).")
        .def_property_readonly(
            "defined", [](const R& r) { return r.Report.Defined; },
            "False where there is no true value (a zero divisor, ln(0), rand, ...): `why` says why.")
        .def_property_readonly("why", [](const R& r) { return r.Report.Why; })
        .def_property_readonly(
            "true", [](const R& r) { return Decimal(r.Report.True); },
            "The true value as a decimal.Decimal: exact, or correctly rounded to 30 digits; None without one.")
        .def_property_readonly(
            "exact", [](const R& r) { return r.Report.TrueIsExact; }, "Whether `true` is exact.")
        .def_property_readonly(
            "nearest", [](const R& r) { return Decimal(r.Report.Nearest); },
            "The true value correctly rounded to the result's form (14 digits, or totext's decimals).")
        .def_property_readonly(
            "truncated", [](const R& r) { return Decimal(r.Report.Truncated); },
            "The true value cut toward zero to the result's form.")
        .def_property_readonly(
            "absolute", [](const R& r) { return Figure(r.Report.Absolute); }, "legacy - true; None without both.")
        .def_property_readonly(
            "units", [](const R& r) { return Figure(r.Report.Units); },
            "legacy - true in units of the 14th significant digit of the true value; None where it is 0.")
        .def_property_readonly(
            "relative", [](const R& r) { return Figure(r.Report.Relative); }, "(legacy - true) / true.")
        .def_property_readonly(
            "rounding", [](const R& r) { return std::string(DescribeRounding(r.Report)); },
            "\"exact\", \"correctly rounded\", \"truncated\", \"correctly rounded and truncated\", \"neither\", or \"\".")
        .def("__repr__", [](const R& r) {
            // Works from the report's texts rather than the Python objects. A dash stands for an
            // empty legacy text, or for a true value that is not defined.
            return "TrueValue(" + std::string(Name(r.Report.Op)) + ": legacy " +
                   (r.Report.Legacy.empty() ? "-" : r.Report.Legacy) + ", true " + (r.Report.Defined ? r.Report.True : "-") + ")";
        });
    // pybind11 gathers everything after `op` into `args` whatever its length, which is why Compute
    // checks the count itself.
    m.def("true_value", &Compute, py::arg("op"),
          R"doc(true_value(op, *args): the library's result of `op` on the operands as stored, and its true value.

`op` is a name as decreal batch writes it: add sub mul div rem max min cmp neg abs copy trunc round
toint toword tochar rand sqrt exp ln log sin arcsin pow fromint fromword tonum fromchar totext.
The operands are Reals or ints (pow: x and an int n; fromint, fromword: an int; tonum, fromchar:
a str or bytes; totext: x, decimals, width and optionally the variant, 1 for TOSTR's leading zero).
The true value is exact, or correctly rounded to 30 significant digits, computed with GNU MPFR.)doc");
}

}  // namespace decreal::python
