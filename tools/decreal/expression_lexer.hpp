#pragma once
// The tokens of an expression.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace decreal::tool {

enum class TokenKind : std::uint8_t {
    End,
    Number,  // digits with at most one point: 12, 1.5, .5, 5.
    Text,    // "..." with \" \\ and \xHH escapes; Value holds the bytes
    Name,    // a letter or _ then letters, digits and _ (MOD among them)
    Plus,
    Minus,
    Star,
    Slash,
    Percent,  // MOD
    Caret,
    Open,
    Close,
    Comma,
    Equals,  // name = expression
};

struct Token {
    TokenKind Kind = TokenKind::End;
    std::size_t Begin = 0;  // byte offsets in the source
    std::size_t End = 0;
    std::string Value;  // a Text token's bytes
};

// Where the source stops making sense: a byte offset and the reason.
struct LexError {
    std::size_t Offset = 0;
    std::string Message;
};

class Lexer {
public:
    explicit Lexer(std::string_view source) : source_(source) {}
    // The next token, skipping blanks and tabs; a # outside a text starts a comment, which ends
    // the source. False with `error` set at the first byte that starts no token, an unterminated
    // or malformed text, or a number run into a letter or point.
    bool Next(Token& token, LexError& error);

private:
    bool LexNumber(Token& token, LexError& error);
    bool LexText(Token& token, LexError& error);

    std::string_view source_;
    std::size_t pos_ = 0;
};

}  // namespace decreal::tool
