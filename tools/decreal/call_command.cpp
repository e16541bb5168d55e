/*
 * Turns the words after `decreal call` into an Invocation, has Run make the request, and prints
 * the outcome. RunCallCommand drives it: ParseCommandLine reads the options first, then hands each
 * remaining operand to ParseArg, and only a complete Invocation reaches the machine. The parsers
 * report a mistake through Fail, which prints the message and returns false, so their callers just
 * pass the false on. The report goes to stdout; errors and the hint about upper-case names go to
 * stderr.
 */
#include "tools/decreal/call_command.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "batch/hex.hpp"
#include "host/function_table.hpp"
#include "tools/decreal/call_report.hpp"
#include "tools/decreal/call_request.hpp"
#include "tools/decreal/command_line.hpp"
#include "tools/decreal/output.hpp"

namespace decreal::tool {

namespace {

using namespace call;

// The outermost argument has depth 0, so sixteen ref: prefixes are accepted and the seventeenth is
// refused. This also bounds the recursion in HostArgumentOf.
constexpr int kMaxNesting = 16;

// The sign and the 0x prefix are taken off by hand because std::from_chars accepts neither a plus
// sign nor a base prefix: "-0x10" becomes magnitude 16 in base 16, then -16. A second sign fails,
// since the conversion is to an unsigned type. The range is tested after value is stored, so value
// means something only when the result is true.
bool ParseNumber(std::string_view text, long min, long max, long& value) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // A bare "0x" is too short for this test, stays in base 10 and fails at the x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return false;
    unsigned long magnitude = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    // Comparing end with the end of the text refuses trailing characters such as "12a". The limit
    // on magnitude keeps the cast and the negation within a 32-bit long.
    if (ec != std::errc() || end != text.data() + text.size() || magnitude > 0x7FFFFFFFul) return false;
    value = negative ? -static_cast<long>(magnitude) : static_cast<long>(magnitude);
    return value >= min && value <= max;
}

// Checks the shape only: an optional sign, at least one digit and at most one point, with no
// exponent. "5." and ".5" pass, "." does not. Use integral only when the result is true, because
// empty text also leaves it set.
bool IsDecimalText(std::string_view text, bool& integral) {
    integral = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    int digits = 0;
    int points = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.') {
            ++points;
        } else {
            return false;
        }
    }
    integral = points == 0;
    return digits > 0 && points <= 1;
}

// Tries the prefixes first and plain decimal text last. The kind may be set before the payload is
// checked, so a failed call can leave arg half filled; ParseCommandLine then gives up the whole
// Invocation.
bool ParseArg(std::string_view text, Arg& arg, int depth) {
    long value = 0;
    if (depth > kMaxNesting) return Fail("references nested too deep");
    if (text == "e") {
        arg.What = Arg::Kind::Empty;
        return true;
    }
    if (text.starts_with("r:")) {
        arg.What = Arg::Kind::Real;
        Real::Bytes bytes{};
        if (!batch::ParseHexBytes(text.substr(2), bytes)) return Fail("r: needs 16 hex digits: " + Quoted(text));
        arg.Real = Real::FromBytes(bytes);
        return true;
    }
    if (text.starts_with("i:") || text.starts_with("w:")) {
        arg.What = text[0] == 'i' ? Arg::Kind::Integer : Arg::Kind::Word;
        if (!ParseNumber(text.substr(2), -32768, 65535, value)) {
            return Fail(Quoted(text) + ": a 16-bit value is -32768 to 65535, or 0x0 to 0xFFFF");
        }
        // The conversion wraps negatives to their 16-bit pattern, so i:-1 and i:65535 both store
        // 0xFFFF.
        arg.Value = static_cast<std::uint16_t>(value);
        return true;
    }
    if (text.starts_with("t:")) {
        arg.What = Arg::Kind::Text;
        arg.Text = std::string(text.substr(2));
        return true;
    }
    if (text.starts_with("ref:")) {
        arg.What = Arg::Kind::Reference;
        // Target gets exactly one element, which HostArgumentOf later reads with front().
        arg.Target.emplace_back();
        return ParseArg(text.substr(4), arg.Target.back(), depth + 1);
    }
    if (text.starts_with("type:")) {
        const std::string_view rest = text.substr(5);
        const std::size_t colon = rest.find(':');
        long type = 0;
        if (colon == std::string_view::npos || !ParseNumber(rest.substr(0, colon), 0, 255, type) ||
            !ParseNumber(rest.substr(colon + 1), -32768, 65535, value)) {
            return Fail(Quoted(text) + ": write type:0xTT:N, TT a byte and N a 16-bit value");
        }
        arg.What = Arg::Kind::Raw;
        arg.TypeByte = static_cast<std::uint8_t>(type);
        arg.Value = static_cast<std::uint16_t>(value);
        return true;
    }
    bool integral = false;
    if (!IsDecimalText(text, integral)) {
        return Fail(Quoted(text) + " is not an argument (a decimal number, r:, i:, w:, t:, e, ref: or type:)");
    }
    arg.What = Arg::Kind::Real;
    const Result<Real> read = Real::FromText(text);
    arg.Real = read.value();
    if (!read.ok()) return Fail(Quoted(text) + " is beyond the range of a real");
    // The whole number is kept beside the real because direct-mode text needs its width and
    // decimals as integers: "6" yields both the real 6 and Whole 6. Text with a point, or a
    // magnitude above 0x7FFFFFFF, leaves Whole unset.
    if (integral && ParseNumber(text, -0x7FFFFFFFl, 0x7FFFFFFFl, value)) arg.Whole = value;
    return true;
}

// The named row of the function table called exactly `name`, or null.
const host::FunctionEntry* NamedRow(std::string_view name) {
    const auto table = host::FunctionTable();
    // Only the first NamedCount rows are searched, so a later row can be reached by code but not
    // by name. The end of that range, not of the table, marks a failed search.
    const auto it = std::find_if(table.begin(), table.begin() + host::NamedCount,
                                 [&](const host::FunctionEntry& e) { return e.Name == name; });
    return it == table.begin() + host::NamedCount ? nullptr : &*it;
}

// On success exactly one of Name and Code is set, and the helpers that work out the mode and the
// row rely on it.
bool ParseCommandLine(std::span<const std::string_view> args, Invocation& call) {
    static constexpr std::array<OptionSpec, 7> kSpecs{
        {{"--direct"}, {"--trace"}, {"--json"}, {"--machine", true}, {"--program", true}, {"--code", true}, {"--count", true}}};
    CommandLine line;
    std::string error;
    if (!SplitCommandLine(args, kSpecs, line, error)) return Fail(error + " (see 'decreal help call')");
    call.Direct = line.Has("--direct");
    call.Trace = line.Has("--trace");
    call.Json = line.Has("--json");
    long value = 0;
    if (const auto m = line.Value("--machine")) {
        if (*m != "sim" && *m != "x86emu") return Fail("--machine takes sim or x86emu, not " + Quoted(*m));
        if (*m == "x86emu" && !EmulatorBuilt())
            return Fail("--machine x86emu: this decreal was built without libx86emu and nasm");
        call.Emulated = *m == "x86emu";
    }
    if (const auto p = line.Value("--program")) {
        // Depends on Emulated, so --machine has to be handled before --program.
        if (!call.Emulated) return Fail("--program runs a DOS program on the emulated CPU: it needs --machine x86emu");
        call.Program = std::string(*p);
    }
    if (const auto n = line.Value("--code")) {
        if (!ParseNumber(*n, 0, 255, value)) return Fail("--code takes 0 to 255, not " + Quoted(*n));
        call.Code = static_cast<int>(value);
    }
    if (const auto n = line.Value("--count")) {
        if (!ParseNumber(*n, 0, 65535, value)) return Fail("--count takes 0 to 65535, not " + Quoted(*n));
        call.Count = static_cast<int>(value);
    }
    const std::vector<std::string_view>& positional = line.Operands;
    std::size_t first = 0;
    // With --code every operand is an argument; without it the first one is the name. `--code 26
    // 1.5 i:2` has two arguments, `MAX 1` has one.
    if (!call.Code) {
        if (positional.empty()) return Fail("give a NAME or --code N (see 'decreal help call')");
        call.Name = std::string(positional[0]);
        first = 1;
    }
    for (std::size_t k = first; k < positional.size(); ++k) {
        call.Args.emplace_back();
        if (!ParseArg(positional[k], call.Args.back(), 0)) return false;
    }
    // The low bit of a code selects direct mode, so beside --code this option only confirms an odd
    // code.
    if (call.Direct && call.Code && (*call.Code & 1) == 0) return Fail("--direct needs an odd code");
    if (call.Direct && call.Name) {
        const host::FunctionEntry* row = NamedRow(*call.Name);
        if (row == nullptr) return Fail("--direct: no row is named " + Quoted(*call.Name));
        // Row 3 becomes code 7, and 7 >> 1 leads back to row 3. Name is cleared so that the
        // request is no longer treated as one by name.
        call.Code = 2 * host::EntryIndex(*row) + 1;
        call.Name.reset();
    }
    return true;
}

// A name the library did not know that is one of its names in upper case.
std::optional<std::string_view> UpperCaseName(const Invocation& call, const Outcome& out) {
    // 0xFFFF is the result for an unknown name. A request by code has no name to correct.
    if (!call.Name || out.Returned.Code != 0xFFFF) return std::nullopt;
    std::string upper = *call.Name;
    for (char& c : upper) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    const host::FunctionEntry* row = NamedRow(upper);
    // "sqrt" finds the row SQRT and earns the hint; a name already in upper case gets none.
    if (upper == *call.Name || row == nullptr) return std::nullopt;
    return row->Name;
}

}  // namespace

int RunCallCommand(std::span<const std::string_view> args) {
    Invocation call;
    if (!ParseCommandLine(args, call)) return kBadCommandLine;
    Outcome out;
    try {
        // Any status but kRan ends the command here, before a report is built from an incomplete
        // Outcome.
        if (const int status = Run(call, out); status != kRan) return status;
    } catch (const platform::MachineFault& fault) {
        std::fprintf(stderr, "decreal call: the machine stopped: %s\n", fault.what());
        return kMachineFailed;
    }
    Output output(stdout);
    output.Write(call.Json ? JsonReport(call, out) : TextReport(call, out));
    const int status = output.Finish(stderr, "call", 0);
    // The hint goes to stderr so that JSON on stdout stays parseable, and it is held back when
    // finishing the output gave a nonzero status.
    if (const auto name = UpperCaseName(call, out); name && status == 0) {
        std::fprintf(stderr, "decreal call: the library knows no %s, but it has %.*s: its names are upper case\n",
                     Quoted(*call.Name).c_str(), static_cast<int>(name->size()), name->data());
    }
    return status;
}

}  // namespace decreal::tool
