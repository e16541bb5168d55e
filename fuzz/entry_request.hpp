#pragma once
// What the harnesses of the library's entry point share: a machine with DOS and the library
// loaded by the sample host, one request decoded from the fuzzer's bytes, and the checks every
// request must pass, whichever library (the native one, or the real program on the emulated CPU)
// serves it.
//
// Checked on every request: BX is a result code and carry is set exactly for 0xFFFF; DS, SS, SP
// and BP come back as they went and ES is the library's; the library's stack above the handed-over
// SP is untouched; no memory outside the host's and the library's data segments changed. An
// unknown name (code 0) and codes 62 to 255 call no service, deliver nothing and write nothing.
// Stack mode calls only services 2, 3, 4 and 6 and ends with service 3 directly followed by the
// one service 2, also before an error code, which then comes with the default result (zero, or
// the empty text). Direct mode calls no service and writes host memory only at the result
// address, no more than the row's result takes, a zero there before an error code.
//
// Layout: code, BX, CX, DX (2 bytes each, low first), the 9 name bytes of a by-name request, the
// number of arguments, each argument (a kind byte, then its fields), the number of memory
// patches, each patch (offset, length, bytes), then the entry's unused registers: AH, SI, DI (2
// bytes each) and the flags (2 bytes). The patches land after the pushes, so they may overwrite
// descriptors, texts and the stack itself.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/harness.hpp"
#include "host/function_table.hpp"
#include "platform/dos.hpp"
#include "platform/host_link.hpp"
#include "platform/sample_host.hpp"

namespace decreal::fuzz {

inline constexpr std::uint8_t FirstUnknownCode = 62;
inline constexpr std::uint16_t UnknownName = 0xFFFF;
inline constexpr std::size_t SegmentBytes = 0x10000;

inline bool IsResultCode(std::uint16_t bx) {
    return bx == 0 || bx == 12 || bx == 14 || bx == 15 || bx == 190 || bx == UnknownName;
}

// One argument the input asks for: a descriptor of any type byte and value, a real, a text with
// or without its terminator, a reference to a stored descriptor, or a reference to anywhere.
inline void PushArgument(platform::SampleHost& host, Fields& in) {
    const std::uint8_t kind = in.Byte();
    switch (kind % 6) {
        case 0: {
            const std::uint8_t type = in.Byte();
            const std::uint16_t value = in.Word();
            host.PushDescriptor(type, value, in.Word());
            break;
        }
        case 1: {
            const DecReal x = in.Real();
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
        default: host.PushDescriptor(7, in.Word()); break;
    }
}

inline std::vector<std::uint8_t> Snapshot(platform::RealModeMemory& memory, std::uint16_t segment, std::uint16_t from,
                                          std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    memory.Read(segment, from, bytes);
    return bytes;
}

// True when every byte that differs lies within `span` bytes from `at`, offsets wrapping.
inline bool ChangedOnlyNear(const std::vector<std::uint8_t>& before, std::vector<std::uint8_t> after, std::uint16_t at,
                            std::uint16_t span) {
    for (std::uint16_t k = 0; k < span; ++k) {
        const auto j = static_cast<std::uint16_t>(at + k);
        after[j] = before[j];
    }
    return after == before;
}

// The most bytes a direct-mode request of the row may write at its result address: its result,
// or the default result of an error (two zero bytes, or the empty text's terminator).
inline std::uint16_t DirectResultBytes(host::AdapterKind adapter) {
    using host::AdapterKind;
    switch (adapter) {
        case AdapterKind::RealCompare:
        case AdapterKind::RealToInteger:
        case AdapterKind::RealToCharacter: return 2;
        case AdapterKind::RealToText: return 256;
        default: return 8;
    }
}

// `count`: the arguments the request has, which service 3 releases.
inline void CheckStackMode(const platform::SampleHost& host, const platform::Registers& out, std::uint16_t count) {
    using platform::SampleHost;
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

// The machine with DOS and `library` loaded by the sample host, built once per process: a fresh
// load costs a megabyte of new memory, more than a request. Before each input the host's data
// segment and the library's are set back to what the load left, and after it the memory outside
// them must still be so. The library instance itself lives on from input to input, as it does
// for a host that makes many requests; what the checks look at does not depend on its generator
// or its working context.
template <class MachineType>
class World {
public:
    template <class... MachineArguments>
    explicit World(platform::Program& library, MachineArguments&&... machine)
        : machine_(std::forward<MachineArguments>(machine)...), dos_(machine_) {
        dos_.AddProgram("DECREAL.EXE", library);
        Require(host_.Load("DECREAL.EXE"), "the library did not load");
        // The data segment ends above the stack top, which the start-up keeps in its PSP copy.
        dataBytes_ = static_cast<std::uint32_t>(machine_.Memory().Read16(LibraryData(), platform::Psp::SegmentBytes) + 2);
        ReadAll(loaded_);
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    MachineType& Machine() { return machine_; }
    platform::SampleHost& Host() { return host_; }
    platform::RealModeMemory& Memory() { return machine_.Memory(); }
    std::uint16_t HostData() const { return host_.Layout().DataSegment; }
    std::uint16_t LibraryData() const { return host_.Library().Regs.CX; }
    std::uint16_t LibraryStack() const { return host_.Library().Regs.DX; }
    std::uint32_t LibraryDataBytes() const { return dataBytes_; }

    void Reset() {
        Restore(HostData(), SegmentBytes);
        Restore(LibraryData(), dataBytes_);
        host_.ClearArguments();
    }

    // True when no byte outside the host's data segment (64 KiB) and the library's changed.
    bool UnchangedOutside() {
        ReadAll(now_);
        const auto drop = [&](std::uint16_t segment, std::uint32_t count) {
            const std::uint32_t from = static_cast<std::uint32_t>(segment) << 4;
            std::copy_n(loaded_.begin() + from, count, now_.begin() + from);
        };
        drop(HostData(), SegmentBytes);
        drop(LibraryData(), dataBytes_);
        return now_ == loaded_;
    }

private:
    void Restore(std::uint16_t segment, std::uint32_t count) {
        const auto from = std::span<const std::uint8_t>(loaded_).subspan(static_cast<std::uint32_t>(segment) << 4, count);
        Memory().Write(segment, 0, from);
    }

    static constexpr std::uint32_t Chunks = platform::RealModeMemory::Size / SegmentBytes;
    static constexpr std::uint16_t Segment(std::uint32_t k) { return static_cast<std::uint16_t>(k * (SegmentBytes >> 4)); }
    void ReadAll(std::vector<std::uint8_t>& out) {
        out.resize(platform::RealModeMemory::Size);
        for (std::uint32_t k = 0; k < Chunks; ++k) {
            Memory().Read(Segment(k), 0, std::span<std::uint8_t>(out).subspan(k * SegmentBytes, SegmentBytes));
        }
    }

    MachineType machine_;
    platform::Dos dos_;
    platform::SampleHost host_{machine_};
    std::uint32_t dataBytes_ = 0;
    std::vector<std::uint8_t> loaded_;
    std::vector<std::uint8_t> now_;
};

// One request as the input gives it, its arguments pushed and its patches made.
struct EntryRequest {
    std::uint8_t Code = 0;
    std::uint16_t BX = 0, CX = 0, DX = 0;
    platform::UnusedRegisters Unused;
};

template <class MachineType>
EntryRequest PlaceRequest(World<MachineType>& world, Fields& in) {
    using platform::SampleHost;
    EntryRequest r;
    r.Code = in.Byte();
    r.BX = in.Word();
    r.CX = in.Word();
    r.DX = in.Word();
    std::array<std::uint8_t, 9> name{};
    for (auto& c : name) c = in.Byte();
    world.Reset();
    SampleHost& host = world.Host();
    platform::RealModeMemory& memory = world.Memory();
    const int arguments = in.Byte() % (SampleHost::ArgumentCapacity + 2);
    for (int k = 0; k < arguments; ++k) PushArgument(host, in);
    if (r.Code == 0) {
        memory.Write(world.HostData(), SampleHost::NameOffset, name);
        r.BX = SampleHost::NameOffset;
    }
    const int patches = in.Byte() % 8;
    for (int k = 0; k < patches; ++k) {
        const std::uint16_t at = in.Word();
        std::vector<std::uint8_t> bytes(in.Byte() % 64);
        for (auto& b : bytes) b = in.Byte();
        for (std::size_t j = 0; j < bytes.size(); ++j)
            memory.Write8(world.HostData(), static_cast<std::uint16_t>(at + j), bytes[j]);
    }
    r.Unused.AH = in.Byte();
    r.Unused.SI = in.Word();
    r.Unused.DI = in.Word();
    r.Unused.Flags = in.Word();
    return r;
}

// What memory looked like before the request, for the checks after it.
struct Before {
    std::vector<std::uint8_t> Stack;  // the library's stack above the handed-over SP
    std::vector<std::uint8_t> Host;   // the host's data segment
};

template <class MachineType>
Before Remember(World<MachineType>& world) {
    const std::uint16_t sp = world.LibraryStack();
    return {Snapshot(world.Memory(), world.LibraryData(), sp, world.LibraryDataBytes() - sp),
            Snapshot(world.Memory(), world.HostData(), 0, SegmentBytes)};
}

template <class MachineType>
void CheckRequest(World<MachineType>& world, const EntryRequest& r, const Before& before, const platform::Registers& out) {
    const platform::SampleHost& host = world.Host();
    const std::uint16_t library = world.LibraryData();
    const std::uint16_t sp = world.LibraryStack();
    const auto hostAfter = Snapshot(world.Memory(), world.HostData(), 0, SegmentBytes);
    Require(world.UnchangedOutside(), "memory outside the host's and the library's data was written");

    Require(IsResultCode(out.BX), "BX is not a result code");
    Require(out.Carry() == (out.BX == UnknownName), "carry differs from BX = 0xFFFF");
    Require(out.DS == library && out.SS == library && out.SP == sp && out.BP == platform::SampleHost::RequestBP,
            "DS, SS, SP or BP not given back");
    Require(out.ES == library, "ES is not the library's data segment");
    Require(Snapshot(world.Memory(), library, sp, world.LibraryDataBytes() - sp) == before.Stack,
            "the stack above SP was written");

    if (out.BX == UnknownName) {
        Require(r.Code == 0 || r.Code >= FirstUnknownCode, "a request by number answered as an unknown name");
        Require(host.ServiceCount() == 0 && !host.Result().Present, "an unknown name called a service");
        Require(hostAfter == before.Host, "an unknown name wrote host memory");
        return;
    }
    Require(r.Code < FirstUnknownCode, "a code beyond the table was served");
    Require(r.Code == 0 || out.BX != 190, "a request by number failed on its argument count");
    if ((r.Code & 1) != 0) {
        Require(host.ServiceCount() == 0, "a direct-mode request called a service");
        const std::uint16_t span = DirectResultBytes(host::FunctionTable()[r.Code >> 1].Adapter);
        Require(ChangedOnlyNear(before.Host, hostAfter, r.CX, span), "direct mode wrote host memory beyond its result");
        if (out.BX != 0) Require(hostAfter[r.CX] == 0, "an error in direct mode without its default result");
        return;
    }
    CheckStackMode(host, out, r.Code == 0 ? r.CX : host::FunctionTable()[r.Code >> 1].Arity);
}

}  // namespace decreal::fuzz
