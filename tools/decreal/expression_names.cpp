/*
 * Turns a function name into its row number and an adapter kind into its name; the row number is
 * the position in RowNameTable, so that order must match the function table.
 */
#include "tools/decreal/expression_names.hpp"

#include <algorithm>

namespace decreal::tool {

namespace {

// Changes ASCII letters only, whatever the locale.
constexpr char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

int FindRow(std::string_view name) {
    const auto it = std::find_if(RowNameTable.begin(), RowNameTable.end(), [name](const RowName& r) {
        // Only the sought name is raised, so table names must be upper case. Lengths must match
        // too: LO does not find LOG.
        return std::equal(r.Name.begin(), r.Name.end(), name.begin(), name.end(), [](char a, char b) { return a == Upper(b); });
    });
    return it == RowNameTable.end() ? -1 : static_cast<int>(it - RowNameTable.begin());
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
    // Reached only by a value outside the enumerators.
    return "";
}

}  // namespace decreal::tool
