#pragma once
// A program set up as a host program loads it under DOS: a machine, the DOS stand-in that starts
// the program by its name, the program itself, and the host that loads it. The load is the
// host's own call (Host.Load(ProgramName)), so that a caller sees what it did.

#include <string>
#include <string_view>
#include <utility>

#include "platform/dos.hpp"
#include "platform/sample_host.hpp"
#include "platform/simulated_machine.hpp"

namespace decreal::platform {

// The name a host loads the library by.
inline constexpr std::string_view LibraryProgramName = "DECREAL.EXE";

template <class ProgramType, class MachineType = SimulatedMachine, class HostType = SampleHost>
struct HostedProgram {
    static constexpr std::string_view ProgramName = LibraryProgramName;

    explicit HostedProgram(DosSettings settings = {}) : HostedProgram(nullptr, settings) {}
    // With `program` DOS starts that one under the name instead (a real DOS program image that
    // runs on an emulated CPU, say); Library is then left unused.
    explicit HostedProgram(Program* program, DosSettings settings = {}) : Dos(Machine, settings) {
        Dos.AddProgram(std::string(ProgramName), program != nullptr ? *program : Library);
    }
    // With a program that cannot be made from nothing: a program file read beforehand.
    explicit HostedProgram(ProgramType program, DosSettings settings = {}) : Dos(Machine, settings), Library(std::move(program)) {
        Dos.AddProgram(std::string(ProgramName), Library);
    }
    HostedProgram(const HostedProgram&) = delete;
    HostedProgram& operator=(const HostedProgram&) = delete;

    MachineType Machine;
    platform::Dos Dos;
    ProgramType Library;
    HostType Host{Machine};
};

}  // namespace decreal::platform
