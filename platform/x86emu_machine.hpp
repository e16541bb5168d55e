#pragma once
// A Machine that executes real 8086 machine code on an emulated CPU (libx86emu), with native
// routines placed at far addresses beside it. The emulator's own header stays inside
// x86emu_machine.cpp.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/far_call.hpp"
#include "platform/machine.hpp"

namespace decreal::platform {

// Real mode over RealModeMemory: every access of the emulated code, instruction fetches
// included, goes to Memory(), with the 8086's wrap of linear addresses at 1 MiB. The CPU is the
// emulator's (a 386 in real mode): a word access that runs past offset 0xFFFF of its segment is a
// fault here, where an 8086 would wrap it to offset 0.
//
// A native routine is reached by address: when execution arrives at its address the routine runs
// in place of the instruction there, then its return instruction is carried out against SS:SP.
// Memory at the address is left as it is. FarCall and Interrupt push a sentinel return address
// (in ReturnSegment, which holds no code) and run the CPU until control comes back to it; a call
// made from inside a native routine is a nested run of its own. Control that returns to the
// sentinel of an outer call unwinds to that call, as on the simulated machine.
//
// Every run is bounded: an outermost call and everything nested in it may execute at most
// `instructionLimit` instructions (a native routine counts as one). Reaching the limit, a CPU
// exception (invalid opcode, segment overrun), HLT, nesting beyond MaxDepth or a return to a call
// no longer pending raises MachineFault. Software interrupts, and the divide error, go through the
// vector table in memory as on the 8086.
class X86emuMachine final : public Machine {
public:
    static constexpr std::uint16_t ReturnSegment = 0xF000;
    static constexpr int MaxDepth = 32;
    static constexpr std::uint64_t DefaultInstructionLimit = 20'000'000;

    // What a far call looked like as it was made and as it came back.
    using CallObserver = std::function<void(FarPointer target, const Registers& atCall, const Registers& atReturn)>;

    explicit X86emuMachine(std::uint64_t instructionLimit = DefaultInstructionLimit);
    ~X86emuMachine() override;
    X86emuMachine(const X86emuMachine&) = delete;
    X86emuMachine& operator=(const X86emuMachine&) = delete;

    RealModeMemory& Memory() override { return memory_; }
    const RealModeMemory& Memory() const { return memory_; }
    void Install(FarPointer at, NativeRoutine routine) override;
    void FarCall(FarPointer target, Registers& regs) override;
    void Interrupt(std::uint8_t n, Registers& regs) override;

    // Instructions executed by the emulated CPU since construction.
    std::uint64_t Executed() const;

    // Every FarCall that returns normally is reported to `observer` (none: no reports).
    void ObserveCalls(CallObserver observer) { observer_ = std::move(observer); }

    // Every memory write of the emulated code (native routines write memory directly, unseen) is
    // reported with its linear address and its size, 1, 2 or 4 bytes (none: no reports). The
    // observer runs inside the emulator and must not throw.
    using WriteObserver = std::function<void(std::uint32_t linear, int bytes)>;
    void ObserveWrites(WriteObserver observer);

    // Every instruction the emulated CPU is about to execute is reported with its linear address
    // (none: no reports). The observer runs inside the emulator and must not throw.
    using InstructionObserver = std::function<void(std::uint32_t linear)>;
    void ObserveInstructions(InstructionObserver observer);

    // Tracks the lowest SP seen while SS is `segment`: before every emulated instruction and at
    // every native routine. Resets the lowest value to 0xFFFF.
    void WatchStack(std::uint16_t segment);
    std::uint16_t LowestStackPointer() const;

private:
    struct Cpu;

    void Call(FarPointer target, Registers& regs, bool interrupt);
    void Run(Registers& regs, int depth);
    void RunNative(const NativeRoutine& routine, Registers& regs);

    RealModeMemory memory_;
    std::unique_ptr<Cpu> cpu_;
    CallObserver observer_;
    std::uint64_t limit_ = DefaultInstructionLimit;
    PendingCalls calls_{ReturnSegment, MaxDepth};
};

}  // namespace decreal::platform
