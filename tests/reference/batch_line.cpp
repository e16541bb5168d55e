/*
 * Runs one line of a batch script through the reference arithmetic and returns the output as text.
 * RunReferenceLine strips any expectation and surrounding blanks, handles settings itself, splits
 * the rest into tokens and passes them to Run, which finds the operation by name. Two things in
 * the session outlast a line: the working length set by a length: line and the state of the random
 * generator. Lines must therefore be run in script order to give the same results.
 */
#include "tests/reference/batch_line.hpp"

#include <array>
#include <charconv>
#include <functional>
#include <utility>
#include <vector>

#include "batch/batch.hpp"
#include "tests/reference/comparison.hpp"
#include "tests/reference/reference.hpp"

namespace decreal::reference {

namespace {

constexpr int kTextBuffer = 256;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Gives -1 for anything that is not a hex digit; callers check for it before they combine two
// digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Splits the arguments: runs of non-blanks, or quoted texts with \xHH, \" and \\ resolved.
bool Tokens(std::string_view rest, std::vector<std::string>& out) {
    std::size_t k = 0;
    while (k < rest.size()) {
        if (IsBlank(rest[k])) {
            ++k;
            continue;
        }
        std::string token;
        if (rest[k] != '"') {
            while (k < rest.size() && !IsBlank(rest[k])) token += rest[k++];
            out.push_back(token);
            continue;
        }
        // The opening quote stays in the token as a mark and the closing one is dropped. Run can
        // thus tell the text "12" from the number 12, and ParseReal refuses quoted tokens because
        // a quote is no digit.
        token += '"';
        ++k;
        while (k < rest.size() && rest[k] != '"') {
            if (rest[k] == '\\' && k + 1 < rest.size() && (rest[k + 1] == '"' || rest[k + 1] == '\\')) {
                token += rest[k + 1];
                k += 2;
            } else if (rest[k] == '\\' && k + 3 < rest.size() && rest[k + 1] == 'x' && HexDigit(rest[k + 2]) >= 0 &&
                       HexDigit(rest[k + 3]) >= 0) {
                // For example, \x41 gives 4 * 16 + 1 = 65, the letter A.
                token += static_cast<char>(HexDigit(rest[k + 2]) * 16 + HexDigit(rest[k + 3]));
                k += 4;
            } else if (rest[k] == '\\') {
                // A backslash that starts none of the known escapes makes the whole line
                // unreadable instead of being kept as a character.
                return false;
            } else {
                token += rest[k++];
            }
        }
        // The text ended before its closing quote.
        if (k >= rest.size()) return false;
        ++k;
        out.push_back(token);
    }
    return true;
}

bool ParseReal(const std::string& token, Dec& x) {
    // Sixteen hex digits are the eight stored bytes, and this form wins: 1234567890123456 is taken
    // as bytes, not as a decimal number. Sixteen characters that are not all hex, such as
    // 0.12345678901234, go on to the decimal reading.
    if (token.size() == 16) {
        bool hex = true;
        for (int k = 0; k < 8 && hex; ++k) {
            const int hi = HexDigit(token[static_cast<std::size_t>(2 * k)]);
            const int lo = HexDigit(token[static_cast<std::size_t>(2 * k + 1)]);
            hex = hi >= 0 && lo >= 0;
            // Once a character is not hex this byte is meaningless, but the loop stops and x is
            // either overwritten by DecFromText or reported as not read.
            x[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(hi * 16 + lo);
        }
        if (hex) return true;
    }
    // The syntax is checked here first, so exponents, blanks and texts without a digit are refused
    // before DecFromText sees them. One sign, one point and at least one digit are the limits.
    std::size_t k = token.empty() || (token[0] != '-' && token[0] != '+') ? 0 : 1;
    int digits = 0;
    int points = 0;
    for (; k < token.size(); ++k) {
        if (token[k] == '.') {
            ++points;
        } else if (token[k] >= '0' && token[k] <= '9') {
            ++digits;
        } else {
            return false;
        }
    }
    State s;
    return digits > 0 && points <= 1 && DecFromText(s, reinterpret_cast<const std::uint8_t*>(token.c_str()), x) == 0;
}

bool ParseInteger(std::string token, long low, long high, long& v) {
    // std::from_chars does not accept a leading plus, so it is removed from the local copy of the
    // token.
    if (!token.empty() && token[0] == '+') token.erase(0, 1);
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), v);
    // The end check refuses trailing characters such as 12x. A number outside low to high has
    // already been stored in v, so v counts only when the result is true.
    return !token.empty() && ec == std::errc() && end == token.data() + token.size() && v >= low && v <= high;
}

std::string ToText(const Dec& x, long d, long w, long variant) {
    if (variant != 0 && variant != 1) return UntouchedOutput(1);
    // These requests are answered with status 1 without calling DecToText. With decimals, a width
    // of 253 just fits, as 253 + 3 is 256, and 254 does not; without decimals the limit is 254.
    if (d < 0 || w + (d > 0 ? 3 : 2) > kTextBuffer) return UntouchedOutput(1);
    State s;
    std::string text;
    bool written = false;
    const int status = DecToText(s, x, static_cast<int>(d), static_cast<int>(w), variant == 1, text, written);
    // The output depends on whether text was written, not on the status alone, so a failing call
    // that still wrote something shows its text.
    return written ? TextOutput(status, text) : UntouchedOutput(status);
}

using Real1 = int (*)(State&, const Dec&, Dec&);
using Real2 = int (*)(State&, const Dec&, const Dec&, Dec&);

// Gives a function without state or status the signature the tables need. It returns void, so the
// status reported is 0.
template <void (*F)(const Dec&, const Dec&, Dec&)>
int Selection(State&, const Dec& a, const Dec& b, Dec& r) {
    F(a, b, r);
    return 0;
}

template <void (*F)(const Dec&, Dec&)>
int Bytes(State&, const Dec& x, Dec& r) {
    F(x, r);
    return 0;
}

struct Binary {
    const char* Name;
    Real2 Op;
};
struct Unary {
    const char* Name;
    Real1 Op;
};

// Names and functions are paired here, so an operation of the same shape needs only a new entry
// and a larger array size.
constexpr std::array<Binary, 5> kBinary{
    {{"add", DecAdd}, {"sub", DecSubtract}, {"rem", DecRemainder}, {"max", Selection<DecMax>}, {"min", Selection<DecMin>}}};
// The operations whose products are formed at the session's working length.
using AtLength = int (*)(State&, int, const Dec&, const Dec&, Dec&);
constexpr std::array<std::pair<const char*, AtLength>, 2> kAtLength{{{"mul", DecMultiply}, {"div", DecDivide}}};
constexpr std::array<Unary, 11> kUnary{{{"neg", Bytes<DecNegate>},
                                        {"abs", Bytes<DecAbs>},
                                        {"copy", Bytes<DecCopy>},
                                        {"trunc", DecTrunc},
                                        {"round", DecRoundToInteger},
                                        {"sqrt", DecSqrt},
                                        {"exp", DecExp},
                                        {"ln", DecLn},
                                        {"log", DecLog},
                                        {"sin", DecSin},
                                        {"arcsin", DecArcsin}}};

// Each branch tests name, argument count and arguments together. A known operation with a bad
// argument falls through every branch and ends at the same error as an unknown one.
std::string Run(ReferenceSession& session, const std::string& op, const std::vector<std::string>& a) {
    const auto arity = [&](std::size_t n) { return a.size() == n; };
    Dec x{};
    Dec y{};
    // r starts with a known pattern, so a result that was never stored does not look like a
    // number.
    Dec r = kUntouched;
    // The arithmetic state is new for every line, so nothing carries over through it; only the
    // session does.
    State s;
    long v = 0;
    long d = 0;
    long w = 0;
    for (const Binary& b : kBinary) {
        if (op == b.Name && arity(2) && ParseReal(a[0], x) && ParseReal(a[1], y)) return RealOrUntouched(b.Op(s, x, y, r), r);
    }
    for (const auto& [name, f] : kAtLength) {
        if (op == name && arity(2) && ParseReal(a[0], x) && ParseReal(a[1], y))
            return RealOrUntouched(f(s, session.Length, x, y, r), r);
    }
    for (const Unary& u : kUnary) {
        if (op == u.Name && arity(1) && ParseReal(a[0], x)) return RealOrUntouched(u.Op(s, x, r), r);
    }
    if (op == "cmp" && arity(2) && ParseReal(a[0], x) && ParseReal(a[1], y)) return IntegerOutput(0, DecCompare(x, y));
    // Draws from the session's generator, so each rand line changes what the later ones return.
    if (op == "rand" && arity(1) && ParseReal(a[0], x)) return RealOutput(DecRandom(s, session.Random, x, r), r);
    if (op == "pow" && arity(2) && ParseReal(a[0], x) && ParseInteger(a[1], -32768, 32767, v))
        return RealOutput(DecPowerInt(s, x, static_cast<std::int16_t>(v), r, session.Length), r);
    // Signed and unsigned spellings of the same 16 bits are both accepted. Here 65535 becomes -1,
    // and in fromword below -1 becomes 65535.
    if (op == "fromint" && arity(1) && ParseInteger(a[0], -32768, 65535, v)) {
        DecFromInt(s, static_cast<std::int16_t>(static_cast<std::uint16_t>(v)), r);
        return RealOutput(0, r);
    }
    if (op == "fromword" && arity(1) && ParseInteger(a[0], -32768, 65535, v)) {
        DecFromWord(s, static_cast<std::uint16_t>(v), r);
        return RealOutput(0, r);
    }
    if (op == "toint" && arity(1) && ParseReal(a[0], x)) {
        std::int16_t i = 0;
        return DecToInt(s, x, i) == 0 ? IntegerOutput(0, i) : UntouchedOutput(1);
    }
    if (op == "toword" && arity(1) && ParseReal(a[0], x)) {
        std::uint16_t u = 0;
        return DecToWord(s, x, u) == 0 ? IntegerOutput(0, u) : UntouchedOutput(1);
    }
    if (op == "tonum" && arity(1) && a[0].size() >= 1 && a[0][0] == '"') {
        // Removes the quote mark that Tokens left. Only a pointer is passed on, so DecFromText is
        // not told the length and depends on the terminator that c_str adds.
        const std::string text = a[0].substr(1);
        return RealOutput(DecFromText(s, reinterpret_cast<const std::uint8_t*>(text.c_str()), r), r);
    }
    if (op == "totext" && arity(4) && ParseReal(a[0], x) && ParseInteger(a[1], -32768, 32767, d) &&
        ParseInteger(a[2], -32768, 32767, w) && ParseInteger(a[3], -32768, 32767, v))
        return ToText(x, d, w, v);
    return "error: the reference cannot read this line";
}

}  // namespace

std::string RunReferenceLine(ReferenceSession& session, std::string_view line) {
    std::string_view input = line;
    std::string_view expected;
    // Without an expectation the whole line is the input. The expected text itself is not used
    // here, since this function only produces the reference's answer.
    if (!batch::SplitExpectation(line, input, expected)) input = line;
    while (!input.empty() && IsBlank(input.front())) input.remove_prefix(1);
    while (!input.empty() && IsBlank(input.back())) input.remove_suffix(1);
    // Blank lines and comments give an empty output, as does a length: line that was accepted.
    if (input.empty() || input.front() == '#') return "";
    long length = 0;
    if (input.starts_with("length:")) {
        std::string value(input.substr(7));
        // If only blanks follow the colon the search finds nothing and erase removes them all, so
        // ParseInteger refuses the empty text.
        value.erase(0, value.find_first_not_of(" \t"));
        // The length is read into a local variable first, so a value outside 2 to 8 leaves the
        // session's length as it was.
        if (!ParseInteger(value, 2, 8, length)) return "error: the reference cannot read this line";
        session.Length = static_cast<int>(length);
        return "";
    }
    std::vector<std::string> tokens;
    if (!Tokens(input, tokens) || tokens.empty()) return "error: the reference cannot read this line";
    const std::string op = tokens.front();
    tokens.erase(tokens.begin());
    return Run(session, op, tokens);
}

}  // namespace decreal::reference
