#pragma once
// A library loaded as a host loads it: a simulated machine, the DOS stand-in, the library as the
// program DOS starts and the sample host that catches its hand-over. Every request crosses the
// entry point with the registers and memory a real host would use.

#include <cstdint>
#include <span>
#include <string_view>

#include <decreal/decreal.hpp>

#include "host/library.hpp"
#include "host/library_state.hpp"
#include "platform/hosted_program.hpp"
#include "platform/sample_host.hpp"

namespace decreal::tool {

// The name a host gives for a result code ("FunctionError"), or "" for a code with no name.
std::string_view ResultCodeName(std::uint16_t code);

// BX and the carry flag as the entry point returned them.
struct Reply {
    std::uint16_t Code = 0;
    bool Carry = false;
    constexpr bool ok() const { return Code == 0 && !Carry; }
};

class LibrarySession {
public:
    static constexpr std::string_view ProgramName = platform::LibraryProgramName;
    // Host addresses of the direct-mode argument slots and of the result area (each SlotSize bytes).
    static constexpr std::uint16_t SlotSize = 0x1000;
    static constexpr int SlotCount = 2;
    static constexpr std::uint16_t ArgumentArea = platform::SampleHost::ScratchOffset;
    static constexpr std::uint16_t ResultArea = ArgumentArea + SlotCount * SlotSize;

    // Loads the library; Loaded() says whether it handed control back.
    LibrarySession();
    LibrarySession(const LibrarySession&) = delete;
    LibrarySession& operator=(const LibrarySession&) = delete;

    bool Loaded() const { return loaded_; }
    platform::SampleHost& Host() { return world_.Host; }
    const platform::SampleHost& Host() const { return world_.Host; }
    platform::RealModeMemory& Memory() { return world_.Machine.Memory(); }

    // Stack mode. The pushes return false when the host's argument stack or value area is full.
    void ClearArguments() { world_.Host.ClearArguments(); }
    bool PushReal(const Real& x) { return world_.Host.PushReal(x.ToBytes()); }
    bool PushInteger(std::uint16_t value) { return world_.Host.PushInteger(value); }
    bool PushText(std::span<const std::uint8_t> text) { return world_.Host.PushText(text); }
    // By number, CX = the number of arguments pushed, or `count`.
    Reply Stack(std::uint8_t code);
    Reply Stack(std::uint8_t code, std::uint16_t count);
    // By name: the name zero-padded (or cut) to 9 bytes; CX = `count`, or the number pushed.
    Reply ByName(std::string_view name);
    Reply ByName(std::span<const std::uint8_t, 9> name, std::uint16_t count);
    // The result the last stack-mode request delivered.
    const platform::SampleHost::Delivered& Delivered() const { return world_.Host.Result(); }

    // Direct mode. The Put functions write an argument into slot 0 or 1 (a text cut to fit the
    // slot with its terminator) and return its host address.
    std::uint16_t PutReal(const Real& x, int slot);
    std::uint16_t PutText(std::span<const std::uint8_t> text, int slot);
    // DX and BX as given, CX = ResultArea; the result area is filled with `fill` first.
    Reply Direct(std::uint8_t code, std::uint16_t dx, std::uint16_t bx = 0, std::uint8_t fill = 0);
    // What a direct-mode request wrote at ResultArea: a real, a 16-bit integer, or a text up to
    // (not including) its terminator, at most 255 bytes.
    Real WrittenReal() const;
    std::uint16_t WrittenInteger() const;
    std::span<const std::uint8_t> WrittenText();

private:
    static Reply Done(const platform::Registers& r) { return {r.BX, r.Carry()}; }

    platform::HostedProgram<host::Library> world_;
    bool loaded_ = false;
    std::array<std::uint8_t, 256> text_{};
};

}  // namespace decreal::tool
