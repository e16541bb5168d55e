#pragma once
// Test fixture: a simulated machine with DOS, the library loaded by the sample host, and helpers
// that make requests the way a host does.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/text_to_number.hpp"
#include "decimal/dec_real.hpp"
#include "host/library.hpp"
#include "platform/hosted_program.hpp"
#include "tests/support/status.hpp"

namespace decreal::test {

inline constexpr std::string_view kProgramName = platform::LibraryProgramName;

// A real from decimal text.
inline DecReal Num(std::string_view text) {
    DecReal r{};
    test::Raised(DecFromText, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), r);
    return r;
}

// One argument as a host pushes it.
using Arg = platform::HostArgument;
inline Arg RBytes(const DecReal& x) { return Arg::Real(x.Bytes); }
inline Arg R(std::string_view decimal) { return RBytes(Num(decimal)); }
inline Arg I(int v) { return Arg::Integer(static_cast<std::uint16_t>(v)); }
inline Arg W(int v) { return Arg::Word16(static_cast<std::uint16_t>(v)); }
inline Arg T(std::string_view text) { return Arg::Text(text); }
// Empty with the word 2 that DECHOST.COM gives it too (ArgumentWord reads it).
inline Arg E() { return Arg::Raw(static_cast<std::uint8_t>(platform::ValueType::Empty), 0, 2); }
inline Arg Raw(std::uint8_t typeByte, std::uint16_t value) { return Arg::Raw(typeByte, value, 2); }
inline Arg Ref(Arg target) { return Arg::Reference(std::move(target)); }

struct Reply {
    std::uint16_t Code = 0;
    bool Carry = false;
};

class LoadedLibrary {
public:
    static constexpr std::uint16_t ArgumentsAt = platform::SampleHost::ScratchOffset;
    static constexpr std::uint16_t ResultAt = platform::SampleHost::ScratchOffset + 0x1000;
    static constexpr std::uint8_t Fill = 0xEE;

    explicit LoadedLibrary(platform::DosSettings settings = {}, bool signature = true) : world(settings) {
        loaded = host.Load(kProgramName, signature);
    }

    platform::RealModeMemory& Memory() { return machine.Memory(); }
    std::uint16_t HostData() const { return host.Layout().DataSegment; }
    std::uint16_t LibraryData() const { return host.Library().Regs.CX; }

    // The descriptor's host address for `a`, stored outside the argument stack.
    std::uint16_t Store(const Arg& a) { return *host.Store(a); }
    void Push(const Arg& a) { host.Push(a); }
    void PushAll(const std::vector<Arg>& args) {
        host.ClearArguments();
        for (const Arg& a : args) host.Push(a);
    }

    // Stack mode by number; CX = the number of arguments.
    Reply Stack(std::uint8_t code, const std::vector<Arg>& args);
    // By name, the name zero-padded to 9 bytes; count < 0: the number of arguments.
    Reply ByName(std::string_view name, const std::vector<Arg>& args, int count = -1);
    Reply ByNameBytes(std::span<const std::uint8_t, 9> name, const std::vector<Arg>& args, std::uint16_t count);
    // Direct mode: DX and BX as given, CX = ResultAt, the result area filled with Fill first.
    Reply Direct(std::uint8_t code, std::uint16_t dx, std::uint16_t bx = 0);
    // Writes a real or a zero-terminated text among the direct-mode arguments; its host address.
    std::uint16_t PutReal(const DecReal& x, int slot = 0);
    std::uint16_t PutText(std::string_view text, int slot = 0);
    // The bytes a direct request wrote from ResultAt on: up to the last byte that differs from Fill.
    std::vector<std::uint8_t> Written(std::size_t span = 300);

    // The delivered stack-mode result's data (Real, Text) or value (Integer, Empty).
    std::uint8_t ResultType() const { return host.Result().Type; }
    DecReal ResultReal() const;
    std::string ResultText() const;
    std::int16_t ResultInteger() const { return static_cast<std::int16_t>(host.Result().Value); }
    // The service numbers called by the last request, in order.
    std::vector<int> ServiceNumbers() const;
    // BX of every LocateArgument of the last request.
    std::vector<int> LocateDepths() const;

    platform::HostedProgram<host::Library> world;
    platform::SimulatedMachine& machine = world.Machine;
    platform::Dos& dos = world.Dos;
    host::Library& library = world.Library;
    platform::SampleHost& host = world.Host;
    bool loaded = false;

private:
    Reply Done(const platform::Registers& r) const { return {r.BX, r.Carry()}; }
};

}  // namespace decreal::test
