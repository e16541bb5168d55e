/*
 * Recursive descent turns one calculator line into a postfix node list, with one token of
 * lookahead in token_. Run loads the first token, takes an optional name and '=', then descends
 * from Expression through Term, Unary and Power to Primary; operators and calls append their node
 * after their operands. On success a method leaves token_ on the first token it did not consume.
 * On failure the error is already recorded, so callers only pass the false upward, and the
 * returned tree stays empty.
 */
#include <algorithm>
#include <string>

#include "host/function_table.hpp"
#include "tools/decreal/command_line.hpp"
#include "tools/decreal/expression_lexer.hpp"
#include "tools/decreal/expression_names.hpp"
#include "tools/decreal/expression_syntax.hpp"

namespace decreal::tool {

namespace {

// A half-open range of source bytes, End being one past the last.
struct Span {
    std::size_t Begin = 0;
    std::size_t End = 0;
};

// Folds only `a`, and only ASCII letters, so `upper` must already be in upper case. The
// four-iterator std::equal also compares lengths: "MO" does not match "MOD".
constexpr bool SameLetters(std::string_view a, std::string_view upper) {
    return std::equal(a.begin(), a.end(), upper.begin(), upper.end(),
                      [](char x, char u) { return (x >= 'a' && x <= 'z' ? static_cast<char>(x - 'a' + 'A') : x) == u; });
}

// An Integer node when `text` (an optional '-' and digits) fits 16 signed bits, else a Real node.
void Classify(Node& node) {
    const bool negative = !node.Text.empty() && node.Text.front() == '-';
    const std::string_view digits = std::string_view(node.Text).substr(negative ? 1 : 0);
    long value = 0;
    const bool plain = std::all_of(digits.begin(), digits.end(), [&value](char c) {
        if (c < '0' || c > '9') return false;
        // The cap keeps any number of digits from overflowing. Once reached it holds, as 100000 *
        // 10 is capped again, and it lies outside the 16-bit range, so a long number becomes a
        // Real.
        value = std::min(value * 10 + (c - '0'), 100000L);
        return true;
    });
    if (negative) value = -value;
    if (plain && value >= -32768 && value <= 32767) {
        node.Kind = NodeKind::Integer;
        // Negative values are kept in two's complement: -5 is stored as 65531.
        node.Integer = static_cast<std::uint16_t>(value);
    } else {
        node.Kind = NodeKind::Real;
        node.Integer = 0;
    }
}

class Parser {
public:
    explicit Parser(std::string_view source) : source_(source), lexer_(source) {}

    ParseResult Run() {
        ParseResult result;
        Span whole;
        if (Advance()) {
            if (token_.Kind == TokenKind::End) {
                // End as the very first token means the line holds nothing to evaluate.
                Fail(0, "an empty expression");
            } else if (Assignment(result.Assigns) && Expression(whole) && token_.Kind != TokenKind::End) {
                Fail(token_.Begin, token_.Kind == TokenKind::Close ? "a ')' without its '('"
                                   : token_.Kind == TokenKind::Equals
                                       ? "'=' stands only after a name at the start: name = expression"
                                       : "expected an operator or the end of the expression");
            }
        }
        if (error_) {
            // Fail records only the byte offset and a provisional column of 1; the real column is
            // counted once, here.
            error_->Column = ColumnOf(source_, error_->Offset);
            result.Error = std::move(error_);
        } else {
            result.Tree.Nodes = std::move(nodes_);
        }
        return result;
    }

private:
    bool Advance() {
        LexError e;
        if (lexer_.Next(token_, e)) return true;
        return Fail(e.Offset, e.Message);
    }
    bool Fail(std::size_t offset, std::string message) {
        // The first error wins, so a later failure cannot replace the one nearest the cause. The
        // constant false lets callers write `return Fail(...)`.
        if (!error_) error_ = SyntaxError{offset, 1, std::move(message)};
        return false;
    }
    // Bounds the recursion, and with it the native stack. The caller lowers depth_ again only on
    // success, since a failure ends the whole parse.
    bool Enter(std::size_t offset) {
        if (++depth_ <= MaxNesting) return true;
        return Fail(offset, "nested more than " + std::to_string(MaxNesting) + " deep");
    }
    void Emit(int row, Span span) {
        Node node;
        node.Kind = NodeKind::Row;
        node.Row = row;
        node.Begin = span.Begin;
        node.End = span.End;
        nodes_.push_back(std::move(node));
    }
    bool IsMod() const { return token_.Kind == TokenKind::Name && SameLetters(Lexeme(), "MOD"); }
    std::string_view Lexeme() const { return source_.substr(token_.Begin, token_.End - token_.Begin); }

    // `name =` at the start of the line: the name goes to `name`, and the expression follows.
    bool Assignment(std::string& name) {
        if (token_.Kind != TokenKind::Name) return true;
        // Telling "x = 1" from "x + 1" takes a second token, so a copy of the lexer looks ahead
        // and lexer_ stays put. A lexing error met there is left for lexer_ to reach.
        Lexer probe = lexer_;
        Token next;
        LexError e;
        if (!probe.Next(next, e) || next.Kind != TokenKind::Equals) return true;
        // Set before the checks below, so ParseResult::Assigns can hold a refused name; look at
        // the error first.
        name = UpperCase(Lexeme());
        const std::string shown = Quoted(Lexeme());
        if (name.size() > MaxNameLength) return Fail(token_.Begin, "a kept value's name has at most 64 characters");
        if (FindRow(name) >= 0) return Fail(token_.Begin, shown + " is a function: a kept value cannot take its name");
        if (name == "ANS") return Fail(token_.Begin, "ans holds the last result: give the value another name");
        if (name == "MOD") return Fail(token_.Begin, "MOD is an operator: give the value another name");
        if (name == "HELP" || name == "QUIT" || name == "EXIT") {
            return Fail(token_.Begin, shown + " is a command of the calculator: give the value another name");
        }
        // The copy already stands behind the '=', so adopting it skips the sign, and Advance loads
        // the expression's first token.
        lexer_ = probe;
        return Advance();
    }

    bool Expression(Span& span) {
        if (!Term(span)) return false;
        // The loop groups to the left: 7-2-1 gives the nodes 7, 2, Subtract, 1, Subtract. The span
        // keeps its Begin and grows to the right with each operand.
        while (token_.Kind == TokenKind::Plus || token_.Kind == TokenKind::Minus) {
            const int row = token_.Kind == TokenKind::Plus ? row::Add : row::Subtract;
            Span right;
            if (!Advance() || !Term(right)) return false;
            span.End = right.End;
            Emit(row, span);
        }
        return true;
    }

    bool Term(Span& span) {
        if (!Unary(span)) return false;
        while (token_.Kind == TokenKind::Star || token_.Kind == TokenKind::Slash || token_.Kind == TokenKind::Percent ||
               IsMod()) {
            // Both '%' and the word MOD end in the last case.
            const int row = token_.Kind == TokenKind::Star    ? row::Multiply
                            : token_.Kind == TokenKind::Slash ? row::Divide
                                                              : row::Remainder;
            Span right;
            // Reading the right operand with Unary rather than Power is what admits a sign after
            // an operator, as in 2*-3.
            if (!Advance() || !Unary(right)) return false;
            span.End = right.End;
            Emit(row, span);
        }
        return true;
    }

    bool Unary(Span& span) {
        if (token_.Kind != TokenKind::Plus && token_.Kind != TokenKind::Minus) return Power(span);
        const bool minus = token_.Kind == TokenKind::Minus;
        const std::size_t begin = token_.Begin;
        if (!Enter(begin) || !Advance()) return false;
        // Taken before the operand is parsed, because token_ has moved on afterwards. With the
        // node count it tells a bare literal from a larger operand.
        const bool number = token_.Kind == TokenKind::Number;
        const std::size_t before = nodes_.size();
        if (!Unary(span)) return false;
        --depth_;
        span.Begin = begin;
        // A unary plus leaves no node; it only widens the span.
        if (!minus) return true;
        Node& last = nodes_.back();
        // The sign joins the literal only if the operand is that literal alone. For -5 one node
        // was added and becomes -5; for -2^2 three were added (2, 2, Power), so Negate follows the
        // power. In -(5) the operand starts with '(', and Negate is emitted too.
        if (number && nodes_.size() == before + 1 && last.Kind != NodeKind::Row) {
            last.Text = last.Text.front() == '-' ? last.Text.substr(1) : "-" + last.Text;
            last.Begin = begin;
            // The sign can change the kind: 32768 alone is a Real, but -32768 fits and becomes an
            // Integer.
            Classify(last);
        } else {
            Emit(row::Negate, span);
        }
        return true;
    }

    bool Power(Span& span) {
        if (!Primary(span)) return false;
        if (token_.Kind != TokenKind::Caret) return true;
        Span right;
        // Unary leads back to Power, so the right-hand power is finished first: 2^3^2 gives 2, 3,
        // 2, Power, Power. It also accepts 2^-3. Each '^' in a chain counts as a nesting level
        // because it recurses.
        if (!Enter(token_.Begin) || !Advance() || !Unary(right)) return false;
        --depth_;
        span.End = right.End;
        Emit(row::Power, span);
        return true;
    }

    bool Primary(Span& span) {
        span = {token_.Begin, token_.End};
        switch (token_.Kind) {
            case TokenKind::Number:
            case TokenKind::Text: {
                Node node;
                node.Kind = NodeKind::Text;
                node.Text = token_.Kind == TokenKind::Text ? std::move(token_.Value) : std::string(Lexeme());
                node.Begin = span.Begin;
                node.End = span.End;
                if (token_.Kind == TokenKind::Number) Classify(node);
                nodes_.push_back(std::move(node));
                return Advance();
            }
            case TokenKind::Open: {
                const std::size_t open = token_.Begin;
                Span inner;
                if (!Enter(open) || !Advance() || !Expression(inner)) return false;
                --depth_;
                if (token_.Kind != TokenKind::Close) return ExpectedClose(open);
                // Parentheses make no node; they only widen the span handed to the caller. In
                // (1+2)*3 the Add node covers bytes 1 to 4, the Multiply node bytes 0 to 7.
                span.End = token_.End;
                return Advance();
            }
            case TokenKind::Name: return Call(span);
            case TokenKind::End: return Fail(token_.Begin, "the expression ends where an operand should be");
            default:
                // Term has consumed the first '*' and now finds the second where an operand should
                // be. For 2**3 the error points at the first star, offset 1.
                if (token_.Kind == TokenKind::Star && token_.Begin > 0 && source_[token_.Begin - 1] == '*') {
                    return Fail(token_.Begin - 1, "there is no '**': the power is written x ^ n");
                }
                return Fail(token_.Begin, "expected a number, a text, a name or '(' before '" + std::string(Lexeme()) + "'");
        }
    }

    bool Call(Span& span) {
        // Copied, because Lexeme follows token_ and the name is still needed after Advance.
        const std::string name(Lexeme());
        if (IsMod()) return Fail(span.Begin, "MOD stands between two operands: a MOD b");
        const int row = FindRow(name);
        if (row < 0) {
            if (!Advance()) return false;
            // Any name that is no function passes as a Name node, whether or not a value is kept
            // under it; only a '(' behind it makes it an error here.
            if (token_.Kind == TokenKind::Open)
                return Fail(span.Begin, "no function named " + Quoted(name) + " (see 'decreal functions')");
            Node node;
            node.Kind = NodeKind::Name;
            node.Text = UpperCase(name);
            node.Begin = span.Begin;
            node.End = span.End;
            nodes_.push_back(std::move(node));
            return true;
        }
        if (!Advance()) return false;
        if (token_.Kind != TokenKind::Open)
            return Fail(span.Begin, name + " takes its arguments in parentheses: " + name + "(...)");
        const std::size_t open = token_.Begin;
        if (!Enter(open) || !Advance()) return false;
        int count = 0;
        // At least one argument is required: with "()" Expression meets the ')' and fails.
        for (;;) {
            Span argument;
            if (!Expression(argument)) return false;
            ++count;
            if (token_.Kind != TokenKind::Comma) break;
            if (!Advance()) return false;
        }
        --depth_;
        if (token_.Kind != TokenKind::Close) return ExpectedClose(open);
        const int arity = host::FunctionTable()[static_cast<std::size_t>(row)].Arity;
        // Checked after the ')' so that a missing parenthesis is reported before a wrong count.
        // The evaluator of the postfix list depends on exactly `arity` operands standing before
        // the row.
        if (count != arity) {
            return Fail(span.Begin, name + " takes " + std::to_string(arity) + (arity == 1 ? " argument" : " arguments") +
                                        ", not " + std::to_string(count));
        }
        span.End = token_.End;
        Emit(row, span);
        return Advance();
    }

    bool ExpectedClose(std::size_t open) {
        return Fail(token_.Begin, "expected ')' to close the '(' at column " + std::to_string(ColumnOf(source_, open)));
    }

    std::string_view source_;
    Lexer lexer_;
    Token token_;
    // Finished subtrees in postfix order; right after an operand is parsed, back() is its root.
    std::vector<Node> nodes_;
    std::optional<SyntaxError> error_;
    int depth_ = 0;
};

}  // namespace

// The result outlives the parser: its nodes own their text and refer to the source by offsets
// only.
ParseResult ParseExpression(std::string_view source) { return Parser(source).Run(); }

std::string UpperCase(std::string_view name) {
    std::string upper(name);
    // Bytes outside a to z, UTF-8 sequences included, pass unchanged, whatever the locale.
    for (char& c : upper) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    return upper;
}

std::size_t ColumnOf(std::string_view source, std::size_t offset) {
    const std::string_view before = source.substr(0, std::min(offset, source.size()));
    // UTF-8 continuation bytes (10xxxxxx) are not counted: in "é+" the plus is at byte offset 2
    // but in column 2.
    return 1 + static_cast<std::size_t>(std::count_if(before.begin(), before.end(),
                                                      [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace decreal::tool
