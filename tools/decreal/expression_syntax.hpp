#pragma once
// The syntax of a calculator line, and its parser. Parsing evaluates nothing.
//
//   line       := [ name "=" ] expression            (the value kept under the name)
//   expression := term { ("+" | "-") term }
//   term       := unary { ("*" | "/" | "MOD" | "%") unary }
//   unary      := ("-" | "+") unary | power
//   power      := primary [ "^" unary ]              (right to left: 2^3^2 is 2^9)
//   primary    := number | text | "(" expression ")" | name "(" expression { "," expression } ")"
//               | name                               (a kept value, or ANS, the last result)
//
// A minus directly before a number is part of the number (-5 is the integer -5, -2^2 is -4).
// A # outside a text starts a comment. Names are read without regard to case; a kept value
// cannot take the name of a function, of MOD or ANS, or of the calculator's commands.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace decreal::tool {

enum class NodeKind : std::uint8_t {
    Integer,  // a number without a point in -32768..32767: the host's integer
    Real,     // any other number: its text, read by the library's TONUM
    Text,     // a text literal
    Row,      // an operator or a call: a row of the function table applied to the nodes before it
    Name,     // a kept value: Text holds its name in upper case
};

struct Node {
    NodeKind Kind = NodeKind::Integer;
    std::uint16_t Integer = 0;  // the integer's 16 bits
    std::string Text;           // the real's digits (with its sign) or the text's bytes
    int Row = -1;               // the row's index; its arity says how many operands it takes
    std::size_t Begin = 0;      // the source bytes the node stands for, operands included
    std::size_t End = 0;
};

// The nodes in postfix order: each Row node's operands are the subtrees just before it, the
// first operand deepest. The last node is the root.
struct SyntaxTree {
    std::vector<Node> Nodes;
};

struct SyntaxError {
    std::size_t Offset = 0;  // byte offset in the source
    std::size_t Column = 1;  // 1-based, counting characters (UTF-8 sequences as one)
    std::string Message;
};

struct ParseResult {
    SyntaxTree Tree;
    std::string Assigns;  // for `name = expression`: the name in upper case; empty otherwise
    std::optional<SyntaxError> Error;
    bool ok() const { return !Error.has_value(); }
};

// A kept value's name is at most this long.
inline constexpr std::size_t MaxNameLength = 64;

// Nesting (parentheses, calls, signs, powers) deeper than this is refused.
inline constexpr int MaxNesting = 200;

// Parses a whole line: a tree, or the first error. Safe on any bytes and any length.
ParseResult ParseExpression(std::string_view source);

// The name in upper case, as kept values and functions are found.
std::string UpperCase(std::string_view name);

// The 1-based column of byte `offset` of `source`.
std::size_t ColumnOf(std::string_view source, std::size_t offset);

}  // namespace decreal::tool
