// The library's functions as module functions, and its random numbers.

#include <algorithm>
#include <stdexcept>
#include <string>

#include "python/bindings.hpp"
#include "python/conversions.hpp"
#include "python/errors.hpp"

namespace decreal::python {

namespace {

// Converts an argument before an operation sees it. A type AsOperand does not take raises
// TypeError naming the function, and bytes that are not canonical are refused by RequireCanonical,
// so the library's operations get canonical operands.
Real Operand(const py::object& value, const char* function) {
    const std::optional<Real> x = AsOperand(value);
    if (!x) {
        throw py::type_error(std::string(function) + "() takes a Real, an integer or a Decimal, not " +
                             std::string(py::str(value.get_type().attr("__name__"))));
    }
    RequireCanonical(*x, (std::string(function) + "()").c_str());
    return *x;
}

// The operation as error messages show it, such as SQRT(-2).
std::string Call(const char* name, const Real& x) { return std::string(name) + "(" + std::string(x.ToText().view()) + ")"; }

using UnaryOp = Result<Real> (*)(const Result<Real>&);
using BinaryOp = Result<Real> (*)(const Result<Real>&, const Result<Real>&);

// The operation is a template argument, so each function gets its own lambda. The lambda keeps
// name and upper as bare pointers, so both must outlive the module, as string literals do.
template <UnaryOp Op>
void AddUnary(py::module_& m, const char* name, const char* upper, const char* doc) {
    m.def(
        name,
        [name, upper](const py::object& value) {
            const Real x = Operand(value, name);
            return Check(Op(x), Call(upper, x));
        },
        py::arg("x"), doc);
}

// The two-operand form of AddUnary. The first argument is converted and checked before the second,
// so when both are bad the error is about the first.
template <BinaryOp Op>
void AddBinary(py::module_& m, const char* name, const char* upper, const char* doc) {
    m.def(
        name,
        [name, upper](const py::object& first, const py::object& second) {
            const Real a = Operand(first, name);
            const Real b = Operand(second, name);
            return Check(Op(a, b),
                         std::string(upper) + "(" + std::string(a.ToText().view()) + ", " + std::string(b.ToText().view()) + ")");
        },
        py::arg("a"), py::arg("b"), doc);
}

// TOSTR's counts reach the library as 16-bit integers.
int Count(const py::int_& n, const std::string& what) {
    // Overflow is reported through the flag and not as a Python exception, so a huge int ends in
    // the same FunctionError as 40000, which as 16 bits would otherwise wrap to -25536.
    int overflow = 0;
    const long value = PyLong_AsLongAndOverflow(n.ptr(), &overflow);
    if (overflow != 0 || value < INT16_MIN || value > INT16_MAX) {
        RaiseFunctionError(what, Result<Real>::Refused(), "a count is not a 16-bit integer");
    }
    return static_cast<int>(value);
}

// TOSTR as a host requests it (stack mode, code 24): the adapter trims the text to the width
// and writes asterisks when the number does not fit, which the operation alone does not.
std::string ToStr(const py::object& value, const py::int_& width, const py::int_& decimals) {
    const Real x = Operand(value, "tostr");
    // The counts are cut to 20 characters so that a very long int does not fill the error message.
    const std::string what = "TOSTR(" + std::string(x.ToText().view()) + ", " +
                             std::string(py::str(py::handle(width))).substr(0, 20) + ", " +
                             std::string(py::str(py::handle(decimals))).substr(0, 20) + ")";
    // Both counts are checked while the GIL is still held, since a refusal raises a Python
    // exception.
    const int w = Count(width, what);
    const int d = Count(decimals, what);
    // The simulated machine runs without the GIL: it touches no Python object.
    bool started = false;
    platform::Registers reply{};
    // These three outlive the block below: they carry the outcome out of the part without the GIL,
    // and errors are raised from them once it is held again.
    std::string written;
    {
        const py::gil_scoped_release unlocked;
        platform::SimulatedMachine machine;
        platform::Dos dos(machine);
        LibraryProgram library;
        dos.AddProgram("DECREAL.EXE", library);
        platform::SampleHost host(machine);
        started = host.Load("DECREAL.EXE");
        if (started) {
            // The operands go on in the order of TOSTR's arguments: the number, the width, the
            // decimals.
            host.PushReal(x.ToBytes());
            // The cast keeps the 16-bit pattern, so a count of -1 travels as 65535. Count has
            // already made sure that nothing is cut off.
            host.PushInteger(static_cast<std::uint16_t>(w));
            host.PushInteger(static_cast<std::uint16_t>(d));
            constexpr std::uint8_t kToStr = 24;
            reply = host.Request(kToStr, 0, 3, 0);
            const platform::SampleHost::Delivered& text = host.Result();
            // The reported length is capped by the size of the buffer, and the text then ends at
            // the first zero byte if there is one before that.
            const std::size_t length = std::min<std::size_t>(text.Copied, text.Bytes.size());
            const auto* bytes = reinterpret_cast<const char*>(text.Bytes.data());
            written.assign(bytes, std::find(bytes, bytes + length, '\0'));
        }
    }
    if (!started) throw std::runtime_error("the library did not start");
    // A nonzero BX in the reply marks a refused request; its value goes along into the
    // FunctionError.
    if (reply.BX != 0) RaiseFunctionError(what, Result<Real>::Refused(), "a count the library cannot use", reply.BX);
    return written;
}

}  // namespace

// Each row pairs the Python name, used in argument errors, with the upper-case name used in
// FunctionError texts. The round here is the library's and returns a Real, halves away from zero;
// Python's own round() on a Real goes through Real.__round__ and takes halves to even.
void AddFunctions(py::module_& m) {
    AddUnary<Sqrt>(m, "sqrt", "SQRT", "The square root; FunctionError for x < 0.");
    AddUnary<Exp>(m, "exp", "EXP", "e to the power x; FunctionError (with the largest real as value) above about 145.06.");
    AddUnary<Ln>(m, "ln", "LN", "The natural logarithm; FunctionError for x <= 0.");
    AddUnary<Log>(m, "log", "LOG", "The common (base 10) logarithm; FunctionError for x <= 0.");
    AddUnary<Sin>(m, "sin", "SIN", "The sine of x radians.");
    AddUnary<Arcsin>(m, "arcsin", "ARCSIN", "The inverse sine in radians; FunctionError outside [-1, 1].");
    AddUnary<Trunc>(m, "trunc", "TRUNC", "The integer part, toward zero, as a Real.");
    AddUnary<Round>(m, "round", "ROUND", "The nearest integer, halves away from zero, as a Real.");
    AddBinary<Max>(m, "max", "MAX", "The larger of two.");
    AddBinary<Min>(m, "min", "MIN", "The smaller of two.");
    // ToStr declares width and decimals as py::int_, so pybind11 itself refuses a float or a str
    // there with TypeError.
    m.def("tostr", &ToStr, py::arg("x"), py::arg("width"), py::arg("decimals"),
          "TOSTR: x with `decimals` digits after the point, rounded half away from zero, right-aligned in\n"
          "`width` digit positions (one more character for the sign, one for the point).\n"
          "A number that needs more positions gives asterisks, as the library gives them (\"***.**\").");
}

}  // namespace decreal::python
