/*
 * Packs far pointers into 32-bit words and passes them, with the caller's register record, to two
 * external call routines.
 */
#include "dos16/real_segments.hpp"

extern "C" void Dos16FarCall(decreal::platform::Registers* regs, std::uint32_t target, std::uint32_t interrupt);
extern "C" std::uint16_t Dos16FarCallForBX(const decreal::platform::Registers* regs, std::uint32_t target);

namespace decreal::dos16 {

namespace {

// Segment in the high word, offset in the low: 1234:5678 (hex) becomes 0x12345678.
std::uint32_t Far(FarPointer p) { return static_cast<std::uint32_t>(p.Segment) << 16 | p.Offset; }

}  // namespace

void RealProcessor::FarCall(FarPointer target, Registers& regs) { Dos16FarCall(&regs, Far(target), 0); }

std::uint16_t RealProcessor::FarCallForBX(FarPointer target, const Registers& regs) {
    return Dos16FarCallForBX(&regs, Far(target));
}

// The target comes from memory_ by interrupt number at each call; the last argument is 1 here, 0
// in FarCall.
void RealProcessor::Interrupt(std::uint8_t n, Registers& regs) { Dos16FarCall(&regs, Far(Vector(memory_, n)), 1); }

}  // namespace decreal::dos16
