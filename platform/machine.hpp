#pragma once
// A stand-in for the whole machine: a Processor over the owning 1 MiB, where C++ routines can be
// placed at far addresses. A simulated machine and an emulator both provide it.

#include <cstdint>
#include <functional>
#include <stdexcept>

#include "platform/processor.hpp"
#include "platform/real_mode_memory.hpp"
#include "platform/registers.hpp"

namespace decreal::platform {

// The instruction that ends a native routine.
enum class ReturnKind : std::uint8_t {
    Far,           // RETF: pops IP and CS
    FarDropFlags,  // RETF 2: pops IP and CS and drops the flags an interrupt pushed (keeps the routine's flags)
    Interrupt,     // IRET: pops IP, CS and the flags
};

// Code written in C++ placed at a far address. It runs with the registers as execution reaches
// it; the machine then executes its return instruction against SS:SP.
struct NativeRoutine {
    std::function<void(Registers&)> Run;
    ReturnKind Return = ReturnKind::Far;
};

// Raised when the machine cannot go on: execution reached an address without code, calls nested
// beyond the machine's limit, or control never came back. The registers are those at the fault.
class MachineFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Machine : public Processor {
public:
    Machine() = default;
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;
    virtual ~Machine() = default;

    RealModeMemory& Memory() override = 0;

    // Places `routine` at `at` (replacing any routine there).
    virtual void Install(FarPointer at, NativeRoutine routine) = 0;

    // CALL FAR target: pushes a return address on SS:SP and runs until control returns to it.
    // On return CS:IP are the caller's and every other register is as the callee left it.
    // Control that leaves for an outer caller's return address does not come back here.
    void FarCall(FarPointer target, Registers& regs) override = 0;

    // INT n: pushes the flags and a return address, clears the interrupt flag, and runs from the
    // vector at 0000:4n until control returns.
    void Interrupt(std::uint8_t n, Registers& regs) override = 0;
};

}  // namespace decreal::platform
