// `decreal call --machine x86emu`: the same request made by the host program in 8086 assembly on
// the emulated machine, to the native library or, with --program, to a DOS program file that runs
// there instruction by instruction; built only where the emulated machine and that host are. The argument
// stack and value area sit where the sample host keeps them, and so do the direct-mode areas; a
// Reference's target (stack mode only) is placed in host memory from kTargetsAt on.

#include <optional>
#include <stdexcept>
#include <utility>

#include "host/library.hpp"
#include "platform/hosted_program.hpp"
#include "platform/mz_program.hpp"
#include "platform/x86emu_machine.hpp"
#include "platform/x86host/assembly_host.hpp"
#include "tools/decreal/call_request.hpp"

namespace decreal::tool::call {

namespace {

// Leaves the first 0x2000 bytes from ScratchOffset alone. RunIn hands out space upward from here
// as far as ScratchEnd.
constexpr std::uint16_t kTargetsAt = platform::AssemblyHost::ScratchOffset + 0x2000;

using EmulatedWorld = platform::HostedProgram<host::Library, platform::X86emuMachine, platform::AssemblyHost>;
using ProgramWorld = platform::HostedProgram<platform::MzProgram, platform::X86emuMachine, platform::AssemblyHost>;

// Counts the instructions that run outside the assembly host's code, from now until it is gone.
class LibraryInstructionCount {
public:
    explicit LibraryInstructionCount(platform::X86emuMachine& machine) : machine_(machine) {
        // A real-mode segment starts at sixteen times its number, so segment 0x1000 would start at
        // linear 0x10000. The range is half open: first belongs to the host, end does not.
        constexpr std::uint32_t first = std::uint32_t{platform::AssemblyHost::CodeSegment} << 4;
        constexpr std::uint32_t end = first + platform::AssemblyHost::MaxImage;
        machine_.ObserveInstructions([this](std::uint32_t linear) {
            if (linear < first || linear >= end) ++count_;
        });
    }
    // The callback holds a pointer to this object, so it has to be removed before the object goes;
    // otherwise the machine would count into a dead one.
    ~LibraryInstructionCount() { machine_.ObserveInstructions(nullptr); }
    // A copy would not be the object the callback counts into, and destroying either one would
    // stop the counting.
    LibraryInstructionCount(const LibraryInstructionCount&) = delete;
    LibraryInstructionCount& operator=(const LibraryInstructionCount&) = delete;
    std::uint64_t Count() const { return count_; }

private:
    platform::X86emuMachine& machine_;
    std::uint64_t count_ = 0;
};

// A template because the two worlds differ in type but are used alike. The order matters: load the
// program, place the request's data in memory, run, then read the results back. Services are
// appended to out, so it must arrive fresh. fill and area matter only in direct mode.
template <class World>
int RunIn(World& world, const Invocation& call, std::uint8_t fill, Outcome& out, std::vector<std::uint8_t>& area) {
    using platform::AssemblyHost;
    if (world.Host.Load(world.ProgramName) != AssemblyHost::LoadStatus::Attached) {
        Fail("the library did not hand over to the assembly host");
        return kMachineFailed;
    }
    platform::RealModeMemory& memory = world.Machine.Memory();
    constexpr std::uint16_t data = AssemblyHost::DataSegment;
    platform::HostRequest request;
    request.Code = Code(call);
    // Holds for stack mode only: a direct request replaces CX with the result address below, so
    // --count has no effect there.
    request.CX = static_cast<std::uint16_t>(call.Count.value_or(static_cast<int>(call.Args.size())));
    const bool direct = IsDirect(call);
    if (direct) {
        if (!DirectRegisters(call, memory, data, request.DX, request.BX)) return kBadCommandLine;
        // Run compares two requests made over different fills to find what the library wrote, so
        // the whole slot must hold the fill before the call.
        memory.Fill(data, LibrarySession::ResultArea, LibrarySession::SlotSize, fill);
        request.CX = LibrarySession::ResultArea;
    } else {
        std::uint16_t next = kTargetsAt;
        // Hands out consecutive blocks. next is shared by all arguments of the request, so the
        // targets of different references never overlap.
        const auto store = [&](std::span<const std::uint8_t> bytes) -> std::optional<std::uint16_t> {
            // The sum is computed as a size_t, so it cannot wrap at 64 KB and slip past the limit.
            if (next + bytes.size() > AssemblyHost::ScratchEnd) return std::nullopt;
            const std::uint16_t at = next;
            memory.Write(data, at, bytes);
            next = static_cast<std::uint16_t>(next + bytes.size());
            return at;
        };
        for (const Arg& a : call.Args) {
            auto argument = platform::ResolveReference(HostArgumentOf(a), store);
            if (!argument) {
                Fail("the references do not fit the assembly host's memory");
                return kBadCommandLine;
            }
            request.Arguments.push_back(std::move(*argument));
        }
        // A request by name travels as code 0 with BX pointing at the name. An even --code leaves
        // BX as HostRequest set it.
        if (call.Name) {
            memory.Write(data, AssemblyHost::NameOffset, NameBytes(*call.Name));
            request.BX = AssemblyHost::NameOffset;
        }
    }
    std::vector<platform::HostOutcome> outcomes;
    std::optional<LibraryInstructionCount> counted;
    // Started after Load so that loading is not counted, and only for a DOS program, whose own
    // instructions run on the emulated CPU.
    if (call.Program) counted.emplace(world.Machine);
    try {
        outcomes = world.Host.Run(std::span(&request, 1));
    } catch (const std::invalid_argument& e) {
        Fail(std::string("the arguments do not fit the assembly host: ") + e.what());
        return kBadCommandLine;
    }
    if (counted) out.Instructions = counted->Count();
    // One request was passed in, so its outcome is the first.
    const platform::HostOutcome& o = outcomes.front();
    out.Returned = {o.BX, (o.Flags & platform::CarryFlag) != 0};
    out.Delivered.Present = o.Delivered;
    out.Delivered.Type = o.Type;
    out.Delivered.Value = o.Value;
    out.Delivered.Size = o.Size;
    out.Delivered.Copied = static_cast<std::uint16_t>(o.Data.size());
    std::copy(o.Data.begin(), o.Data.end(), out.Delivered.Bytes.begin());
    // Converted to the sample host's record type so that the reports need not know which machine
    // ran.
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
        // Returns the whole slot, untouched fill included; Run cuts it down to the written part.
        area.resize(LibrarySession::SlotSize);
        memory.Read(data, LibrarySession::ResultArea, area);
    }
    return kRan;
}

}  // namespace

// Every call builds a new world, and reads the program file again, so the second run of a direct
// request starts from a new machine rather than from what the first left behind. A file that is
// not a usable program counts as a bad command line, not as a machine failure.
int RunEmulated(const Invocation& call, std::uint8_t fill, Outcome& out, std::vector<std::uint8_t>& area) {
    if (!call.Program) {
        EmulatedWorld world;
        return RunIn(world, call, fill, out, area);
    }
    std::optional<platform::MzProgram> program;
    try {
        program.emplace(platform::MzProgram::FromFile(*call.Program));
    } catch (const platform::BadProgram& e) {
        Fail("--program " + *call.Program + ": " + e.what());
        return kBadCommandLine;
    }
    ProgramWorld world(std::move(*program));
    return RunIn(world, call, fill, out, area);
}

bool EmulatorBuilt() { return true; }

}  // namespace decreal::tool::call
