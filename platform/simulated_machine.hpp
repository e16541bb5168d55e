#pragma once
// A machine whose only code is native routines: execution moves from routine to routine through
// their return instructions, exactly as far returns and interrupt returns move it on an 8086.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/far_call.hpp"
#include "platform/machine.hpp"

namespace decreal::platform {

class SimulatedMachine final : public Machine {
public:
    // Return addresses of pending calls live in this segment, which holds no routine.
    static constexpr std::uint16_t ReturnSegment = 0xF000;
    static constexpr int MaxDepth = 32;
    static constexpr int MaxTransfers = 100000;

    SimulatedMachine() = default;
    SimulatedMachine(const SimulatedMachine&) = delete;
    SimulatedMachine& operator=(const SimulatedMachine&) = delete;

    RealModeMemory& Memory() override { return memory_; }
    const RealModeMemory& Memory() const { return memory_; }
    void Install(FarPointer at, NativeRoutine routine) override;
    void FarCall(FarPointer target, Registers& regs) override;
    void Interrupt(std::uint8_t n, Registers& regs) override;

    void SetVector(std::uint8_t n, FarPointer handler);
    FarPointer Vector(std::uint8_t n) const;

private:
    struct Placed {
        std::uint32_t Address = 0;
        NativeRoutine Routine;
    };

    void Call(FarPointer target, Registers& regs, bool interrupt);
    void Run(Registers& regs, int depth);
    const NativeRoutine* Find(std::uint16_t segment, std::uint16_t offset) const;
    // The table slot where a search for address starts.
    std::size_t Home(std::uint32_t address) const {
        return static_cast<std::size_t>((address * 0x9E3779B1u) >> 12) & (table_.size() - 1);
    }
    // The routine at address, or null.
    Placed* Slot(std::uint32_t address) const {
        if (table_.empty()) return nullptr;
        for (std::size_t k = Home(address);; k = (k + 1) & (table_.size() - 1)) {
            Placed* p = table_[k];
            if (p == nullptr || p->Address == address) return p;
        }
    }
    std::size_t Free(std::uint32_t address) const;  // the empty slot where a routine at address goes

    RealModeMemory memory_;
    std::deque<Placed> routines_;  // a deque: installing never moves a routine that is running
    // Open addressing by linear address, linear probing, never more than half full (a size that
    // is a power of two, or empty before the first routine).
    std::vector<Placed*> table_;
    PendingCalls calls_{ReturnSegment, MaxDepth};
};

}  // namespace decreal::platform
