// `decreal call --machine x86emu`: the same request made by the host program in 8086 assembly on
// the emulated machine; built only where the emulated machine and that host are. The argument
// stack and value area sit where the sample host keeps them, and so do the direct-mode areas; a
// Reference's target (stack mode only) is placed in host memory from kTargetsAt on.

#include <stdexcept>

#include "host/library.hpp"
#include "platform/dos.hpp"
#include "platform/x86emu_machine.hpp"
#include "platform/x86host/assembly_host.hpp"
#include "tools/decreal/call_request.hpp"

namespace decreal::tool::call {

namespace {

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

}  // namespace

int RunEmulated(const Invocation& call, std::uint8_t fill, Outcome& out, std::vector<std::uint8_t>& area) {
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
        platform::SampleHost::ServiceCall s;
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

bool EmulatorBuilt() { return true; }

}  // namespace decreal::tool::call
