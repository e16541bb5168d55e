/*
 * Turns a seed into lists of requests that mix ordinary arguments with ones a row may refuse. One
 * Draw runs through all the lists and each value taken moves its engine on, so a draw that is
 * added, dropped or moved changes what follows it. AddRequest picks a table row and a way of
 * asking, StackArguments or AddDirect chooses values to suit the row's adapter, and the
 * ScenarioBuilder stores them. Nothing is served here: a finished Scenario carries its requests
 * and memory contents to whichever host runs it.
 */
#include "tests/x86emu/random_requests.hpp"

#include <algorithm>
#include <array>
#include <random>
#include <string>

#include "host/function_table.hpp"

namespace decreal::test {

namespace {

using host::AdapterKind;
using platform::HostArgument;

// A direct request takes at most 320 bytes of scratch: 288 for its result, plus two 16-byte slots
// for reals or one of up to 32 bytes for a text. A full list thus needs up to 24 * 320 = 7680
// bytes, and ScenarioBuilder::Put throws if the area is smaller.
constexpr int kListSize = 24;
// Not derived from host::FunctionCount: a table grown to include row 31 would use codes 62 and 63,
// and this constant would have to move with it.
constexpr int kFirstUnknownCode = 62;

// The engine's raw output only, so that a seed gives the same values everywhere.
class Draw {
public:
    explicit Draw(std::uint32_t seed) : engine_(seed) {}
    // n is the divisor, so it must be above zero. Below(3) gives 0, 1 or 2.
    int Below(int n) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(n)); }
    // Both ends are included: Between(-66, 62) chooses among 129 values.
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
    bool Chance(int percent) { return Below(100) < percent; }
    template <std::size_t N>
    const char* Pick(const std::array<const char*, N>& from) {
        return from[static_cast<std::size_t>(Below(static_cast<int>(N)))];
    }

    std::string Digits(int count) {
        std::string s;
        for (int k = 0; k < count; ++k) s += static_cast<char>('0' + Below(10));
        return s;
    }

    // A real as decimal text: edge values, small integers, or any sign, digits and exponent.
    std::string Real() {
        static constexpr std::array<const char*, 22> edges = {"0",
                                                              "1",
                                                              "-1",
                                                              "0.5",
                                                              "-0.5",
                                                              "2",
                                                              "10",
                                                              "9.9999999999999E62",
                                                              "-9.9999999999999E62",
                                                              "1E-64",
                                                              "-1E-64",
                                                              "145.06",
                                                              "-145.06",
                                                              "1E18",
                                                              "1E20",
                                                              "32767",
                                                              "32768",
                                                              "-32768",
                                                              "65535",
                                                              "65536",
                                                              "255",
                                                              "0.0001"};
        switch (Below(4)) {
            case 0: return Pick(edges);
            case 1: return std::to_string(Between(-300, 300));
            case 2: {
                std::string s = Chance(50) ? "-0." : "0.";
                s.append(Digits(Between(1, 14)));
                return s;
            }
            default: {
                // At least one digit is needed, because append(digits, 1) throws on an empty
                // string. Digits 4051 with exponent -12 give 4.051E-12, and a lone 7 gives 7.E-12.
                // Exponents -65 and -66 go below the edge value 1E-64.
                const std::string digits = Digits(Between(1, 14));
                std::string s = Chance(50) ? "-" : "";
                s.append(digits, 0, 1).append(".").append(digits, 1).append("E").append(std::to_string(Between(-66, 62)));
                return s;
            }
        }
    }

    // A text for the text-to-number rows: a number as the host might write it, or any mix of the
    // characters a number is made of.
    std::string Text() {
        if (Chance(60)) {
            std::string s(static_cast<std::size_t>(Below(3)), ' ');
            s.append(Real());
            if (Chance(20)) s.append(static_cast<std::size_t>(Below(3)), ' ').append("x");
            return s;
        }
        static constexpr char alphabet[] = "0123456789.-+Ee ";
        std::string s;
        // The length, 0 to 29, is drawn once before the loop, so the text can be empty. The - 1
        // leaves out the literal's closing zero, which would end the text early in host memory.
        for (int k = Below(30); k > 0; --k) s += alphabet[Below(static_cast<int>(sizeof alphabet - 1))];
        return s;
    }

    std::uint16_t Word() { return static_cast<std::uint16_t>(engine_()); }

private:
    std::mt19937 engine_;
};

// An argument that a number is wanted for but that is none, or is one in another form.
HostArgument Stray(Draw& d) {
    switch (d.Below(6)) {
        case 0: return W(d.Below(100));
        case 1: return T(d.Text());
        case 2: return E();
        case 3: return Raw(0x13, d.Word());  // an Integer with high bits in its type byte
        case 4: return Raw(static_cast<std::uint8_t>(d.Below(256)), d.Word());
        default: return I(static_cast<std::int16_t>(d.Word()));
    }
}

HostArgument Number(Draw& d) {
    // The second chance applies to what the first leaves: 8% are strays, 10% of the other 92%
    // (9.2%) are Integers, and 82.8% are Reals.
    if (d.Chance(8)) return Stray(d);
    if (d.Chance(10)) return I(d.Between(-1000, 1000));
    return R(d.Real());
}

// A small count (a width, decimals, a power) as an Integer or a Real, now and then out of range.
HostArgument Count(Draw& d) {
    if (d.Chance(10)) return Stray(d);
    if (d.Chance(10)) return R(d.Real());
    // Reached by 81% of calls. Nine in ten of these stay within 0 to 30, and the rest may be
    // negative or too wide for a byte.
    const int n = d.Chance(10) ? d.Between(-400, 400) : d.Between(0, 30);
    return d.Chance(50) ? I(n) : R(std::to_string(n));
}

std::vector<HostArgument> StackArguments(Draw& d, const host::FunctionEntry& e) {
    std::vector<HostArgument> args;
    switch (e.Adapter) {
        case AdapterKind::TextToReal:
        case AdapterKind::CharacterToReal: args.push_back(d.Chance(90) ? T(d.Text()) : Number(d)); break;
        case AdapterKind::IntegerToReal: args.push_back(d.Chance(90) ? I(static_cast<std::int16_t>(d.Word())) : Stray(d)); break;
        case AdapterKind::ArgumentWordToReal: args.push_back(d.Chance(50) ? T(d.Text()) : Number(d)); break;
        // A braced list is evaluated left to right, so the number is drawn before its two counts.
        case AdapterKind::RealToText: args = {Number(d), Count(d), Count(d)}; break;
        case AdapterKind::RealWithInteger: args = {Number(d), Count(d)}; break;
        default:
            // Arity matters only here; the cases above fix their own number of arguments.
            for (int k = 0; k < e.Arity; ++k) args.push_back(Number(d));
            break;
    }
    return args;
}

// Direct codes are odd: row 5 is asked for with code 11. Operands are put in scratch first and
// their offsets passed on; the builder then reserves the result area behind them.
void AddDirect(Draw& d, ScenarioBuilder& b, int row, const host::FunctionEntry& e) {
    const auto code = static_cast<std::uint8_t>(2 * row + 1);
    switch (e.Adapter) {
        case AdapterKind::TextToReal:
        case AdapterKind::CharacterToReal: b.Direct(code, b.PutText(d.Text())); break;
        // The integer itself travels in DX, not the offset of a stored value.
        case AdapterKind::IntegerToReal: b.Direct(code, d.Word()); break;
        case AdapterKind::RealToText: {
            const int width = d.Chance(10) ? d.Below(256) : d.Between(0, 30);
            const int decimals = d.Chance(10) ? d.Below(256) : d.Between(0, 14);
            // Width fills the high byte and decimals the low one, so both must stay within 0 to
            // 255: width 12 with 3 decimals gives 0x0C03.
            b.Direct(code, b.PutReal(d.Real()), static_cast<std::uint16_t>(width << 8 | decimals));
            break;
        }
        case AdapterKind::RealWithInteger:
            b.Direct(code, b.PutReal(d.Real()), static_cast<std::uint16_t>(d.Chance(80) ? d.Between(-40, 40) : d.Word()));
            break;
        default: b.Direct(code, b.PutReal(d.Real()), e.Arity > 1 ? b.PutReal(d.Real()) : std::uint16_t{0}); break;
    }
}

void AddByName(Draw& d, ScenarioBuilder& b, const host::FunctionEntry& e) {
    std::string name(e.Name);
    // Setting bit 0x20 turns a capital into its small letter and leaves digits unchanged, since
    // they already have it.
    if (d.Chance(5)) std::transform(name.begin(), name.end(), name.begin(), [](char c) { return static_cast<char>(c | 0x20); });
    // Nine letters fill the whole field that ByName reserves, leaving no zero behind the name.
    if (d.Chance(3)) name = "ABSOLUTES";
    std::vector<HostArgument> args = StackArguments(d, e);
    auto count = static_cast<std::uint16_t>(args.size());
    // The arguments stay as they are; just the stated count changes, to 0 to 4, which may happen
    // to be the true one.
    if (d.Chance(10)) count = static_cast<std::uint16_t>(d.Below(5));
    b.ByName(name, std::move(args), count);
}

void AddRequest(Draw& d, ScenarioBuilder& b) {
    if (d.Chance(2)) {
        b.Stack(static_cast<std::uint8_t>(d.Between(kFirstUnknownCode, 255)), {R("1")});
        return;
    }
    const auto table = host::FunctionTable();
    const int row = d.Below(host::FunctionCount);
    const host::FunctionEntry& e = table[static_cast<std::size_t>(row)];
    // Rows from NamedCount on cannot draw mode 2. Row 0 goes by name for mode 0 as well as mode 2.
    const int mode = d.Below(row < host::NamedCount ? 3 : 2);
    // Row 0 has no stack-mode code of its own: code 0 asks by name.
    if (mode == 0 && row != 0) {
        b.Stack(static_cast<std::uint8_t>(2 * row), StackArguments(d, e));
    } else if (mode == 1) {
        AddDirect(d, b, row, e);
    } else {
        AddByName(d, b, e);
    }
}

}  // namespace

std::vector<Scenario> RandomScenarios(std::uint32_t seed, int requests) {
    Draw d(seed);
    std::vector<Scenario> lists;
    // The last list takes the remainder: 800 requests make 33 lists of 24 and one of 8. Each list
    // has its own builder, so its scratch offsets start afresh.
    for (int made = 0; made < requests; made += kListSize) {
        ScenarioBuilder b("seed " + std::to_string(seed) + " list " + std::to_string(lists.size()));
        for (int k = 0; k < std::min(kListSize, requests - made); ++k) AddRequest(d, b);
        lists.push_back(b.Build());
    }
    return lists;
}

}  // namespace decreal::test
