/*
 * Runs one line of batch input against a session and appends one line of output or an error. The
 * line is first parted from its expected output, then cut into tokens; the first names an
 * operation, whose table entry says how many arguments follow and how each is read. The parsed
 * arguments go to the operation's function and its outcome is written as a status digit and a
 * result. Tokens are views into the caller's line, while text arguments are unescaped into buffers
 * of the session, so the line and the session must outlive the call that uses them. Parsers report
 * failure by returning false, with a reason that ends up in the output.
 */
#include "batch/batch.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

#include "batch/hex.hpp"
#include "convert/number_syntax.hpp"
#include "convert/text_to_number.hpp"

namespace decreal::batch {

namespace {

// Blanks by table: the scanner looks at every character of every line.
constexpr std::array<std::int8_t, 256> SpaceTable() {
    std::array<std::int8_t, 256> t{};
    for (int c = 0; c < 256; ++c) {
        t[static_cast<std::size_t>(c)] = c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
    }
    return t;
}
constexpr std::array<std::int8_t, 256> Spaces = SpaceTable();

// The cast keeps the index in 0 to 255: where char is signed, a byte from 0x80 up would otherwise
// index below the table.
constexpr bool IsSpace(char c) { return Spaces[static_cast<unsigned char>(c)] != 0; }

// Four bytes as eight upper-case hex digits, the first byte's high nibble in the top byte.
constexpr std::uint64_t HexDigits(std::uint32_t x) {
    // Each step halves the groups and moves them apart until every nibble has its own byte:
    // 0x1234ABCD becomes 0x000012340000ABCD, then 0x0012003400AB00CD, then 0x010203040A0B0C0D. No
    // byte exceeds 15 before the additions, so none carries into its neighbour.
    std::uint64_t n = x;
    n = (n & 0xFFFF0000) << 16 | (n & 0x0000FFFF);
    n = (n & 0x0000FF000000FF00) << 8 | (n & 0x000000FF000000FF);
    n = (n & 0x00F000F000F000F0) << 4 | (n & 0x000F000F000F000F);
    // '0' + v in every byte, and 7 more for the letters: v >= 10 exactly when v + 6 reaches 16.
    return n + 0x3030303030303030 + 7 * ((n + 0x0606060606060606) >> 4 & 0x0101010101010101);
}

// True when none of the eight characters at p can be white space (all of it is at most 0x20).
inline bool EightNonBlank(const char* p) {
    // The subtraction sets a byte's top bit if it was below 0x21, and `& ~w` drops bytes that had
    // that bit already. A borrow can mark a wrong neighbour, but only when a lower byte really was
    // below 0x21, so the answer for the whole word holds. A control character that is no blank
    // also gives false; the caller's loop over single bytes then decides. memcpy permits any
    // alignment of p.
    std::uint64_t w = 0;
    std::memcpy(&w, p, sizeof w);
    return ((w - 0x2121212121212121) & ~w & 0x8080808080808080) == 0;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Takes the next token: a run of non-blank characters, or a quoted text with its escapes.
// Returns false (with `error` set) on an unterminated quote.
bool NextToken(std::string_view& rest, std::string_view& token, const char*& error) {
    while (!rest.empty() && IsSpace(rest.front())) rest.remove_prefix(1);
    // An empty token with a true result marks the end of the line; a quoted empty text still has
    // its two quotes and so differs from it.
    if (rest.empty()) {
        token = {};
        return true;
    }
    std::size_t end = 0;
    if (rest.front() == '"') {
        // A backslash takes the next character with it, so \" does not close the text. The step of
        // 2 may pass the end of the line, which the test after the loop catches along with a
        // missing quote.
        end = 1;
        while (end < rest.size() && rest[end] != '"') end += rest[end] == '\\' ? 2 : 1;
        if (end >= rest.size()) {
            error = "unterminated text";
            return false;
        }
        ++end;
    } else {
        while (end + 8 <= rest.size() && EightNonBlank(rest.data() + end)) end += 8;
        while (end < rest.size() && !IsSpace(rest[end])) ++end;
    }
    token = rest.substr(0, end);
    rest.remove_prefix(end);
    return true;
}

// An optional sign, then digits with at most one point, at least one digit: the part of what
// the text conversion reads that a whole token may be.
// Any other number (E notation) goes to the session's reader of numbers, where it has one.
bool ParseDecimalReal(const Session& session, std::string_view token, DecReal& r, const char*& error) {
    if (!IsCompleteNumber(token)) {
        if (session.ReadNumber != nullptr) return session.ReadNumber(token, r.Bytes, error);
        error = "a real must be 16 hex digits (r: before them is allowed) or a decimal number such as -0.5";
        return false;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(token.data());
    Status status;
    // The form of the token is settled by now, so a failure here is reported as one of size.
    DecFromText(std::span<const std::uint8_t>(bytes, token.size()), r, status);
    if (status.Failed()) {
        error = "a decimal real must lie below 1E63";
        return false;
    }
    return true;
}

bool ParseInteger(std::string_view token, std::int32_t low, std::int32_t high, std::int32_t& value) {
    // from_chars accepts a minus sign but no plus sign, so the plus is removed beforehand.
    if (!token.empty() && token.front() == '+') token.remove_prefix(1);
    if (token.empty()) return false;
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), v);
    // The whole token must be consumed: "12x" stops at the x and is refused. Parsing into 64 bits
    // lets the range test see values outside 32 bits; `value` is written only on success.
    if (ec != std::errc() || end != token.data() + token.size()) return false;
    if (v < low || v > high) return false;
    value = static_cast<std::int32_t>(v);
    return true;
}

// Undoes the quoting into `text`, replacing what it held. After a failure `text` may hold the part
// decoded so far.
bool ParseQuoted(std::string_view token, std::vector<std::uint8_t>& text, const char*& error) {
    text.clear();
    if (token.size() < 2 || token.front() != '"' || token.back() != '"') {
        error = "a text must be written in double quotes";
        return false;
    }
    token = token.substr(1, token.size() - 2);
    for (std::size_t k = 0; k < token.size(); ++k) {
        if (token[k] != '\\') {
            text.push_back(static_cast<std::uint8_t>(token[k]));
            continue;
        }
        if (k + 1 >= token.size()) {
            error = "a text ends in a lone backslash";
            return false;
        }
        const char next = token[k + 1];
        if (next == '"' || next == '\\') {
            text.push_back(static_cast<std::uint8_t>(next));
            k += 1;
        } else if (next == 'x' && k + 3 < token.size() && HexValue(token[k + 2]) >= 0 && HexValue(token[k + 3]) >= 0) {
            // The two digits form one byte, as \x41 gives 4 * 16 + 1 = 65. The index moves on by 3
            // here and by 1 in the loop, past all four characters.
            text.push_back(static_cast<std::uint8_t>(HexValue(token[k + 2]) * 16 + HexValue(token[k + 3])));
            k += 3;
        } else {
            error = "unknown escape in text (use \\xHH, \\\" or \\\\)";
            return false;
        }
    }
    return true;
}

bool ParseArg(Session& session, ArgKind kind, std::string_view token, int index, Arg& arg, const char*& error) {
    arg.Kind = kind;
    switch (kind) {
        case ArgKind::Real:
            // Stored bytes are tried before decimal text, so a token of 16 decimal digits such as
            // 1234567890123456 is taken as bytes, not as a number.
            if (ParseHexBytes(token, arg.Real.Bytes)) return true;
            if (token.starts_with("r:")) {
                if (ParseHexBytes(token.substr(2), arg.Real.Bytes)) return true;
                error = "r: takes 16 hex digits, the stored bytes";
                return false;
            }
            return ParseDecimalReal(session, token, arg.Real, error);
        case ArgKind::Integer:
            if (ParseInteger(token, -32768, 32767, arg.Integer)) return true;
            error = "an integer must be decimal, -32768 to 32767";
            return false;
        case ArgKind::Word:
            // Signed and unsigned spellings of a 16-bit pattern are both accepted and kept as
            // written: -1 and 65535 arrive as different integers.
            if (ParseInteger(token, -32768, 65535, arg.Integer)) return true;
            error = "a 16-bit value must be decimal, -32768 to 65535";
            return false;
        case ArgKind::Text: {
            // Each argument position has its own buffer, so two texts on one line do not overwrite
            // each other. The argument is only a view of it, good until a later line parses a text
            // at the same position.
            auto& buffer = session.ArgTexts[static_cast<std::size_t>(index)];
            if (!ParseQuoted(token, buffer, error)) return false;
            arg.Text = buffer;
            return true;
        }
    }
    return false;
}

void AppendOutcome(std::string& out, const Outcome& outcome) {
    // Every failure status is reduced to the single digit 1; which one it was does not reach the
    // output.
    out += LibraryStatus(outcome.Status) == 0 ? '0' : '1';
    out += ' ';
    switch (outcome.Kind) {
        case ResultKind::Real: AppendHex(out, outcome.Real.Bytes); break;
        case ResultKind::Integer: {
            // An int32 needs at most 11 characters with its sign, so the conversion cannot run out
            // of room.
            char digits[16];
            const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, outcome.Integer);
            out.append(digits, end);
            break;
        }
        case ResultKind::Text: AppendQuoted(out, outcome.Text); break;
        case ResultKind::Untouched: out += '-'; break;
    }
}

// `length: N`, whose `length:` the caller has seen.
LineKind SetLength(Session& session, std::string_view value, bool hasExpectation, std::string& out) {
    std::int32_t length = 0;
    if (hasExpectation) {
        out += "error: a directive has no expected output";
    } else if (!ParseInteger(Trim(value), MinLength, MaxLength, length)) {
        out += "error: length: takes a whole number from 2 to 8";
    } else {
        // The new length stays in force for the lines that follow; a refused directive leaves the
        // old one.
        session.Length = length;
        return LineKind::Skipped;
    }
    return LineKind::Malformed;
}

}  // namespace

void AppendHex(std::string& out, std::span<const std::uint8_t> bytes) {
    constexpr char digits[] = "0123456789ABCDEF";
    const std::size_t start = out.size();
    // Space for two digits per byte is made once, then filled in place behind what `out` already
    // held.
    out.resize(start + 2 * bytes.size());
    char* p = out.data() + start;
    std::size_t k = 0;
    for (; k + 4 <= bytes.size(); k += 4, p += 8) {
        const std::uint64_t text =
            HexDigits(static_cast<std::uint32_t>(bytes[k] << 24 | bytes[k + 1] << 16 | bytes[k + 2] << 8 | bytes[k + 3]));
        // The first digit sits in the top byte of the word, so shifts from 56 down to 0 write the
        // text in order whatever the machine's byte order.
        for (int c = 0; c < 8; ++c) p[c] = static_cast<char>(text >> (56 - 8 * c));
    }
    // Up to three bytes are left when the count is not a multiple of four.
    for (; k < bytes.size(); ++k) {
        *p++ = digits[bytes[k] >> 4];
        *p++ = digits[bytes[k] & 0x0F];
    }
}

// The counterpart of ParseQuoted, which reads this form back to the same bytes. Anything outside
// printable ASCII becomes \xHH, a newline \x0A for instance, so the result stays on one line.
void AppendQuoted(std::string& out, std::span<const std::uint8_t> text) {
    constexpr char digits[] = "0123456789ABCDEF";
    out += '"';
    for (const std::uint8_t c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 0x0F];
        }
    }
    out += '"';
}

bool SplitExpectation(std::string_view line, std::string_view& input, std::string_view& expected) {
    const std::size_t arrow = line.find("->");
    // The outputs are untouched here, so the caller has to set the input itself.
    if (arrow == std::string_view::npos) return false;
    input = Trim(line.substr(0, arrow));
    expected = line.substr(arrow + 2);
    // A comment may follow the expectation; a # inside a quoted text is part of the text.
    bool quoted = false;
    for (std::size_t k = 0; k < expected.size(); ++k) {
        // Skipping the escaped character keeps \" from ending the quoted state: `0 "a\"#b" # note`
        // is cut at the second #, leaving `0 "a\"#b"`.
        if (quoted && expected[k] == '\\') {
            ++k;
        } else if (expected[k] == '"') {
            quoted = !quoted;
        } else if (!quoted && expected[k] == '#') {
            expected = expected.substr(0, k);
            break;
        }
    }
    expected = Trim(expected);
    return true;
}

const Operation* FindOperation(std::string_view name) {
    for (const auto group : {ArithmeticOperations, TextOperations, FunctionOperations}) {
        const auto ops = group();
        const auto it = std::find_if(ops.begin(), ops.end(), [&](const Operation& op) { return op.Name == name; });
        // The address is that of the table's element, not of the local span, so it stays good as
        // long as the table does. Names are matched exactly.
        if (it != ops.end()) return &*it;
    }
    return nullptr;
}

LineKind RunLine(Session& session, std::string_view line, std::string& out) {
    std::string_view input = line;
    std::string_view expected;
    const bool hasExpectation = SplitExpectation(line, input, expected);
    if (!hasExpectation) input = Trim(line);
    // Tested after the split, so a comment line that happens to contain an arrow is skipped too.
    if (!input.empty() && input.front() == '#') return LineKind::Skipped;

    const char* error = nullptr;
    auto fail = [&](const char* reason) {
        out += "error: ";
        out += reason;
        return LineKind::Malformed;
    };
    if (input.empty()) {
        // A blank line is ignored, but one with only an expectation is an error, since nothing
        // could produce that output.
        if (!hasExpectation) return LineKind::Skipped;
        out += "error: no operation before '->'";
        return LineKind::Malformed;
    }
    if (input.starts_with("length:")) return SetLength(session, input.substr(7), hasExpectation, out);
    std::string_view rest = input;
    std::string_view name;
    // The result is not tested: on an unterminated quote `name` stays empty and the line ends as
    // an unknown operation.
    NextToken(rest, name, error);
    const bool withTrue = name == "true";
    if (withTrue) {
        if (session.True == nullptr) return fail("true values are not part of this run");
        NextToken(rest, name, error);
    }
    const Operation* op = FindOperation(name);
    if (op == nullptr) return fail("unknown operation");

    std::array<Arg, MaxArgs> args{};
    int count = 0;
    for (;;) {
        std::string_view token;
        if (!NextToken(rest, token, error)) return fail(error);
        if (token.empty()) break;
        // Comes before the parse because `count` indexes both the operation's argument kinds and
        // `args`.
        if (count >= op->Arity) return fail("too many arguments");
        if (!ParseArg(session, op->Args[static_cast<std::size_t>(count)], token, count, args[static_cast<std::size_t>(count)],
                      error))
            return fail(error);
        ++count;
    }
    if (count < op->Arity) return fail("too few arguments");
    const std::span<const Arg> given(args.data(), static_cast<std::size_t>(count));
    // `out` may already hold earlier output, so its length is noted before the case is written.
    const std::size_t start = out.size();
    AppendOutcome(out, op->Run(session, given));
    if (withTrue && !session.True(session, *op, given, out, error)) {
        // Takes back the outcome just written, leaving only the error for this case. The operation
        // has run by then, and changes it made to the session remain.
        out.resize(start);
        return fail(error);
    }
    return LineKind::Ran;
}

}  // namespace decreal::batch
