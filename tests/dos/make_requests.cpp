// dos_make_requests FILE: the request file that DECHOST.COM runs in DOSBox (its format is in
// dos16/host/dechost.asm). Every row of the function table in stack and direct mode over
// a table of telling values, the by-name requests, the failures (wrong types, wrong counts,
// references, unknown names and codes), then seeded random requests over all rows. The same
// file every time.

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "convert/text_to_number.hpp"

namespace {

// splitmix64: the same sequence on every platform.
class Random {
public:
    // The state moves on by a fixed step and wraps at 64 bits, which is defined for unsigned
    // values; the mixing works on a copy and does not feed back into the state.
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1. n must be positive: zero would divide by zero, and a negative n would turn
    // into a huge modulus.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t state_ = 14;
};

// The loop variable is unsigned because a negative char would be widened with its sign and print
// as eight digits. "AB" gives "4142", and an empty text gives no digits.
std::string HexOf(std::string_view bytes) {
    std::string out;
    char pair[3];
    for (unsigned char c : bytes) {
        std::snprintf(pair, sizeof pair, "%02X", c);
        out += pair;
    }
    return out;
}

// The mask keeps the low 16 bits, so a negative number takes its two's complement form: -3 gives
// "FFFD". Small values are not padded: 8 gives "8".
std::string Word(unsigned v) {
    char text[8];
    std::snprintf(text, sizeof text, "%X", v & 0xFFFF);
    return text;
}

// An argument: its letter, then its digits.
std::string Tagged(char tag, const std::string& digits) {
    // The digits may themselves be a tagged argument: '@' before "I9" gives "@I9", a reference to
    // an integer.
    std::string s(1, tag);
    s += digits;
    return s;
}

// A real argument from decimal text.
std::string R(std::string_view decimal) {
    // The status is not looked at: the request takes whatever bytes x holds after the conversion.
    decreal::DecReal x{};
    decreal::Status status;
    decreal::DecFromText(std::span(reinterpret_cast<const std::uint8_t*>(decimal.data()), decimal.size()), x, status);
    return Tagged('R', HexOf(std::string_view(reinterpret_cast<const char*>(x.Bytes.data()), x.Bytes.size())));
}
// -1 and 65535 share one word, so both give "IFFFF".
std::string I(int v) { return Tagged('I', Word(static_cast<unsigned>(v))); }
std::string T(std::string_view text) { return Tagged('T', HexOf(text)); }

// The order matters as well as the values: Table pairs entries by position for the rows of two
// reals, so a value inserted in the middle changes the pairs after it.
const std::vector<std::string_view> kValues = {
    "0",
    "1",
    "-1",
    "2",
    "0.5",
    "-0.5",
    "3.14159",
    "10",
    "100",
    "1E10",
    "-1E10",
    "1E-10",
    "123456.7",
    "-3.7",
    "3.7",
    "65535",
    "65536",
    "-32768",
    "32767",
    "-32769",
    "1E63",
    "9.9999999999999E62",
    "1E-64",
    "-9.9999999999999E62",
    "0.99999999999999",
    "1.0000000000001",
    "145",
    "146",
    "-146",
    "0.001",
    "7",
    "-7",
    "255",
    "256",
    "65",
    "1E20",
    "2.5",
    "-2.5",
    "0.1",
    "12345678901234",
    "-1E-64",
    "1E43",
    "1E-43",
};
const std::vector<std::string_view> kTexts = {
    "3.14", "-2.5E3", "  42", "1E99", "abc", "", "1.23456789012345678", "-0", ".5", "1E-70", "A", "7E+2", "  -1.5e-3xyz", "65",
};

// The shape of a row's arguments, which decides what Table and RandomRequests generate for it.
// Format takes a real, a width and a number of decimals; Power takes a real and an exponent.
enum class Kind { Real1, Real2, Text1, Format, Int1, ArgWord, Power };
// Index gives both of a row's codes: Index * 2 in stack mode and one more in direct mode, so row
// 30 has codes 60 and 61.
struct Row {
    int Index;
    Kind What;
};
// Position and Index agree here. RandomRequests draws a position below 31, so a row added to the
// table needs that limit raised too, or it is never drawn.
const std::array<Row, 31> kRows = {{
    {0, Kind::Real1},   {1, Kind::Real1},   {2, Kind::Real1},  {3, Kind::Real1},  {4, Kind::Real2},    {5, Kind::Real2},
    {6, Kind::Real1},   {7, Kind::Real1},   {8, Kind::Real1},  {9, Kind::Real1},  {10, Kind::Real1},   {11, Kind::Text1},
    {12, Kind::Format}, {13, Kind::Real2},  {14, Kind::Real2}, {15, Kind::Real2}, {16, Kind::Real2},   {17, Kind::Real2},
    {18, Kind::Real1},  {19, Kind::Real1},  {20, Kind::Real2}, {21, Kind::Real1}, {22, Kind::Real1},   {23, Kind::Int1},
    {24, Kind::Int1},   {25, Kind::Format}, {26, Kind::Real1}, {27, Kind::Real1}, {28, Kind::ArgWord}, {29, Kind::Text1},
    {30, Kind::Power},
}};
// Capital letters only: Failures makes the lower-case forms by adding a fixed offset to each
// character.
const std::vector<std::string_view> kNames = {"ABS",  "EXP",   "LOG", "LN",     "MAX",   "MIN",  "RAND",
                                              "SQRT", "TRUNC", "SIN", "ARCSIN", "TONUM", "TOSTR"};

// Turns codes and tagged arguments into request lines. It keeps a reference to the stream, which
// must outlive it, and counts the lines that do not start with #.
class Writer {
public:
    explicit Writer(std::ostream& out) : out_(out) {}
    void Line(const std::string& text) {
        out_ << text << "\r\n";
        if (text[0] != '#') ++count_;
    }
    // Codes are decimal in this source but hex in the file: code 52 is written as "S 34".
    void Stack(int code, const std::vector<std::string>& args) { Line("S " + Word(code) + Join(args)); }
    // The count is given apart from the arguments so that the two can be made to disagree.
    void Name(std::string_view name, int count, const std::vector<std::string>& args) {
        Line("N " + std::string(name) + " " + Word(count) + Join(args));
    }
    void Direct(int code, const std::string& dx, const std::string& bx, int show) {
        Line("D " + Word(code) + " " + dx + " " + bx + " " + Word(show));
    }
    int Count() const { return count_; }

private:
    // Each argument brings its own leading space, so an empty list adds nothing and the line ends
    // right after the code or count.
    static std::string Join(const std::vector<std::string>& args) {
        std::string s;
        for (const auto& a : args) s += " " + a;
        return s;
    }
    std::ostream& out_;
    int count_ = 0;
};

// Bytes of the result area a direct request of the row shows.
int Shown(int index) { return index == 12 || index == 25 ? 0x102 : 8; }

// One request of the row in the mode, with the given reals (texts for the text rows).
void Request(Writer& w, const Row& row, bool direct, const std::vector<std::string>& a) {
    const int code = row.Index * 2 + (direct ? 1 : 0);
    const int stackCode = row.Index == 0 ? 52 : code;  // code 0 is by name
    if (!direct) {
        // Row 0 would have stack code 0, so its stack request goes out as ABS by name, with the
        // true argument count.
        if (row.Index == 0) {
            w.Name("ABS", static_cast<int>(a.size()), a);
        } else {
            w.Stack(stackCode, a);
        }
        return;
    }
    // A direct request has two parameter fields whatever the row needs, so a missing one is filled
    // with a zero integer.
    const std::string second = a.size() > 1 ? a[1] : "I0";
    w.Direct(code, a.empty() ? "I0" : a[0], second, Shown(row.Index));
}

// Finishes a row's stack requests before its direct ones. Some cases are sent in stack mode only,
// because a direct parameter is a bare word or address and carries no type that could be wrong.
void Table(Writer& w) {
    w.Line("# Every row over the table of values, stack mode then direct mode.");
    for (const Row& row : kRows) {
        for (bool direct : {false, true}) {
            switch (row.What) {
                case Kind::Real1:
                    for (auto v : kValues) Request(w, row, direct, {R(v)});
                    break;
                case Kind::Real2:
                    // Takes neighbours as pairs: (0, 1), then (-1, 2). With 43 values the last
                    // one, 1E-43, has no partner here.
                    for (std::size_t k = 0; k + 1 < kValues.size(); k += 2)
                        Request(w, row, direct, {R(kValues[k]), R(kValues[k + 1])});
                    // Takes values two places apart with the later one first, starting with (2,
                    // 1), so other pairs meet and the order is turned round.
                    for (std::size_t k = 1; k + 3 < kValues.size(); k += 3)
                        Request(w, row, direct, {R(kValues[k + 2]), R(kValues[k])});
                    break;
                case Kind::Text1:
                    for (auto t : kTexts) Request(w, row, direct, {T(t)});
                    // A text of 300 digits is longer than a one-byte length can count.
                    Request(w, row, direct, {T(std::string(300, '9'))});
                    break;
                case Kind::Format:
                    for (auto v : {"3.14159", "-2.5", "123456", "0", "1E20", "-0.001", "99.995"}) {
                        for (auto [width, decimals] : std::vector<std::pair<int, int>>{
                                 {6, 2}, {3, 2}, {10, 0}, {0, 0}, {20, 10}, {5, 7}, {254, 2}, {255, 255}, {1, 1}}) {
                            if (direct) {
                                // Direct mode packs both numbers into one word, the width in the
                                // high byte: width 6 and 2 decimals give 0602h, and 255 with 255
                                // fills the word as FFFFh.
                                w.Direct(row.Index * 2 + 1, R(v), I(width << 8 | decimals), Shown(row.Index));
                            } else {
                                // The width goes as an integer but the decimals as a real, so a
                                // real in an integer's place is tried with each format.
                                w.Stack(row.Index * 2, {R(v), I(width), R(std::to_string(decimals))});
                            }
                        }
                    }
                    if (!direct) {
                        w.Stack(row.Index * 2, {R("3.14159"), I(-3), I(2)});
                        w.Stack(row.Index * 2, {R("3.14159"), I(6), I(-1)});
                        w.Stack(row.Index * 2, {R("3.14159"), R("1E10"), I(2)});
                        w.Stack(row.Index * 2, {R("3.14159"), T("6"), I(2)});
                    }
                    break;
                case Kind::Int1:
                    for (int v : {0, 1, -1, 32767, -32768, 12345, 65535, 100}) {
                        if (direct) {
                            w.Direct(row.Index * 2 + 1, I(v), "I0", 8);
                        } else {
                            w.Stack(row.Index * 2, {I(v)});
                        }
                    }
                    if (!direct) w.Stack(row.Index * 2, {R("5")});
                    // A reference can only be sent in stack mode; the reader of direct parameters
                    // refuses the @ form.
                    if (!direct) w.Stack(row.Index * 2, {Tagged('@', I(9))});
                    break;
                case Kind::ArgWord:
                    if (direct) {
                        w.Direct(57, R("5"), "I0", 8);
                    } else {
                        // The same code is given a real, an integer, a text, an E, a W word and a
                        // raw type byte in turn.
                        for (const std::string& a :
                             {R("5"), I(7), T("hello"), std::string("E"), std::string("W1234"), std::string("X13.22")})
                            w.Stack(56, {a});
                    }
                    break;
                case Kind::Power:
                    for (auto [x, n] : std::vector<std::pair<std::string_view, int>>{{"2", 10},
                                                                                     {"10", 100},
                                                                                     {"10", -100},
                                                                                     {"0", -3},
                                                                                     {"-2", 3},
                                                                                     {"1.5", 0},
                                                                                     {"7", -2},
                                                                                     {"0.5", 300},
                                                                                     {"3", 32767},
                                                                                     {"3", -32768}}) {
                        if (direct) {
                            w.Direct(61, R(x), I(n), 8);
                        } else {
                            w.Stack(60, {R(x), I(n)});
                            // The exponent is sent again as a real, so the same power is asked for
                            // with both argument types.
                            w.Stack(60, {R(x), R(std::to_string(n))});
                        }
                    }
                    // 1E10 does not fit a 16-bit word, so this exponent can only travel as a real
                    // on the stack.
                    if (!direct) w.Stack(60, {R("2"), R("1E10")});
                    break;
            }
        }
    }
}

// For each name the arguments stay the same while the count is right, then one too high, then
// zero; a lower-case form with the right count follows.
void Failures(Writer& w) {
    w.Line("# By name: every named row, the wrong counts, names the library does not know.");
    for (auto name : kNames) {
        const bool two = name == "MAX" || name == "MIN";
        const bool text = name == "TONUM";
        const bool format = name == "TOSTR";
        std::vector<std::string> args = text     ? std::vector<std::string>{T("2.5")}
                                        : format ? std::vector<std::string>{R("3.14159"), I(6), I(2)}
                                        : two    ? std::vector<std::string>{R("2"), R("3")}
                                                 : std::vector<std::string>{R("2")};
        w.Name(name, static_cast<int>(args.size()), args);
        w.Name(name, static_cast<int>(args.size()) + 1, args);
        w.Name(name, 0, args);
        std::string lower(name);
        for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
        w.Name(lower, static_cast<int>(args.size()), args);
    }
    w.Name("TRUNC", 1, {R("3.7")});
    // Nine characters is the longest name the reader of these requests accepts. This one and SQRTX
    // continue a known name, while S is only the start of one.
    w.Name("ARCSINXYZ", 1, {R("0.5")});
    w.Name("SQRTX", 1, {R("2")});
    w.Name("S", 1, {R("2")});
    w.Line("# Arguments of the wrong type, references, raw type bytes, missing arguments.");
    // The five codes put each argument where a real, the second of two reals, a text, a text again
    // and an integer belong. An argument wrong for one can be right for another: the text "2"
    // suits codes 22 and 58.
    for (const std::string& a : {T("2"), std::string("E"), std::string("W2"), Tagged('@', R("2")), Tagged('@', I(4)),
                                 Tagged('@', Tagged('@', I(3))), Tagged('@', T("x")), std::string("X13.10"),
                                 std::string("X32.10"), std::string("X05.0"), std::string("X0F.0"), std::string("XF3.FFFF")}) {
        w.Stack(14, {a});
        w.Stack(26, {R("1.5"), a});
        w.Stack(22, {a});
        w.Stack(58, {a});
        w.Stack(46, {a});
    }
    w.Stack(26, {R("1")});
    // With no arguments the line is just "S E", 14 being E in hex.
    w.Stack(14, {});
    w.Line("# Codes outside the table.");
    // The last row's direct code is 61, so 62 is the first outside. Setting the low bit makes the
    // direct code odd: 62 and 63 both give 63, and that request is written twice.
    for (int code : {62, 63, 64, 100, 127, 128, 200, 254, 255}) {
        w.Stack(code, {R("2")});
        w.Direct(code | 1, R("2"), R("3"), 8);
    }
}

// Makes fourteen digits with a point after the first. One time in four the exponent spans -63 to
// 62, otherwise -10 to 10, which keeps most values moderate. The first digit may be 0, so some
// values have fewer significant digits.
std::string RandomReal(Random& rng) {
    std::string digits;
    for (int k = 0; k < 14; ++k) digits += static_cast<char>('0' + rng.Below(10));
    const int exponent = rng.Below(4) == 0 ? rng.Below(126) - 63 : rng.Below(21) - 10;
    return std::string(rng.Below(2) ? "-" : "") + digits.substr(0, 1) + "." + digits.substr(1) + "E" + std::to_string(exponent);
}

// Each turn writes exactly one request. The generator is local and starts from its fixed seed, so
// adding, removing or reordering a draw changes the requests that follow.
void RandomRequests(Writer& w, int count) {
    w.Line("# Seeded random requests over all rows.");
    Random rng;
    for (int k = 0; k < count; ++k) {
        const Row& row = kRows[static_cast<std::size_t>(rng.Below(31))];
        const bool direct = rng.Below(2) != 0;
        std::vector<std::string> a;
        switch (row.What) {
            case Kind::Real1: a = {R(RandomReal(rng))}; break;
            // Braces evaluate from left to right, which fixes the order of the two draws; as plain
            // function arguments their order would be up to the compiler.
            case Kind::Real2: a = {R(RandomReal(rng)), R(RandomReal(rng))}; break;
            case Kind::Text1: a = {T(RandomReal(rng))}; break;
            case Kind::Format: {
                const int width = rng.Below(30);
                const int decimals = rng.Below(12);
                if (direct) {
                    w.Direct(row.Index * 2 + 1, R(RandomReal(rng)), I(width << 8 | decimals), Shown(row.Index));
                } else {
                    w.Stack(row.Index * 2, {R(RandomReal(rng)), I(width), I(decimals)});
                }
                // Request would pass the width alone as the second direct parameter, so format
                // rows write their own line and skip the rest of the turn.
                continue;
            }
            case Kind::Int1: a = {I(static_cast<int>(rng.Next() & 0xFFFF))}; break;
            case Kind::ArgWord: a = {R(RandomReal(rng))}; break;
            case Kind::Power: a = {R(RandomReal(rng)), I(rng.Below(61) - 30)}; break;
        }
        // About one in eight of these stack requests gets a random integer as its last argument.
        // Direct mode is left out because an integer there would be taken for an address. The draw
        // comes last, so it is made only when the other tests pass; moving it would shift the
        // sequence.
        if (!direct && row.What != Kind::Int1 && row.What != Kind::Text1 && rng.Below(8) == 0)
            a.back() = I(static_cast<int>(rng.Next() & 0xFFFF));
        Request(w, row, direct, a);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: dos_make_requests FILE\n";
        return 2;
    }
    // Binary mode keeps the CR LF that Writer adds from being translated a second time.
    std::ofstream out(argv[1], std::ios::binary);
    Writer w(out);
    Table(w);
    Failures(w);
    RandomRequests(w, 1000);
    out.close();
    if (!out) {
        std::cerr << "dos_make_requests: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
