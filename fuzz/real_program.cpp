// The real DOS program (DECREAL.EXE) on the emulated CPU, reached as fuzz_entry_point reaches the
// native library: DOS and the sample host on the emulated machine, the program loaded and
// started there, then one request with arbitrary code and registers over an arbitrary argument
// stack and arbitrary host memory (layout and checks: fuzz/entry_request.hpp). Beyond those
// checks, every request must return within an instruction budget, and every byte the program's
// code writes during it must lie in the program's data segment or, in direct mode, within the
// row's result at the host's result address.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/entry_request.hpp"
#include "platform/mz_program.hpp"
#include "platform/x86emu_machine.hpp"

namespace {

using namespace decreal;

// Far above the costliest request the program serves (a few hundred thousand instructions).
constexpr std::uint64_t kBudget = 20'000'000;

// Where the emulated code may write during one request, and the first write that went elsewhere.
struct Writes {
    std::uint32_t DataFrom = 0, DataTo = 0;  // the library's data segment, linear
    std::uint32_t Host = 0;                  // the host's data segment, linear
    std::uint16_t Result = 0, ResultBytes = 0;
    bool Stray = false;
    std::uint32_t StrayAt = 0;

    bool Allowed(std::uint32_t linear) const {
        if (linear >= DataFrom && linear < DataTo) return true;
        if (linear < Host || linear - Host >= fuzz::SegmentBytes) return false;
        return static_cast<std::uint16_t>(linear - Host - Result) < ResultBytes;
    }
    void Seen(std::uint32_t linear, int bytes) {
        for (int k = 0; k < bytes; ++k) {
            const std::uint32_t at = (linear + static_cast<std::uint32_t>(k)) & (platform::RealModeMemory::Size - 1);
            if (!Stray && !Allowed(at)) {
                Stray = true;
                StrayAt = at;
            }
        }
    }
};

// The program's own paths, for libFuzzer to steer by: its code is not instrumented, so each edge
// between two emulated instructions counts in a table that libFuzzer reads as coverage.
constexpr std::size_t kEdges = 1 << 16;
__attribute__((used, section("__libfuzzer_extra_counters"))) std::uint8_t edgeCounts[kEdges];

struct Edges {
    std::uint32_t Previous = 0;
    void Seen(std::uint32_t linear) {
        ++edgeCounts[(Previous ^ linear) & (kEdges - 1)];
        Previous = linear >> 1;
    }
};

std::string Linear(std::uint32_t at) {
    char text[16];
    std::snprintf(text, sizeof text, "%05X", at);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static platform::MzProgram program = platform::MzProgram::FromFile(DECREAL_PROGRAM_PATH);
    static fuzz::World<platform::X86emuMachine> world(program, kBudget);
    fuzz::Fields in(data, size);
    const fuzz::EntryRequest r = fuzz::PlaceRequest(world, in);
    const fuzz::Before before = fuzz::Remember(world);

    Writes writes;
    writes.DataFrom = static_cast<std::uint32_t>(world.LibraryData()) << 4;
    writes.DataTo = writes.DataFrom + world.LibraryDataBytes();
    writes.Host = static_cast<std::uint32_t>(world.HostData()) << 4;
    if ((r.Code & 1) != 0 && r.Code < fuzz::FirstUnknownCode) {
        writes.Result = r.CX;
        writes.ResultBytes = fuzz::DirectResultBytes(host::FunctionTable()[r.Code >> 1].Adapter);
    }
    world.Machine().ObserveWrites([&writes](std::uint32_t linear, int bytes) { writes.Seen(linear, bytes); });
    Edges edges;
    world.Machine().ObserveInstructions([&edges](std::uint32_t linear) { edges.Seen(linear); });
    platform::Registers out;
    try {
        out = world.Host().Request(r.Code, r.BX, r.CX, r.DX, r.Unused);
    } catch (const platform::MachineFault& fault) {
        fuzz::Fail("the request did not return", fault.what());
    }
    world.Machine().ObserveWrites(nullptr);
    world.Machine().ObserveInstructions(nullptr);
    fuzz::Require(!writes.Stray, "the program wrote outside its data segment and the result", Linear(writes.StrayAt));
    fuzz::CheckRequest(world, r, before, out);
    return 0;
}
