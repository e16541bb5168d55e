/*
 * Splits an expression's source into tokens, one for each call of Next. Next skips blanks, looks
 * at one character and either finishes the token itself or hands over to the number or text
 * reader; all three move the shared position forward. A token records the byte range it came from,
 * and the end of the source is a token of its own. Failures carry a byte offset and a message, and
 * some advise how to write the input instead.
 */
#include "tools/decreal/expression_lexer.hpp"

#include <algorithm>
#include <string>

#include "batch/hex.hpp"

namespace decreal::tool {

namespace {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

// For a number with an exponent (`text` from its first digit, the E at `e`): TONUM reads none,
// and the same value written without one.
std::string ExponentAdvice(std::string_view text, std::size_t e) {
    const std::string_view digits = text.substr(0, e);
    std::size_t k = e + 1;
    const bool negative = k < text.size() && text[k] == '-';
    if (k < text.size() && (text[k] == '-' || text[k] == '+')) ++k;
    const std::size_t first = k;
    while (k < text.size() && IsDigit(text[k])) ++k;
    const std::string_view power = text.substr(first, k - first);
    // The exact rewriting is offered only for an exponent of one to four digits that does not run
    // into a letter; others get the fixed example.
    const bool whole = !power.empty() && power.size() <= 4 && (k == text.size() || !IsLetter(text[k]));
    if (!whole) return "TONUM reads numbers without an exponent: write 1.5E-05 as 1.5 * 10 ^ -5";
    // Drops leading zeros but keeps the last digit, so 00 becomes 0. The power is not empty here,
    // so size() - 1 cannot wrap.
    const std::size_t nonzero = std::min(power.find_first_not_of('0'), power.size() - 1);
    return "TONUM reads numbers without an exponent: write " + std::string(text.substr(0, k)) + " as " + std::string(digits) +
           " * 10 ^ " + (negative ? "-" : "") + std::string(power.substr(nonzero));
}

}  // namespace

bool Lexer::Next(Token& token, LexError& error) {
    while (pos_ < source_.size() && (source_[pos_] == ' ' || source_[pos_] == '\t' || source_[pos_] == '\r')) ++pos_;
    // Clears what the caller's token held before; LexText appends to Value and relies on it being
    // empty.
    token = Token{};
    token.Begin = pos_;
    token.End = pos_;
    // The default kind is End and the position stays put, so further calls at the end give End
    // again.
    if (pos_ == source_.size()) return true;
    const char c = source_[pos_];
    if (c == '#') {
        pos_ = source_.size();
        return true;
    }
    // A sign is never part of a number: -5 gives a Minus and then a Number.
    if (IsDigit(c) || c == '.') return LexNumber(token, error);
    if (c == '"') return LexText(token, error);
    if (IsLetter(c)) {
        while (pos_ < source_.size() && (IsLetter(source_[pos_]) || IsDigit(source_[pos_]))) ++pos_;
        token.Kind = TokenKind::Name;
        token.End = pos_;
        return true;
    }
    switch (c) {
        case '+': token.Kind = TokenKind::Plus; break;
        case '-': token.Kind = TokenKind::Minus; break;
        case '*': token.Kind = TokenKind::Star; break;
        case '/': token.Kind = TokenKind::Slash; break;
        case '%': token.Kind = TokenKind::Percent; break;
        case '=': token.Kind = TokenKind::Equals; break;
        case '^': token.Kind = TokenKind::Caret; break;
        case '(': token.Kind = TokenKind::Open; break;
        case ')': token.Kind = TokenKind::Close; break;
        case ',': token.Kind = TokenKind::Comma; break;
        default:
            // Printable ASCII is shown as itself, any other byte by its value. The cast keeps
            // bytes from 0x80 up from counting as negative.
            error = {pos_, static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F
                               ? std::string("unexpected '") + c + "'"
                               : "unexpected byte " + std::to_string(static_cast<unsigned char>(c))};
            return false;
    }
    token.End = ++pos_;
    return true;
}

bool Lexer::LexNumber(Token& token, LexError& error) {
    bool point = false;
    bool digit = false;
    while (pos_ < source_.size() && (IsDigit(source_[pos_]) || source_[pos_] == '.')) {
        if (source_[pos_] == '.') {
            // In 1.2.3 the error points at the second point, offset 3 in the source if the number
            // starts it.
            if (point) {
                error = {pos_, "a number has at most one point"};
                return false;
            }
            point = true;
        } else {
            digit = true;
        }
        ++pos_;
    }
    // Digits on either side of the point will do, so 5. and .5 pass and a lone point does not.
    if (!digit) {
        error = {token.Begin, "a point without digits"};
        return false;
    }
    // Refuses 2x here instead of giving a number and then a name. The advice gets the source from
    // the number's start, so the E's offset is made relative to it.
    if (pos_ < source_.size() && IsLetter(source_[pos_])) {
        error = {pos_, source_[pos_] == 'E' || source_[pos_] == 'e'
                           ? ExponentAdvice(source_.substr(token.Begin), pos_ - token.Begin)
                           : "a number runs into a letter"};
        return false;
    }
    token.Kind = TokenKind::Number;
    token.End = pos_;
    return true;
}

// Called with the position on the opening quote. Value collects the decoded bytes, while Begin and
// End cover the source with both quotes.
bool Lexer::LexText(Token& token, LexError& error) {
    ++pos_;
    for (;;) {
        if (pos_ >= source_.size()) {
            // The error points at the opening quote, since the place where the closing one belongs
            // is unknown.
            error = {token.Begin, "a text without its closing \""};
            return false;
        }
        const char c = source_[pos_];
        if (c == '"') break;
        if (c == '\0') {
            error = {pos_, "a text cannot hold a zero byte: it ends the host's text"};
            return false;
        }
        if (c != '\\') {
            token.Value += c;
            ++pos_;
            continue;
        }
        // Errors in an escape point at its backslash.
        const std::size_t escape = pos_;
        if (pos_ + 1 < source_.size() && (source_[pos_ + 1] == '"' || source_[pos_ + 1] == '\\')) {
            token.Value += source_[pos_ + 1];
            pos_ += 2;
            continue;
        }
        // A hex escape needs four bytes: \x41 gives 4 * 16 + 1 = 65, the letter A. A short escape,
        // a missing x or a bad digit all leave low at -1 or below.
        const int high = pos_ + 3 < source_.size() && source_[pos_ + 1] == 'x' ? batch::HexValue(source_[pos_ + 2]) : -1;
        const int low = high >= 0 ? batch::HexValue(source_[pos_ + 3]) : -1;
        if (low < 0) {
            error = {escape, "a text knows only the escapes \\\", \\\\ and \\xHH"};
            return false;
        }
        // The escaped form of a zero byte is refused like the raw one above.
        if (high == 0 && low == 0) {
            error = {escape, "a text cannot hold a zero byte: it ends the host's text"};
            return false;
        }
        token.Value += static_cast<char>(high * 16 + low);
        pos_ += 4;
    }
    token.Kind = TokenKind::Text;
    token.End = ++pos_;
    return true;
}

}  // namespace decreal::tool
