#pragma once
// Test fixture: one list of requests served to the library by the assembly host on the emulated
// machine and by the C++ sample host, and what each request produced, in a form both can give.

#include <array>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/library.hpp"
#include "platform/dos.hpp"
#include "platform/hosted_program.hpp"
#include "platform/mz_program.hpp"
#include "platform/x86emu_machine.hpp"
#include "platform/x86host/assembly_host.hpp"

namespace decreal::test {

inline constexpr std::string_view kLibraryName = platform::LibraryProgramName;

// A library the assembly host can load: the native one (Program null) behind the entry address,
// or the real DOS program of this build, which runs on the emulated CPU.
struct LibraryChoice {
    std::string Name;
    platform::Program* Program = nullptr;
};
inline void PrintTo(const LibraryChoice& c, std::ostream* os) { *os << c.Name; }

// The native library, and the real program where the build made one.
std::vector<LibraryChoice> Libraries();

// Requests and the host memory they need: bytes placed in the scratch area before the first.
struct Scenario {
    std::string Name;
    std::vector<std::pair<std::uint16_t, std::vector<std::uint8_t>>> Scratch;
    std::vector<platform::HostRequest> Requests;
};
inline void PrintTo(const Scenario& s, std::ostream* os) { *os << s.Name; }

// One service call: SI, AX, BX, CX as the library made it, and the BX the host answered.
using ServiceTrace = std::array<std::uint16_t, 5>;

struct Observed {
    std::uint16_t Code = 0;
    bool Carry = false;
    std::vector<ServiceTrace> Services;
    bool Delivered = false;
    std::uint8_t Type = 0;
    std::uint16_t Value = 0;
    std::uint16_t Size = 0;
    std::vector<std::uint8_t> Data;
    friend bool operator==(const Observed&, const Observed&) = default;
};

struct Served {
    std::vector<Observed> Requests;
    std::vector<std::uint8_t> Arguments;  // the argument stack and value area afterwards
    std::vector<std::uint8_t> Scratch;    // direct-mode results land here
};

// A fresh library, loaded by the assembly host on the emulated machine: the native one behind
// the entry address, or `program`, a real DOS program image that runs on the emulated CPU.
class EmulatedLibrary {
public:
    explicit EmulatedLibrary(platform::Program* program = nullptr, platform::DosSettings settings = {});
    void Place(const Scenario& s);
    std::vector<platform::HostOutcome> Run(const Scenario& s);
    std::uint16_t LibraryData() const { return host.Library().CX; }

    platform::HostedProgram<host::Library, platform::X86emuMachine, platform::AssemblyHost> world;
    platform::X86emuMachine& machine = world.Machine;
    platform::Dos& dos = world.Dos;
    host::Library& library = world.Library;
    platform::AssemblyHost& host = world.Host;
    platform::AssemblyHost::LoadStatus status;
};

// The scenario through each host, each with a library of its own; the assembly host's library
// as EmulatedLibrary chooses it.
Served ServeByAssemblyHost(const Scenario& s, platform::Program* program = nullptr);
Served ServeBySampleHost(const Scenario& s);

// What differs between two runs of the scenario, request by request (codes, carry, service
// calls, delivered results) and in host memory; empty when nothing does.
std::string Differences(const Scenario& s, const Served& expected, const Served& actual);

// Builds a scenario, placing reals, texts, names and result areas in the scratch area.
class ScenarioBuilder {
public:
    static constexpr std::uint8_t Fill = 0xEE;

    explicit ScenarioBuilder(std::string name) { s_.Name = std::move(name); }
    Scenario Build() const { return s_; }

    std::uint16_t Put(std::span<const std::uint8_t> bytes);
    std::uint16_t PutReal(std::string_view decimal);
    std::uint16_t PutText(std::string_view text);

    // Stack mode by number, CX = the number of arguments.
    ScenarioBuilder& Stack(std::uint8_t code, std::vector<platform::HostArgument> args);
    // Stack mode with the arguments the previous request left (its result included) plus `args`.
    ScenarioBuilder& Chained(std::uint8_t code, std::vector<platform::HostArgument> args, std::uint16_t count);
    // By name: the name zero-padded to 9 bytes (cut to 9), CX = count.
    ScenarioBuilder& ByName(std::string_view name, std::vector<platform::HostArgument> args, std::uint16_t count);
    // Direct mode: DX and BX as given, CX = a fresh result area filled with Fill.
    ScenarioBuilder& Direct(std::uint8_t code, std::uint16_t dx, std::uint16_t bx = 0);

private:
    Scenario s_;
    std::uint16_t next_ = platform::AssemblyHost::ScratchOffset;
};

platform::HostArgument R(std::string_view decimal);
platform::HostArgument I(int value);
platform::HostArgument W(int value);
platform::HostArgument T(std::string_view text);
platform::HostArgument E();
platform::HostArgument Raw(std::uint8_t typeByte, std::uint16_t value);

std::array<std::uint8_t, 8> RealBytes(std::string_view decimal);

}  // namespace decreal::test
