#include "platform/simulated_machine.hpp"

#include <cstdio>
#include <string>

namespace decreal::platform {

namespace {

std::string Where(const char* what, std::uint16_t segment, std::uint16_t offset) {
    char text[16];
    std::snprintf(text, sizeof text, "%04X:%04X", segment, offset);
    return std::string(what) + " " + text;
}

}  // namespace

void SimulatedMachine::Install(FarPointer at, NativeRoutine routine) {
    if (at.Segment == ReturnSegment) throw MachineFault(Where("no code may be placed at", at.Segment, at.Offset));
    const std::uint32_t address = RealModeMemory::Linear(at.Segment, at.Offset);
    for (Placed& p : routines_) {
        if (p.Address == address) {
            p.Routine = std::move(routine);
            return;
        }
    }
    routines_.push_back(Placed{address, std::move(routine)});
}

void SimulatedMachine::FarCall(FarPointer target, Registers& regs) { Call(target, regs, false); }

void SimulatedMachine::Interrupt(std::uint8_t n, Registers& regs) { Call(Vector(n), regs, true); }

void SimulatedMachine::SetVector(std::uint8_t n, FarPointer handler) {
    memory_.Write16(0, static_cast<std::uint16_t>(n * 4), handler.Offset);
    memory_.Write16(0, static_cast<std::uint16_t>(n * 4 + 2), handler.Segment);
}

FarPointer SimulatedMachine::Vector(std::uint8_t n) const { return memory_.ReadFar(0, static_cast<std::uint16_t>(n * 4)); }

void SimulatedMachine::Call(FarPointer target, Registers& regs, bool interrupt) {
    if (depth_ >= MaxDepth) throw MachineFault(Where("calls nested too deep at", target.Segment, target.Offset));
    const int depth = ++depth_;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{depth_};
    const std::uint16_t callerCS = regs.CS;
    const std::uint16_t callerIP = regs.IP;
    if (interrupt) {
        Push(regs, regs.Flags);
        regs.SetInterrupts(false);
        regs.SetFlag(0x0100, false);
    }
    Push(regs, ReturnSegment);
    Push(regs, static_cast<std::uint16_t>(depth));
    regs.CS = target.Segment;
    regs.IP = target.Offset;
    try {
        Run(regs, depth);
    } catch (Unwind& u) {
        if (u.Depth != depth) throw;
        regs = u.Regs;
    }
    regs.CS = callerCS;
    regs.IP = callerIP;
}

void SimulatedMachine::Run(Registers& regs, int depth) {
    for (int transfers = 0; transfers < MaxTransfers; ++transfers) {
        const NativeRoutine* routine = Find(regs.CS, regs.IP);
        if (routine == nullptr) throw MachineFault(Where("no code at", regs.CS, regs.IP));
        const ReturnKind kind = routine->Return;
        routine->Run(regs);
        regs.IP = Pop(regs);
        regs.CS = Pop(regs);
        if (kind == ReturnKind::Interrupt) regs.Flags = Pop(regs);
        if (kind == ReturnKind::FarDropFlags) regs.SP = static_cast<std::uint16_t>(regs.SP + 2);
        if (regs.CS != ReturnSegment) continue;
        if (regs.IP == depth) return;
        if (regs.IP >= 1 && regs.IP < depth) throw Unwind{regs.IP, regs};
        throw MachineFault(Where("return to a call no longer pending:", regs.CS, regs.IP));
    }
    throw MachineFault(Where("control never returned; last at", regs.CS, regs.IP));
}

void SimulatedMachine::Push(Registers& regs, std::uint16_t value) {
    regs.SP = static_cast<std::uint16_t>(regs.SP - 2);
    memory_.Write16(regs.SS, regs.SP, value);
}

std::uint16_t SimulatedMachine::Pop(Registers& regs) {
    const std::uint16_t value = memory_.Read16(regs.SS, regs.SP);
    regs.SP = static_cast<std::uint16_t>(regs.SP + 2);
    return value;
}

const NativeRoutine* SimulatedMachine::Find(std::uint16_t segment, std::uint16_t offset) const {
    const std::uint32_t address = RealModeMemory::Linear(segment, offset);
    for (const Placed& p : routines_) {
        if (p.Address == address) return &p.Routine;
    }
    return nullptr;
}

}  // namespace decreal::platform
