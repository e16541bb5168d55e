#pragma once
// What an expression calls each row of the function table: the named rows by their own names,
// the others by names of the tool's own, and the rows behind the operators.

#include <array>
#include <span>
#include <string_view>

#include "host/function_table.hpp"

namespace decreal::tool {

struct RowName {
    std::string_view Name;  // upper case; the row's own name for the named rows
    std::string_view Does;  // what the row does, in a few words
};

// One per row of the function table, in its order.
std::span<const RowName, host::FunctionCount> RowNames();

// The row a call names, compared without regard to case; -1 for none.
int FindRow(std::string_view name);

// The rows behind the operators.
namespace row {
inline constexpr int TextToNumber = 11;  // reads the real literals
inline constexpr int Add = 13;
inline constexpr int Divide = 15;
inline constexpr int Remainder = 16;     // MOD
inline constexpr int Multiply = 17;
inline constexpr int Negate = 18;        // unary -
inline constexpr int Subtract = 20;
inline constexpr int ToWord = 21;        // its integer is unsigned
inline constexpr int ToInt = 22;
inline constexpr int FromInt = 23;
inline constexpr int Power = 30;         // ^
}  // namespace row

// The adapter's name as the function table gives it ("RealFunction").
std::string_view AdapterName(host::AdapterKind kind);

}  // namespace decreal::tool
