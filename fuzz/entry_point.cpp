// The library's entry point, reached as a host reaches it: a fresh simulated machine with DOS,
// the library loaded by the sample host, then one request with arbitrary code and registers over
// an arbitrary argument stack and arbitrary bytes anywhere in the host's data segment.
//
// Checked on every request: BX is a result code and carry is set exactly for 0xFFFF; DS, SS, SP
// and BP come back as they went and ES is the library's; the library's stack above the handed-over
// SP is untouched. An unknown name (code 0) and codes 62 to 255 call no service, deliver nothing
// and write nothing. Stack mode calls only services 2, 3, 4 and 6 and ends with service 3 directly
// followed by the one service 2, also before an error code, which then comes with the default
// result (zero, or the empty text). Direct mode calls no service and writes host memory only at
// the result address, no more than the row's result takes, a zero there before an error code.
//
// Layout: code, BX, CX, DX (2 bytes each, low first), the 9 name bytes of a by-name request, the
// number of arguments, each argument (a kind byte, then its fields), the number of memory
// patches, each patch (offset, length, bytes). The patches land after the pushes, so they may
// overwrite descriptors, texts and the stack itself.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/harness.hpp"
#include "host/function_table.hpp"
#include "host/library.hpp"
#include "platform/dos.hpp"
#include "platform/sample_host.hpp"
#include "platform/simulated_machine.hpp"

namespace {

using decreal::fuzz::Fields;
using decreal::fuzz::Require;
using decreal::platform::Registers;
using decreal::platform::SampleHost;

constexpr std::uint8_t FirstUnknownCode = 62;
constexpr std::uint16_t UnknownName = 0xFFFF;
constexpr std::uint16_t LibraryDataBytes = 0x1000;
constexpr std::size_t SegmentBytes = 0x10000;

bool IsResultCode(std::uint16_t bx) { return bx == 0 || bx == 12 || bx == 14 || bx == 15 || bx == 190 || bx == UnknownName; }

// One argument the input asks for: a descriptor of any type byte and value, a real, a text with
// or without its terminator, a reference to a stored descriptor, or a reference to anywhere.
void PushArgument(SampleHost& host, Fields& in) {
    const std::uint8_t kind = in.Byte();
    switch (kind % 6) {
        case 0: {
            const std::uint8_t type = in.Byte();
            const std::uint16_t value = in.Word();
            host.PushDescriptor(type, value, in.Word());
            break;
        }
        case 1: {
            const decreal::DecReal x = in.Real();
            host.PushReal(x.Bytes);
            break;
        }
        case 2:
        case 3: {
            std::vector<std::uint8_t> text(in.Byte());
            for (auto& c : text) c = in.Byte();
            if (kind % 6 == 2) {
                host.PushText(text);
            } else if (const auto at = host.StoreBytes(text)) {
                host.PushDescriptor(4, *at, static_cast<std::uint16_t>(text.size()));
            }
            break;
        }
        case 4: {
            const std::uint8_t type = in.Byte();
            const std::uint16_t value = in.Word();
            if (const auto at = host.StoreDescriptor(type, value)) host.PushDescriptor(7, static_cast<std::uint16_t>(*at + 2));
            break;
        }
        default:
            host.PushDescriptor(7, in.Word());
            break;
    }
}

std::vector<std::uint8_t> Snapshot(decreal::platform::RealModeMemory& memory, std::uint16_t segment, std::uint16_t from,
                                   std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    memory.Read(segment, from, bytes);
    return bytes;
}

// True when every byte that differs lies within `span` bytes from `at`, offsets wrapping.
bool ChangedOnlyNear(const std::vector<std::uint8_t>& before, std::vector<std::uint8_t> after, std::uint16_t at,
                     std::uint16_t span) {
    for (std::uint16_t k = 0; k < span; ++k) {
        const auto j = static_cast<std::uint16_t>(at + k);
        after[j] = before[j];
    }
    return after == before;
}

// The most bytes a direct-mode request of the row may write at its result address: its result,
// or the default result of an error (two zero bytes, or the empty text's terminator).
std::uint16_t DirectResultBytes(decreal::host::AdapterKind adapter) {
    using decreal::host::AdapterKind;
    switch (adapter) {
        case AdapterKind::RealCompare:
        case AdapterKind::RealToInteger:
        case AdapterKind::RealToCharacter:
            return 2;
        case AdapterKind::RealToText:
            return 256;
        default:
            return 8;
    }
}

// `count`: the arguments the request has, which service 3 releases.
void CheckStackMode(const SampleHost& host, const Registers& out, std::uint16_t count) {
    const auto services = host.Services();
    if (host.ServiceCount() > SampleHost::ServiceLogCapacity) return;
    const auto n = services.size();
    Require(n >= 2, "a stack-mode request ended without services 3 and 2");
    Require(services[n - 1].In.SI == 2 && services[n - 2].In.SI == 3, "services 3 and 2 do not end the request");
    Require(services[n - 2].In.CX == count, "service 3 released another number of arguments");
    for (std::size_t k = 0; k + 2 < n; ++k) {
        const std::uint16_t si = services[k].In.SI;
        Require(si == 4 || si == 6, "a service other than 4 or 6 before the result");
    }
    const SampleHost::Delivered& d = host.Result();
    Require(d.Present, "no result delivered");
    if (out.BX == 0) {
        Require(d.Type == 1 || d.Type == 3 || d.Type == 4, "success delivered a result of no result type");
        if (d.Type == 1) Require(d.Size == 8, "a real delivered with a size other than 8");
        if (d.Type == 3) Require(d.Size == 2, "an integer delivered with a size other than 2");
        if (d.Type == 4) Require(d.Size < 256, "a text delivered longer than its buffer holds");
        return;
    }
    if (d.Type == 4) {
        Require(d.Size == 0, "an error's default text is not empty");
    } else {
        Require(d.Value == 0 && d.Size == 2, "an error's default result is not the value 0");
    }
}

// The machine with DOS and the library loaded by the sample host, built once per process: a
// fresh load costs a megabyte of new memory, more than a request. Before each input the host's
// data segment and the library's are set back to what the load left, and after it the memory
// outside them must still be so. The library instance itself lives on from input to input, as it
// does for a host that makes many requests; what the checks look at does not depend on its
// generator or its working context.
class World {
public:
    World() : dos_(machine_) {
        dos_.AddProgram("DECREAL.EXE", library_);
        Require(host_.Load("DECREAL.EXE"), "the library did not load");
        ReadAll(loaded_);
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    SampleHost& Host() { return host_; }
    decreal::platform::RealModeMemory& Memory() { return machine_.Memory(); }

    void Reset(std::uint16_t segment, std::uint16_t libraryData) {
        Restore(segment, SegmentBytes);
        Restore(libraryData, LibraryDataBytes);
        host_.ClearArguments();
    }

    // True when no byte outside the given segment (64 KiB) and the library's data changed.
    bool UnchangedOutside(std::uint16_t segment, std::uint16_t libraryData) {
        ReadAll(now_);
        const auto drop = [&](std::uint32_t from, std::uint32_t count) {
            std::copy_n(loaded_.begin() + from, count, now_.begin() + from);
        };
        drop(static_cast<std::uint32_t>(segment) << 4, SegmentBytes);
        drop(static_cast<std::uint32_t>(libraryData) << 4, LibraryDataBytes);
        return now_ == loaded_;
    }

private:
    void Restore(std::uint16_t segment, std::uint32_t count) {
        const auto from = std::span<const std::uint8_t>(loaded_).subspan(static_cast<std::uint32_t>(segment) << 4, count);
        Memory().Write(segment, 0, from);
    }

    static constexpr std::uint32_t Chunks = decreal::platform::RealModeMemory::Size / SegmentBytes;
    static constexpr std::uint16_t Segment(std::uint32_t k) { return static_cast<std::uint16_t>(k * (SegmentBytes >> 4)); }
    void ReadAll(std::vector<std::uint8_t>& out) {
        out.resize(decreal::platform::RealModeMemory::Size);
        for (std::uint32_t k = 0; k < Chunks; ++k) {
            Memory().Read(Segment(k), 0, std::span<std::uint8_t>(out).subspan(k * SegmentBytes, SegmentBytes));
        }
    }

    decreal::platform::SimulatedMachine machine_;
    decreal::platform::Dos dos_;
    decreal::host::Library library_;
    SampleHost host_{machine_};
    std::vector<std::uint8_t> loaded_;
    std::vector<std::uint8_t> now_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace decreal;
    Fields in(data, size);
    const std::uint8_t code = in.Byte();
    const std::uint16_t bx = in.Word();
    const std::uint16_t cx = in.Word();
    const std::uint16_t dx = in.Word();
    std::array<std::uint8_t, 9> name{};
    for (auto& c : name) c = in.Byte();

    static World world;
    SampleHost& host = world.Host();
    auto& memory = world.Memory();
    const std::uint16_t hostData = host.Layout().DataSegment;
    const std::uint16_t libraryData = host.Library().Regs.CX;
    const std::uint16_t sp = host.Library().Regs.DX;
    world.Reset(hostData, libraryData);

    const int arguments = in.Byte() % (SampleHost::ArgumentCapacity + 2);
    for (int k = 0; k < arguments; ++k) PushArgument(host, in);
    if (code == 0) memory.Write(hostData, SampleHost::NameOffset, name);
    const int patches = in.Byte() % 8;
    for (int k = 0; k < patches; ++k) {
        const std::uint16_t at = in.Word();
        std::vector<std::uint8_t> bytes(in.Byte() % 64);
        for (auto& b : bytes) b = in.Byte();
        for (std::size_t j = 0; j < bytes.size(); ++j) memory.Write8(hostData, static_cast<std::uint16_t>(at + j), bytes[j]);
    }

    const auto stackBefore = Snapshot(memory, libraryData, sp, LibraryDataBytes - sp);
    const auto hostBefore = Snapshot(memory, hostData, 0, SegmentBytes);
    const Registers out = host.Request(code, code == 0 ? SampleHost::NameOffset : bx, cx, dx);
    const auto hostAfter = Snapshot(memory, hostData, 0, SegmentBytes);
    Require(world.UnchangedOutside(hostData, libraryData), "memory outside the host's and the library's data was written");

    Require(IsResultCode(out.BX), "BX is not a result code");
    Require(out.Carry() == (out.BX == UnknownName), "carry differs from BX = 0xFFFF");
    Require(out.DS == libraryData && out.SS == libraryData && out.SP == sp && out.BP == SampleHost::RequestBP,
            "DS, SS, SP or BP not given back");
    Require(out.ES == libraryData, "ES is not the library's data segment");
    Require(Snapshot(memory, libraryData, sp, LibraryDataBytes - sp) == stackBefore, "the stack above SP was written");

    if (out.BX == UnknownName) {
        Require(code == 0 || code >= FirstUnknownCode, "a request by number answered as an unknown name");
        Require(host.ServiceCount() == 0 && !host.Result().Present, "an unknown name called a service");
        Require(hostAfter == hostBefore, "an unknown name wrote host memory");
        return 0;
    }
    Require(code < FirstUnknownCode, "a code beyond the table was served");
    Require(code == 0 || out.BX != 190, "a request by number failed on its argument count");
    if ((code & 1) != 0) {
        Require(host.ServiceCount() == 0, "a direct-mode request called a service");
        const std::uint16_t span = DirectResultBytes(host::FunctionTable()[code >> 1].Adapter);
        Require(ChangedOnlyNear(hostBefore, hostAfter, cx, span), "direct mode wrote host memory beyond its result");
        if (out.BX != 0) Require(hostAfter[cx] == 0, "an error in direct mode without its default result");
        return 0;
    }
    CheckStackMode(host, out, code == 0 ? cx : host::FunctionTable()[code >> 1].Arity);
    return 0;
}
