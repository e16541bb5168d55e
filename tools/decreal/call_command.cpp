#include "tools/decreal/call_command.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "batch/batch.hpp"
#include "batch/hex.hpp"
#include "convert/text_to_number.hpp"
#include "host/function_table.hpp"
#include "platform/sample_host.hpp"
#include "tools/decreal/command_line.hpp"
#include "tools/decreal/expression_names.hpp"
#include "tools/decreal/json.hpp"
#include "tools/decreal/library_session.hpp"
#include "tools/decreal/output.hpp"
#ifdef DECREAL_WITH_X86EMU
#include "host/library.hpp"
#include "platform/dos.hpp"
#include "platform/x86emu_machine.hpp"
#include "platform/x86host/assembly_host.hpp"
#endif

namespace decreal::tool {

namespace {

using platform::SampleHost;

constexpr int kMaxNesting = 16;

struct Arg {
    enum class Kind : std::uint8_t { Real, Integer, Word, Text, Empty, Raw, Reference } What = Kind::Real;
    DecReal Real{};
    std::uint16_t Value = 0;
    std::uint8_t TypeByte = 0;
    std::string Text;
    std::vector<Arg> Target;  // Reference: one element
    std::optional<long> Whole;  // decimal text without a point: its value (TOSTR fields in direct mode)
};

struct Invocation {
    bool Direct = false;
    bool Emulated = false;  // --machine x86emu
    bool Trace = false;
    bool Json = false;
    std::optional<std::string> Name;
    std::optional<int> Code;
    std::optional<int> Count;
    std::vector<Arg> Args;
};

struct Outcome {
    Reply Returned;  // BX and the carry flag
    SampleHost::Delivered Delivered;
    std::vector<SampleHost::ServiceCall> Services;
    std::vector<std::uint8_t> Result;  // direct mode: the bytes written (from run one)
    std::vector<std::uint8_t> Written;
};

bool Fail(const std::string& message) {
    std::fprintf(stderr, "decreal call: %s\n", message.c_str());
    return false;
}

bool ParseNumber(std::string_view text, long min, long max, long& value) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return false;
    unsigned long magnitude = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (ec != std::errc() || end != text.data() + text.size() || magnitude > 0x7FFFFFFFul) return false;
    value = negative ? -static_cast<long>(magnitude) : static_cast<long>(magnitude);
    return value >= min && value <= max;
}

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

bool ParseArg(std::string_view text, Arg& arg, int depth) {
    long value = 0;
    if (depth > kMaxNesting) return Fail("references nested too deep");
    if (text == "e") {
        arg.What = Arg::Kind::Empty;
        return true;
    }
    if (text.starts_with("r:")) {
        arg.What = Arg::Kind::Real;
        if (!batch::ParseHexBytes(text.substr(2), arg.Real.Bytes)) return Fail("r: needs 16 hex digits: " + Quoted(text));
        return true;
    }
    if (text.starts_with("i:") || text.starts_with("w:")) {
        arg.What = text[0] == 'i' ? Arg::Kind::Integer : Arg::Kind::Word;
        if (!ParseNumber(text.substr(2), -32768, 65535, value)) {
            return Fail(Quoted(text) + ": a 16-bit value is -32768 to 65535, or 0x0 to 0xFFFF");
        }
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
    WorkContext ctx;
    arg.What = Arg::Kind::Real;
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    if (DecFromText(ctx, bytes, arg.Real) != Status::Ok) return Fail(Quoted(text) + " is beyond the range of a real");
    if (integral && ParseNumber(text, -0x7FFFFFFFl, 0x7FFFFFFFl, value)) arg.Whole = value;
    return true;
}

// The named row of the function table called exactly `name`, or null.
const host::FunctionEntry* NamedRow(std::string_view name) {
    const auto table = host::FunctionTable();
    const auto it = std::find_if(table.begin(), table.begin() + host::NamedCount,
                                 [&](const host::FunctionEntry& e) { return e.Name == name; });
    return it == table.begin() + host::NamedCount ? nullptr : &*it;
}

bool ParseCommandLine(std::span<const std::string_view> args, Invocation& call) {
    static constexpr std::array<OptionSpec, 6> kSpecs{
        {{"--direct"}, {"--trace"}, {"--json"}, {"--machine", true}, {"--code", true}, {"--count", true}}};
    CommandLine line;
    std::string error;
    if (!SplitCommandLine(args, kSpecs, line, error)) return Fail(error + " (see 'decreal help call')");
    call.Direct = line.Has("--direct");
    call.Trace = line.Has("--trace");
    call.Json = line.Has("--json");
    long value = 0;
    if (const auto m = line.Value("--machine")) {
        if (*m != "sim" && *m != "x86emu") return Fail("--machine takes sim or x86emu, not " + Quoted(*m));
#ifndef DECREAL_WITH_X86EMU
        if (*m == "x86emu") return Fail("--machine x86emu: this decreal was built without libx86emu and nasm");
#endif
        call.Emulated = *m == "x86emu";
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
    if (!call.Code) {
        if (positional.empty()) return Fail("give a NAME or --code N (see 'decreal help call')");
        call.Name = std::string(positional[0]);
        first = 1;
    }
    for (std::size_t k = first; k < positional.size(); ++k) {
        call.Args.emplace_back();
        if (!ParseArg(positional[k], call.Args.back(), 0)) return false;
    }
    if (call.Direct && call.Code && (*call.Code & 1) == 0) return Fail("--direct needs an odd code");
    if (call.Direct && call.Name) {
        const host::FunctionEntry* row = NamedRow(*call.Name);
        if (row == nullptr) return Fail("--direct: no row is named " + Quoted(*call.Name));
        call.Code = 2 * host::EntryIndex(*row) + 1;
        call.Name.reset();
    }
    return true;
}

std::uint8_t Code(const Invocation& call) { return static_cast<std::uint8_t>(call.Code.value_or(0)); }

// An odd code: the request is in direct mode.
bool IsDirect(const Invocation& call) { return call.Code && (*call.Code & 1) != 0; }

const host::FunctionEntry* Row(const Invocation& call) {
    const int code = call.Code.value_or(0);
    return code >= 1 && code < 2 * host::FunctionCount ? &host::FunctionTable()[static_cast<std::size_t>(code >> 1)] : nullptr;
}

// The descriptor for `a` stored outside the argument stack; its host address.
std::optional<std::uint16_t> StoreDescriptor(SampleHost& host, const Arg& a);

// The type byte, value field and host word of the descriptor for `a`.
bool Describe(SampleHost& host, const Arg& a, std::uint8_t& type, std::uint16_t& value, std::uint16_t& word) {
    using Kind = Arg::Kind;
    value = a.Value;
    word = 2;
    switch (a.What) {
        case Kind::Real: {
            const auto at = host.StoreBytes(a.Real.Bytes);
            type = 1;
            word = 8;
            if (!at) return false;
            value = *at;
            return true;
        }
        case Kind::Text: {
            std::vector<std::uint8_t> bytes(a.Text.begin(), a.Text.end());
            bytes.push_back(0);
            const auto at = host.StoreBytes(bytes);
            type = 4;
            word = static_cast<std::uint16_t>(a.Text.size());
            if (!at) return false;
            value = *at;
            return true;
        }
        case Kind::Integer: type = 3; return true;
        case Kind::Word: type = 2; return true;
        case Kind::Empty: type = 0; word = 0; return true;
        case Kind::Raw: type = a.TypeByte; return true;
        case Kind::Reference: {
            const auto at = StoreDescriptor(host, a.Target.front());
            type = 7;
            if (!at) return false;
            value = static_cast<std::uint16_t>(*at + 2);
            return true;
        }
    }
    return false;
}

std::optional<std::uint16_t> StoreDescriptor(SampleHost& host, const Arg& a) {
    std::uint8_t type = 0;
    std::uint16_t value = 0;
    std::uint16_t word = 0;
    if (!Describe(host, a, type, value, word)) return std::nullopt;
    return host.StoreDescriptor(type, value, word);
}

// DX and BX of a direct-mode request: reals and texts are written into the argument slots of
// host memory that LibrarySession uses and their addresses passed, integers passed as they are.
// A RealToText row takes its width and decimals as BX's two bytes.
bool DirectRegisters(const Invocation& call, platform::RealModeMemory& memory, std::uint16_t data, std::uint16_t& dx,
                     std::uint16_t& bx) {
    std::size_t registers = call.Args.size();
    const host::FunctionEntry* row = Row(call);
    // A register left out would hand the library whatever the host has at address 0.
    const std::size_t needed = row == nullptr ? 0 : row->Adapter == host::AdapterKind::RealToText ? 2 : row->Arity;
    if (call.Args.size() < needed) {
        const auto index = static_cast<std::size_t>(host::EntryIndex(*row));
        return Fail("direct mode: code " + std::to_string(Code(call)) + " (" + std::string(RowNames()[index].Name) + ") takes " +
                    std::to_string(needed) + (needed == 1 ? " argument" : " arguments") + " in DX and BX, not " +
                    std::to_string(call.Args.size()));
    }
    if (row != nullptr && row->Adapter == host::AdapterKind::RealToText && call.Args.size() == 3) {
        std::array<long, 2> field{};
        for (std::size_t k = 0; k < 2; ++k) {
            const Arg& a = call.Args[k + 1];
            const bool integer = a.What == Arg::Kind::Integer || a.What == Arg::Kind::Word;
            field[k] = integer ? a.Value : a.Whole.value_or(-1);
            if (field[k] < 0 || field[k] > 255) return Fail("the width and decimals of direct-mode text are 0 to 255");
        }
        bx = static_cast<std::uint16_t>(field[0] << 8 | field[1]);
        registers = 1;
    }
    if (registers > 2) return Fail("direct mode passes at most two arguments (DX and BX)");
    for (std::size_t k = 0; k < registers; ++k) {
        const Arg& a = call.Args[k];
        const auto at = static_cast<std::uint16_t>(LibrarySession::ArgumentArea + LibrarySession::SlotSize * k);
        std::uint16_t value = 0;
        switch (a.What) {
            case Arg::Kind::Real:
                memory.Write(data, at, a.Real.Bytes);
                value = at;
                break;
            case Arg::Kind::Text: {
                const std::size_t length = std::min<std::size_t>(a.Text.size(), LibrarySession::SlotSize - 1);
                memory.Write(data, at, std::span(reinterpret_cast<const std::uint8_t*>(a.Text.data()), length));
                memory.Write8(data, static_cast<std::uint16_t>(at + length), 0);
                value = at;
                break;
            }
            case Arg::Kind::Integer:
            case Arg::Kind::Word:
                value = a.Value;
                break;
            default:
                return Fail("direct mode has no descriptors: e, ref: and type: are for stack mode");
        }
        (k == 0 ? dx : bx) = value;
    }
    return true;
}

bool PushArguments(const Invocation& call, SampleHost& host) {
    for (const Arg& a : call.Args) {
        std::uint8_t type = 0;
        std::uint16_t value = 0;
        std::uint16_t word = 0;
        if (!Describe(host, a, type, value, word) || !host.PushDescriptor(type, value, word)) {
            return Fail("the arguments do not fit the sample host's argument stack");
        }
    }
    return true;
}

std::array<std::uint8_t, 9> NameBytes(const std::string& name) {
    std::array<std::uint8_t, 9> bytes{};
    std::copy_n(name.begin(), std::min<std::size_t>(name.size(), bytes.size()), bytes.begin());
    return bytes;
}

// One request on a fresh world; in direct mode the result area is filled with `fill` first and
// its bytes afterwards go to `area`.
// Exit statuses of a run.
constexpr int kRan = 0;
constexpr int kMachineFailed = 1;
constexpr int kBadCommandLine = 2;

#ifdef DECREAL_WITH_X86EMU
int RunOnceEmulated(const Invocation& call, std::uint8_t fill, Outcome& out, std::vector<std::uint8_t>& area);
#endif

int RunOnce(const Invocation& call, std::uint8_t fill, Outcome& out, std::vector<std::uint8_t>& area) {
#ifdef DECREAL_WITH_X86EMU
    if (call.Emulated) return RunOnceEmulated(call, fill, out, area);
#endif
    LibrarySession session;
    if (!session.Loaded()) {
        Fail("the library did not hand over to the sample host");
        return kMachineFailed;
    }
    SampleHost& host = session.Host();
    const auto count = static_cast<std::uint16_t>(call.Count.value_or(static_cast<int>(call.Args.size())));
    const bool direct = IsDirect(call);
    const std::uint16_t data = host.Layout().DataSegment;
    if (direct) {
        std::uint16_t dx = 0;
        std::uint16_t bx = 0;
        if (!DirectRegisters(call, session.Memory(), data, dx, bx)) return kBadCommandLine;
        out.Returned = session.Direct(Code(call), dx, bx, fill);
        area.resize(LibrarySession::SlotSize);
        session.Memory().Read(data, LibrarySession::ResultArea, area);
    } else {
        if (!PushArguments(call, host)) return kBadCommandLine;
        out.Returned = call.Name ? session.ByName(NameBytes(*call.Name), count) : session.Stack(Code(call), count);
    }
    out.Delivered = session.Delivered();
    out.Services.assign(host.Services().begin(), host.Services().end());
    return kRan;
}

#ifdef DECREAL_WITH_X86EMU
// The same request made by the host program in 8086 assembly on the emulated machine. The
// argument stack and value area sit where the sample host keeps them, and so do the direct-mode
// areas; a Reference's target (stack mode only) is placed in host memory from kTargetsAt on.
constexpr std::uint16_t kTargetsAt = platform::AssemblyHost::ScratchOffset + 0x2000;

std::optional<std::uint16_t> PlaceTarget(platform::RealModeMemory& memory, const Arg& a, std::uint16_t& next) {
    using Kind = Arg::Kind;
    const std::uint16_t data = platform::AssemblyHost::DataSegment;
    std::vector<std::uint8_t> bytes;
    std::array<std::uint8_t, 16> descriptor{2, 0};
    std::uint16_t value = a.Value;
    switch (a.What) {
        case Kind::Real: bytes.assign(a.Real.Bytes.begin(), a.Real.Bytes.end()); descriptor = {8, 0, 0, 0, 1}; break;
        case Kind::Text:
            bytes.assign(a.Text.begin(), a.Text.end());
            bytes.push_back(0);
            descriptor = {static_cast<std::uint8_t>(a.Text.size() & 0xFF), static_cast<std::uint8_t>(a.Text.size() >> 8), 0, 0, 4};
            break;
        case Kind::Integer: descriptor[4] = 3; break;
        case Kind::Word: descriptor[4] = 2; break;
        case Kind::Empty: descriptor = {}; break;
        case Kind::Raw: descriptor[4] = a.TypeByte; break;
        case Kind::Reference: {
            const auto inner = PlaceTarget(memory, a.Target.front(), next);
            if (!inner) return std::nullopt;
            value = static_cast<std::uint16_t>(*inner + 2);
            descriptor[4] = 7;
            break;
        }
    }
    if (next + bytes.size() + descriptor.size() > platform::AssemblyHost::ScratchEnd) return std::nullopt;
    if (!bytes.empty()) {
        memory.Write(data, next, bytes);
        value = next;
        next = static_cast<std::uint16_t>(next + bytes.size());
    }
    descriptor[2] = static_cast<std::uint8_t>(value & 0xFF);
    descriptor[3] = static_cast<std::uint8_t>(value >> 8);
    const std::uint16_t at = next;
    memory.Write(data, at, descriptor);
    next = static_cast<std::uint16_t>(next + descriptor.size());
    return at;
}

std::optional<platform::HostArgument> HostArgumentFor(platform::RealModeMemory& memory, const Arg& a, std::uint16_t& next) {
    using platform::HostArgument;
    switch (a.What) {
        case Arg::Kind::Real: return HostArgument::Real(a.Real.Bytes);
        case Arg::Kind::Text: return HostArgument::Text(a.Text);
        case Arg::Kind::Integer: return HostArgument::Integer(a.Value);
        case Arg::Kind::Word: return HostArgument::Word16(a.Value);
        case Arg::Kind::Empty: return HostArgument::Empty();
        case Arg::Kind::Raw: return HostArgument::Raw(a.TypeByte, a.Value, 2);
        case Arg::Kind::Reference: {
            const auto at = PlaceTarget(memory, a.Target.front(), next);
            if (!at) return std::nullopt;
            return HostArgument::Raw(7, static_cast<std::uint16_t>(*at + 2), 2);
        }
    }
    return std::nullopt;
}

struct EmulatedWorld {
    platform::X86emuMachine Machine;
    platform::Dos Dos{Machine};
    host::Library Library;
    platform::AssemblyHost Host{Machine};
    EmulatedWorld() { Dos.AddProgram(std::string(LibrarySession::ProgramName), Library); }
};

int RunOnceEmulated(const Invocation& call, std::uint8_t fill, Outcome& out, std::vector<std::uint8_t>& area) {
    using platform::AssemblyHost;
    EmulatedWorld world;
    if (world.Host.Load(LibrarySession::ProgramName) != AssemblyHost::LoadStatus::Attached) {
        Fail("the library did not hand over to the assembly host");
        return kMachineFailed;
    }
    platform::RealModeMemory& memory = world.Machine.Memory();
    constexpr std::uint16_t data = AssemblyHost::DataSegment;
    platform::HostRequest request;
    request.Code = Code(call);
    request.CX = static_cast<std::uint16_t>(call.Count.value_or(static_cast<int>(call.Args.size())));
    const bool direct = IsDirect(call);
    if (direct) {
        if (!DirectRegisters(call, memory, data, request.DX, request.BX)) return kBadCommandLine;
        memory.Fill(data, LibrarySession::ResultArea, LibrarySession::SlotSize, fill);
        request.CX = LibrarySession::ResultArea;
    } else {
        std::uint16_t next = kTargetsAt;
        for (const Arg& a : call.Args) {
            auto argument = HostArgumentFor(memory, a, next);
            if (!argument) {
                Fail("the references do not fit the assembly host's memory");
                return kBadCommandLine;
            }
            request.Arguments.push_back(std::move(*argument));
        }
        if (call.Name) {
            memory.Write(data, AssemblyHost::NameOffset, NameBytes(*call.Name));
            request.BX = AssemblyHost::NameOffset;
        }
    }
    std::vector<platform::HostOutcome> outcomes;
    try {
        outcomes = world.Host.Run(std::span(&request, 1));
    } catch (const std::invalid_argument& e) {
        Fail(std::string("the arguments do not fit the assembly host: ") + e.what());
        return kBadCommandLine;
    }
    const platform::HostOutcome& o = outcomes.front();
    out.Returned = {o.BX, (o.Flags & platform::CarryFlag) != 0};
    out.Delivered.Present = o.Delivered;
    out.Delivered.Type = o.Type;
    out.Delivered.Value = o.Value;
    out.Delivered.Size = o.Size;
    out.Delivered.Copied = static_cast<std::uint16_t>(o.Data.size());
    std::copy(o.Data.begin(), o.Data.end(), out.Delivered.Bytes.begin());
    for (const platform::HostServiceCall& c : o.Services) {
        SampleHost::ServiceCall s;
        s.In.SI = c.SI;
        s.In.AX = c.AX;
        s.In.BX = c.BX;
        s.In.CX = c.CX;
        s.In.DX = c.DX;
        s.Out.BX = c.BXOut;
        out.Services.push_back(s);
    }
    if (direct) {
        area.resize(LibrarySession::SlotSize);
        memory.Read(data, LibrarySession::ResultArea, area);
    }
    return kRan;
}
#endif

int Run(const Invocation& call, Outcome& out) {
    std::vector<std::uint8_t> first;
    std::vector<std::uint8_t> second;
    if (const int status = RunOnce(call, 0x00, out, first); status != kRan) return status;
    if (!IsDirect(call)) return kRan;
    Outcome again;
    if (const int status = RunOnce(call, 0xFF, again, second); status != kRan) return status;
    std::size_t end = 0;
    for (std::size_t k = 0; k < first.size(); ++k) {
        if (first[k] != 0x00 || second[k] != 0xFF) end = k + 1;
    }
    out.Written.assign(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(end));
    return kRan;
}

// What a host knows a direct-mode request delivered: its row's result type, or on failure the
// type of the default result for that failure.
std::optional<platform::ValueType> DirectResultType(const Invocation& call, std::uint16_t code) {
    using platform::ValueType;
    using host::AdapterKind;
    const host::FunctionEntry* row = Row(call);
    if (row == nullptr || code == 0xFFFF) return std::nullopt;
    switch (row->Adapter) {
        case AdapterKind::RealCompare: return ValueType::Integer;
        case AdapterKind::RealToInteger: return code == 0 ? ValueType::Integer : ValueType::Empty;
        case AdapterKind::RealToText: return ValueType::Text;
        case AdapterKind::RealToCharacter: return code == 15 ? ValueType::Empty : ValueType::Text;
        default: return code == 0 ? ValueType::Real : ValueType::Integer;
    }
}

struct Result {
    bool Present = false;
    platform::ValueType Type = platform::ValueType::Empty;
    std::vector<std::uint8_t> Bytes;
};

Result Delivered(const Invocation& call, const Outcome& out) {
    using platform::ValueType;
    Result r;
    if (IsDirect(call)) {
        const auto type = DirectResultType(call, out.Returned.Code);
        if (!type || out.Written.empty()) return r;
        r = {true, *type, out.Written};
        return r;
    }
    const auto& d = out.Delivered;
    if (!d.Present) return r;
    r.Present = true;
    r.Type = static_cast<ValueType>(d.Type);
    if (r.Type == ValueType::Real || r.Type == ValueType::Text) {
        r.Bytes.assign(d.Bytes.begin(), d.Bytes.begin() + d.Copied);
    } else {
        r.Bytes = {static_cast<std::uint8_t>(d.Value & 0xFF), static_cast<std::uint8_t>(d.Value >> 8)};
    }
    return r;
}

const char* TypeName(platform::ValueType type) {
    switch (type) {
        case platform::ValueType::Real: return "Real";
        case platform::ValueType::Integer: return "Integer";
        case platform::ValueType::Text: return "Text";
        case platform::ValueType::Empty: return "Empty";
        case platform::ValueType::Word: return "Word";
        case platform::ValueType::Reference: return "Reference";
    }
    return "Unknown";
}

// The exact value of a stored real in decimal, or nothing for bytes with a nibble above 9.
std::optional<std::string> ExactDecimal(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != 8) return std::nullopt;
    const bool negative = (bytes[0] & 0x80) == 0;
    const int exponent = ((negative ? ~bytes[0] : bytes[0]) & 0x7F) - 64;
    std::uint64_t mantissa = 0;
    for (std::size_t k = 1; k < 8; ++k) {
        const int high = bytes[k] >> 4;
        const int low = bytes[k] & 0x0F;
        if (high > 9 || low > 9) return std::nullopt;
        mantissa = mantissa * 100 + static_cast<std::uint64_t>(high * 10 + low);
    }
    constexpr std::uint64_t kTen14 = 100000000000000ull;
    if (negative) mantissa = kTen14 - mantissa;
    if (mantissa == 0) return std::string("0");
    std::string digits = std::to_string(mantissa);
    int point = exponent + static_cast<int>(digits.size()) - 14;  // digits before the point
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string text = negative ? "-" : "";
    const int length = static_cast<int>(digits.size());
    if (point > 20 || point < -20) {
        text += digits.substr(0, 1);
        if (length > 1) text += "." + digits.substr(1);
        return text + "E" + std::to_string(point - 1);
    }
    if (point <= 0) return text + "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    if (point >= length) return text + digits + std::string(static_cast<std::size_t>(point - length), '0');
    return text + digits.substr(0, static_cast<std::size_t>(point)) + "." + digits.substr(static_cast<std::size_t>(point));
}

std::int16_t Signed(std::span<const std::uint8_t> bytes) {
    return static_cast<std::int16_t>(bytes.size() >= 2 ? bytes[0] | (bytes[1] << 8) : 0);
}

std::span<const std::uint8_t> TextPart(const Result& r, bool direct) {
    std::span<const std::uint8_t> bytes = r.Bytes;
    if (direct && !bytes.empty() && bytes.back() == 0) bytes = bytes.first(bytes.size() - 1);
    return bytes;
}

std::string JsonReport(const Invocation& call, const Outcome& out) {
    const bool direct = IsDirect(call);
    const Result r = Delivered(call, out);
    const std::string_view codeName = ResultCodeName(out.Returned.Code);
    std::string s = "{\"code\": " + std::to_string(out.Returned.Code) + ", \"code_name\": " +
                    (codeName.empty() ? std::string("null") : "\"" + std::string(codeName) + "\"") +
                    ", \"carry\": " + (out.Returned.Carry ? "true" : "false");
    s += ", \"result\": ";
    if (!r.Present) {
        s += "null";
    } else {
        s += "{\"type\": \"";
        s += TypeName(r.Type);
        s += "\", \"hex\": \"";
        batch::AppendHex(s, r.Bytes);
        s += '"';
        if (r.Type == platform::ValueType::Real) {
            const auto value = ExactDecimal(r.Bytes);
            s += ", \"value\": " + (value ? "\"" + *value + "\"" : std::string("null"));
        } else if (r.Type == platform::ValueType::Integer) {
            s += ", \"value\": " + std::to_string(Signed(r.Bytes));
        } else if (r.Type == platform::ValueType::Text) {
            s += ", \"text\": ";
            AppendJsonString(s, TextPart(r, direct));
        }
        s += '}';
    }
    s += ", \"services\": [";
    for (std::size_t k = 0; k < out.Services.size(); ++k) {
        const auto& c = out.Services[k];
        if (k > 0) s += ", ";
        s += "{\"si\": " + std::to_string(c.In.SI) + ", \"in\": {\"ax\": " + std::to_string(c.In.AX) +
             ", \"bx\": " + std::to_string(c.In.BX) + ", \"cx\": " + std::to_string(c.In.CX) +
             ", \"dx\": " + std::to_string(c.In.DX) + "}, \"out\": {\"bx\": " + std::to_string(c.Out.BX) + "}}";
    }
    s += ']';
    if (direct) {
        s += ", \"written\": \"";
        batch::AppendHex(s, out.Written);
        s += '"';
    }
    s += "}\n";
    return s;
}

const char* ServiceName(std::uint16_t si) {
    switch (si) {
        case 2: return "ReturnResult";
        case 3: return "ReleaseArguments";
        case 4: return "LocateArgument";
        case 6: return "ArgumentWord";
        default: return "unknown";
    }
}

std::string TextReport(const Invocation& call, const Outcome& out) {
    const bool direct = IsDirect(call);
    std::string text;
    if (call.Trace) {
        for (const auto& c : out.Services) {
            std::array<char, 128> line{};
            std::snprintf(line.data(), line.size(), "service %u %-16s in: ax=%04X bx=%04X cx=%04X dx=%04X  out: bx=%04X\n",
                          c.In.SI, ServiceName(c.In.SI), c.In.AX, c.In.BX, c.In.CX, c.In.DX, c.Out.BX);
            text += line.data();
        }
    }
    const Result r = Delivered(call, out);
    text += "result: ";
    if (!r.Present) {
        text += "none";
    } else {
        text += TypeName(r.Type);
        text += ' ';
        batch::AppendHex(text, r.Bytes);
        if (r.Type == platform::ValueType::Real) {
            text += " = " + ExactDecimal(r.Bytes).value_or("(not a canonical number)");
        } else if (r.Type == platform::ValueType::Integer) {
            text += " = " + std::to_string(Signed(r.Bytes));
        } else if (r.Type == platform::ValueType::Text) {
            text += " = ";
            batch::AppendQuoted(text, TextPart(r, direct));
        }
    }
    text += '\n';
    if (direct) {
        std::string written;
        batch::AppendHex(written, out.Written);
        text += "written: " + (written.empty() ? std::string("nothing") : written) + "\n";
    }
    const std::string_view codeName = ResultCodeName(out.Returned.Code);
    text += "code: " + std::to_string(out.Returned.Code) + (codeName.empty() ? "" : " ") + std::string(codeName) + "\n";
    text += std::string("carry: ") + (out.Returned.Carry ? "set" : "clear") + "\n";
    return text;
}

// A name the library did not know that is one of its names in upper case.
std::optional<std::string_view> UpperCaseName(const Invocation& call, const Outcome& out) {
    if (!call.Name || out.Returned.Code != 0xFFFF) return std::nullopt;
    std::string upper = *call.Name;
    for (char& c : upper) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    const host::FunctionEntry* row = NamedRow(upper);
    if (upper == *call.Name || row == nullptr) return std::nullopt;
    return row->Name;
}

}  // namespace

int RunCallCommand(std::span<const std::string_view> args) {
    Invocation call;
    if (!ParseCommandLine(args, call)) return kBadCommandLine;
    Outcome out;
    try {
        if (const int status = Run(call, out); status != kRan) return status;
    } catch (const platform::MachineFault& fault) {
        std::fprintf(stderr, "decreal call: the machine stopped: %s\n", fault.what());
        return kMachineFailed;
    }
    Output output(stdout);
    output.Write(call.Json ? JsonReport(call, out) : TextReport(call, out));
    const int status = output.Finish(stderr, "call", 0);
    if (const auto name = UpperCaseName(call, out); name && status == 0) {
        std::fprintf(stderr, "decreal call: the library knows no %s, but it has %.*s: its names are upper case\n",
                     Quoted(*call.Name).c_str(), static_cast<int>(name->size()), name->data());
    }
    return status;
}

}  // namespace decreal::tool
