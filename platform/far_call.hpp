#pragma once
// What both machines do around running code: the pushes of CALL FAR and INT, the sentinel return
// address that tells pending calls apart by their depth, the unwind of control that returns to an
// outer call's sentinel, and a native routine's return instruction.

#include <cstdint>
#include <string>

#include "platform/machine.hpp"

namespace decreal::platform {

// `what`, a blank and SSSS:OOOO: the text of a fault at that address.
std::string Where(const char* what, std::uint16_t segment, std::uint16_t offset);

// A word pushed on, or popped from, SS:SP.
inline void PushWord(RealModeMemory& memory, Registers& regs, std::uint16_t value) {
    regs.SP = static_cast<std::uint16_t>(regs.SP - 2);
    memory.Write16(regs.SS, regs.SP, value);
}
inline std::uint16_t PopWord(RealModeMemory& memory, Registers& regs) {
    const std::uint16_t value = memory.Read16(regs.SS, regs.SP);
    regs.SP = static_cast<std::uint16_t>(regs.SP + 2);
    return value;
}

// A native routine's return instruction, carried out against SS:SP.
inline void ReturnFromRoutine(RealModeMemory& memory, Registers& regs, ReturnKind kind) {
    regs.IP = PopWord(memory, regs);
    regs.CS = PopWord(memory, regs);
    if (kind == ReturnKind::Interrupt) regs.Flags = PopWord(memory, regs);
    if (kind == ReturnKind::FarDropFlags) regs.SP = static_cast<std::uint16_t>(regs.SP + 2);
}

// The far calls and interrupts pending on one machine. Call N (counting from 1, the outermost)
// returns to ReturnSegment:N, where no code may be placed.
class PendingCalls {
public:
    // Thrown by a run that reached the sentinel of an outer call, Depth; that call ends there.
    struct Unwind {
        int Depth = 0;
        Registers Regs;
    };

    PendingCalls(std::uint16_t returnSegment, int maxDepth) : returnSegment_(returnSegment), maxDepth_(maxDepth) {}

    int Depth() const { return depth_; }

    // CALL FAR target, or with `interrupt` INT through a vector holding target: pushes the flags
    // (clearing IF and TF) for an interrupt, then the sentinel, and has `run(regs, depth)` run
    // from target until control reaches the sentinel or unwinds to this call. CS:IP come back as
    // the caller's.
    template <class Run>
    void Call(RealModeMemory& memory, FarPointer target, Registers& regs, bool interrupt, Run&& run) {
        if (depth_ >= maxDepth_) throw MachineFault(Where("calls nested too deep at", target.Segment, target.Offset));
        const int depth = ++depth_;
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{depth_};
        const std::uint16_t callerCS = regs.CS;
        const std::uint16_t callerIP = regs.IP;
        if (interrupt) {
            PushWord(memory, regs, regs.Flags);
            regs.SetInterrupts(false);
            regs.SetFlag(TrapFlag, false);
        }
        PushWord(memory, regs, returnSegment_);
        PushWord(memory, regs, static_cast<std::uint16_t>(depth));
        regs.CS = target.Segment;
        regs.IP = target.Offset;
        try {
            run(regs, depth);
        } catch (Unwind& u) {
            if (u.Depth != depth) throw;
            regs = u.Regs;
        }
        regs.CS = callerCS;
        regs.IP = callerIP;
    }

private:
    std::uint16_t returnSegment_;
    int maxDepth_;
    int depth_ = 0;
};

}  // namespace decreal::platform
