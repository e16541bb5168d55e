#pragma once
// The host link: the library as the MS-DOS program a host loads and then far-calls once per
// request, running on a platform::Machine.
//
// An emulator implements platform::Machine over its own CPU and memory: memory reached as
// RealModeMemory, a native routine run when execution reaches its address (Install), nested far
// calls and software interrupts. Its DOS loads a LibraryProgram like any program (or
// platform::Dos, the stand-in, serves the few DOS functions the start-up uses); the host code
// it runs loads the library, receives the entry point at the hand-over (far return onto the
// host's stack with BX = entry offset in the library's code segment, CX = DS = the library's
// data segment, DX = its stack pointer) and far-calls it with AL = the request code.
// platform::SimulatedMachine stands in for a CPU that runs only native routines, and
// platform::SampleHost for a host program written in C++.
//
//   platform::SimulatedMachine machine;             // or your emulator's Machine
//   platform::Dos dos(machine);
//   LibraryProgram library;
//   dos.AddProgram("DECREAL.EXE", library);
//   platform::SampleHost host(machine);
//   host.Load("DECREAL.EXE");                       // start-up and hand-over
//   host.PushReal(Real::FromInt(2).ToBytes());
//   host.Request(14, 0, 1, 0);                       // SQRT in stack mode: a far call of the entry
//   host.Result().Bytes                              // C1 14 14 21 35 62 37 31

#include <cstdint>
#include <memory>
#include <span>

#include "platform/dos.hpp"
#include "platform/host_link.hpp"
#include "platform/machine.hpp"
#include "platform/program.hpp"
#include "platform/real_mode_memory.hpp"
#include "platform/registers.hpp"
#include "platform/sample_host.hpp"
#include "platform/simulated_machine.hpp"

namespace decreal {

namespace host {
class Library;
}

// The library as a program: its load module (code and static data, copied after the PSP), its
// start address and initial stack (segments relative to the load segment) and, once loaded,
// the native routines it places on the machine (start-up, entry point, Ctrl-Break handler).
// One object is one library instance with its own state; loading it again starts it afresh.
// It must outlive the machine's use of those routines.
class LibraryProgram final : public platform::Program {
public:
    LibraryProgram();
    ~LibraryProgram() override;
    LibraryProgram(const LibraryProgram&) = delete;
    LibraryProgram& operator=(const LibraryProgram&) = delete;

    std::span<const std::uint8_t> LoadModule() const override;
    platform::FarPointer StartAddress() const override;
    platform::FarPointer InitialStack() const override;
    void Loaded(platform::Machine& machine, std::uint16_t loadSegment) override;

private:
    std::unique_ptr<host::Library> library_;
};

}  // namespace decreal
