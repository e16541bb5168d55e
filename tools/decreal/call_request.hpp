#pragma once
// One request of `decreal call` as its command line gives it, what making it produced, and
// the pieces that its run on the simulated machine and its run on the emulated one share.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <decreal/decreal.hpp>

#include "host/function_table.hpp"
#include "platform/host_argument.hpp"
#include "platform/real_mode_memory.hpp"
#include "platform/sample_host.hpp"
#include "tools/decreal/library_session.hpp"

namespace decreal::tool::call {

struct Arg {
    enum class Kind : std::uint8_t { Real, Integer, Word, Text, Empty, Raw, Reference } What = Kind::Real;
    decreal::Real Real{};
    std::uint16_t Value = 0;
    std::uint8_t TypeByte = 0;
    std::string Text;
    std::vector<Arg> Target;    // Reference: one element
    std::optional<long> Whole;  // decimal text without a point: its value (TOSTR fields in direct mode)
};

struct Invocation {
    bool Direct = false;
    bool Emulated = false;               // --machine x86emu
    std::optional<std::string> Program;  // --program PATH: a DOS program file in place of the native library
    bool Trace = false;
    bool Json = false;
    std::optional<std::string> Name;
    std::optional<int> Code;
    std::optional<int> Count;
    std::vector<Arg> Args;
};

struct Outcome {
    Reply Returned;  // BX and the carry flag
    platform::SampleHost::Delivered Delivered;
    std::vector<platform::SampleHost::ServiceCall> Services;
    std::vector<std::uint8_t> Written;
    // With --program on the emulated machine: the instructions the request ran inside the
    // program (those outside the assembly host's code).
    std::optional<std::uint64_t> Instructions;
};

// Exit statuses of the command.
inline constexpr int kRan = 0;
inline constexpr int kMachineFailed = 1;
inline constexpr int kBadCommandLine = 2;

// Prints "decreal call: MESSAGE" on standard error; false.
bool Fail(const std::string& message);

std::uint8_t Code(const Invocation& call);
// An odd code: the request is in direct mode.
bool IsDirect(const Invocation& call);
// The row the code selects, or null.
const host::FunctionEntry* Row(const Invocation& call);
// The argument as either host pushes it.
platform::HostArgument HostArgumentOf(const Arg& a);
// A by-name request's 9 bytes: the name, zero-padded or cut.
std::array<std::uint8_t, 9> NameBytes(const std::string& name);

// DX and BX of a direct-mode request: reals and texts are written into the argument slots of
// host memory that LibrarySession uses and their addresses passed, integers passed as they are.
// A RealToText row takes its width and decimals as BX's two bytes.
bool DirectRegisters(const Invocation& call, platform::RealModeMemory& memory, std::uint16_t data, std::uint16_t& dx,
                     std::uint16_t& bx);

// One request on a fresh world; in direct mode the result area is filled with `fill` first and
// its bytes afterwards go to `area`. kRan, or the exit status of what went wrong (reported).
int RunSimulated(const Invocation& call, std::uint8_t fill, Outcome& out, std::vector<std::uint8_t>& area);
// The same made by the host program in 8086 assembly on the emulated machine, where the build
// has it (call_emulated.cpp).
int RunEmulated(const Invocation& call, std::uint8_t fill, Outcome& out, std::vector<std::uint8_t>& area);
bool EmulatorBuilt();

// Makes the request on the machine it names; in direct mode twice, over two fills, so that
// Outcome::Written holds exactly the bytes the library wrote.
int Run(const Invocation& call, Outcome& out);

}  // namespace decreal::tool::call
