#pragma once
// What an expression calls each row of the function table: the named rows by their own names,
// the others by names of the tool's own, and the rows behind the operators.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "host/function_table.hpp"

namespace decreal::tool {

struct RowName {
    std::string_view Name;  // upper case; the row's own name for the named rows
    std::string_view Does;  // what the row does, in a few words
};

// One per row of the function table, in its order.
inline constexpr std::array<RowName, host::FunctionCount> RowNameTable{{
    {"ABS", "absolute value"},
    {"EXP", "e to the power x"},
    {"LOG", "common logarithm, base 10"},
    {"LN", "natural logarithm"},
    {"MAX", "the larger of a and b"},
    {"MIN", "the smaller of a and b"},
    {"RAND", "random number from 0 up to 1; a nonzero seed restarts"},
    {"SQRT", "square root"},
    {"TRUNC", "integer part, toward zero (code 16: an integer where it fits)"},
    {"SIN", "sine of x radians"},
    {"ARCSIN", "inverse sine, in radians"},
    {"TONUM", "the number at the start of a text"},
    {"TOSTR", "TOSTR(x, w, d): x with d decimals in w digit positions, leading zero"},
    {"ADD", "a + b"},
    {"CMP", "-1, 0 or 1 as a is below, equal to or above b"},
    {"DIV", "a / b"},
    {"REM", "a MOD b: remainder of a and b rounded to integers"},
    {"MUL", "a * b"},
    {"NEG", "-x"},
    {"COPY", "x unchanged"},
    {"SUB", "a - b"},
    {"TOWORD", "x toward zero as an unsigned 16-bit integer"},
    {"TOINT", "x toward zero as a signed 16-bit integer"},
    {"FROMINT", "a 16-bit integer, read signed, as a real"},
    {"FROMWORD", "a 16-bit integer, read unsigned, as a real"},
    {"TOTEXT", "TOTEXT(x, w, d): as TOSTR, without the leading zero"},
    {"ABS52", "absolute value, as ABS (the row code 52 reaches)"},
    {"CHR", "the one-character text of code x (low 8 bits; 0 gives a blank)"},
    {"ARGWORD", "the host's word for its argument (here: its size in bytes)"},
    {"ASC", "the code of a text's first character (0 for an empty text)"},
    {"POW", "x ^ n: x to the 16-bit integer power n"},
}};

constexpr std::span<const RowName, host::FunctionCount> RowNames() { return RowNameTable; }

// The row a call names, compared without regard to case; -1 for none.
int FindRow(std::string_view name);

// The row of one of the names above, found when the program is compiled: a name that is not in
// the table does not compile.
consteval int RowNamed(std::string_view name) {
    for (std::size_t k = 0; k < RowNameTable.size(); ++k) {
        if (RowNameTable[k].Name == name) return static_cast<int>(k);
    }
    throw "no row of that name";
}

// The rows behind the operators.
namespace row {
inline constexpr int TextToNumber = RowNamed("TONUM");  // reads the real literals
inline constexpr int Add = RowNamed("ADD");
inline constexpr int Divide = RowNamed("DIV");
inline constexpr int Remainder = RowNamed("REM");  // MOD
inline constexpr int Multiply = RowNamed("MUL");
inline constexpr int Negate = RowNamed("NEG");  // unary -
inline constexpr int Subtract = RowNamed("SUB");
inline constexpr int ToWord = RowNamed("TOWORD");  // its integer is unsigned
inline constexpr int ToInt = RowNamed("TOINT");
inline constexpr int FromInt = RowNamed("FROMINT");
inline constexpr int Power = RowNamed("POW");  // ^
}  // namespace row

// The adapter's name as the function table gives it ("RealFunction").
std::string_view AdapterName(host::AdapterKind kind);

}  // namespace decreal::tool
