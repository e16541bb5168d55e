#include "tools/decreal/expression_names.hpp"

#include <algorithm>

namespace decreal::tool {

namespace {

constexpr std::array<RowName, host::FunctionCount> kNames{{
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

constexpr char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::span<const RowName, host::FunctionCount> RowNames() { return kNames; }

int FindRow(std::string_view name) {
    const auto it = std::find_if(kNames.begin(), kNames.end(), [name](const RowName& r) {
        return std::equal(r.Name.begin(), r.Name.end(), name.begin(), name.end(),
                          [](char a, char b) { return a == Upper(b); });
    });
    return it == kNames.end() ? -1 : static_cast<int>(it - kNames.begin());
}

std::string_view AdapterName(host::AdapterKind kind) {
    using enum host::AdapterKind;
    switch (kind) {
        case RealFunction: return "RealFunction";
        case RealCompare: return "RealCompare";
        case TextToReal: return "TextToReal";
        case RealToText: return "RealToText";
        case RealToInteger: return "RealToInteger";
        case IntegerToReal: return "IntegerToReal";
        case RealToCharacter: return "RealToCharacter";
        case ArgumentWordToReal: return "ArgumentWordToReal";
        case CharacterToReal: return "CharacterToReal";
        case RealWithInteger: return "RealWithInteger";
    }
    return "";
}

}  // namespace decreal::tool
