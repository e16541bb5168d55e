/*
 * Runs native routines one after another, following the CS:IP that each return leaves behind.
 * FarCall and Interrupt share Call, where PendingCalls gives each call a depth, and Run goes on
 * until control reaches the return address of that depth. Routines are found by linear address
 * through a table of pointers into a deque, whose elements stay put while the table is rebuilt.
 */
#include "platform/simulated_machine.hpp"

#include <algorithm>

namespace decreal::platform {

void SimulatedMachine::Install(FarPointer at, NativeRoutine routine) {
    if (at.Segment == ReturnSegment) throw MachineFault(Where("no code may be placed at", at.Segment, at.Offset));
    const std::uint32_t address = RealModeMemory::Linear(at.Segment, at.Offset);
    if (Placed* placed = Slot(address)) {
        placed->Routine = std::move(routine);
        return;
    }
    // The first routine makes a table of 16 slots; the ninth (2 * 9 > 16) doubles it to 32.
    // Doubling keeps the size a power of two, which the index masks rely on.
    if (2 * (routines_.size() + 1) > table_.size()) {
        // Grown to keep at least half the slots empty; every routine is placed again.
        table_.assign(std::max<std::size_t>(16, 2 * table_.size()), nullptr);
        for (Placed& p : routines_) table_[Free(p.Address)] = &p;
    }
    routines_.push_back(Placed{address, std::move(routine)});
    table_[Free(address)] = &routines_.back();
}

void SimulatedMachine::FarCall(FarPointer target, Registers& regs) { Call(target, regs, false); }

void SimulatedMachine::Interrupt(std::uint8_t n, Registers& regs) { Call(Vector(n), regs, true); }

void SimulatedMachine::Call(FarPointer target, Registers& regs, bool interrupt) {
    calls_.Call(memory_, target, regs, interrupt, [this](Registers& r, int depth) { Run(r, depth); });
}

void SimulatedMachine::SetVector(std::uint8_t n, FarPointer handler) { platform::SetVector(memory_, n, handler); }

FarPointer SimulatedMachine::Vector(std::uint8_t n) const { return platform::Vector(memory_, n); }

void SimulatedMachine::Run(Registers& regs, int depth) {
    for (int transfers = 0; transfers < MaxTransfers; ++transfers) {
        const NativeRoutine* routine = Find(regs.CS, regs.IP);
        if (routine == nullptr) throw MachineFault(Where("no code at", regs.CS, regs.IP));
        const ReturnKind kind = routine->Return;
        routine->Run(regs);
        ReturnFromRoutine(memory_, regs, kind);
        if (regs.CS != ReturnSegment) continue;
        if (regs.IP == depth) return;
        // The offset in ReturnSegment is the depth of a call. A smaller one belongs to an outer
        // call, so the inner calls are abandoned by the exception, which carries the registers
        // along.
        if (regs.IP >= 1 && regs.IP < depth) throw PendingCalls::Unwind{regs.IP, regs};
        throw MachineFault(Where("return to a call no longer pending:", regs.CS, regs.IP));
    }
    throw MachineFault(Where("control never returned; last at", regs.CS, regs.IP));
}

// Needs a table with an empty slot, or the probe would not end; Install grows the table first.
std::size_t SimulatedMachine::Free(std::uint32_t address) const {
    std::size_t k = Home(address);
    while (table_[k] != nullptr) k = (k + 1) & (table_.size() - 1);
    return k;
}

const NativeRoutine* SimulatedMachine::Find(std::uint16_t segment, std::uint16_t offset) const {
    const Placed* p = Slot(RealModeMemory::Linear(segment, offset));
    return p != nullptr ? &p->Routine : nullptr;
}

}  // namespace decreal::platform
