#include "dos16/real_segments.hpp"

#include <cstddef>

extern "C" void Dos16FarCall(decreal::platform::Registers* regs, std::uint32_t target, std::uint32_t interrupt);

namespace decreal::dos16 {

namespace {

// The record as startup.asm reads and writes it (registers.inc).
static_assert(offsetof(Registers, AX) == 0 && offsetof(Registers, BX) == 2 && offsetof(Registers, CX) == 4 &&
              offsetof(Registers, DX) == 6 && offsetof(Registers, SI) == 8 && offsetof(Registers, DI) == 10 &&
              offsetof(Registers, BP) == 12 && offsetof(Registers, SP) == 14 && offsetof(Registers, CS) == 16 &&
              offsetof(Registers, DS) == 18 && offsetof(Registers, ES) == 20 && offsetof(Registers, SS) == 22 &&
              offsetof(Registers, IP) == 24 && offsetof(Registers, Flags) == 26 && sizeof(Registers) == 28);

std::uint32_t Far(FarPointer p) { return static_cast<std::uint32_t>(p.Segment) << 16 | p.Offset; }

}  // namespace

void RealProcessor::FarCall(FarPointer target, Registers& regs) { Dos16FarCall(&regs, Far(target), 0); }

void RealProcessor::Interrupt(std::uint8_t n, Registers& regs) {
    Dos16FarCall(&regs, Far(Vector(memory_, n)), 1);
}

}  // namespace decreal::dos16
