#pragma once
// The machine the DOS program runs on, as the host layer sees it: memory in real segments and
// the real far call and interrupt.

#include <cstdint>
#include <span>

#include "dos16/far_memory.h"
#include "platform/processor.hpp"

namespace decreal::dos16 {

using platform::FarPointer;
using platform::Registers;

class RealSegments final : public platform::SegmentedMemory {
public:
    std::uint8_t Read8(std::uint16_t segment, std::uint16_t offset) const override { return FarRead8(segment, offset); }
    void Write8(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) override { FarWrite8(segment, offset, value); }
    std::uint16_t Read16(std::uint16_t segment, std::uint16_t offset) const override { return FarRead16(segment, offset); }
    void Write16(std::uint16_t segment, std::uint16_t offset, std::uint16_t value) override {
        FarWrite16(segment, offset, value);
    }
    void Read(std::uint16_t segment, std::uint16_t offset, std::span<std::uint8_t> out) const override {
        FarRead(segment, offset, out.data(), static_cast<std::uint16_t>(out.size()));
    }
    void Write(std::uint16_t segment, std::uint16_t offset, std::span<const std::uint8_t> in) override {
        FarWrite(segment, offset, in.data(), static_cast<std::uint16_t>(in.size()));
    }
    void Copy(FarPointer from, FarPointer to, std::uint16_t count) override {
        FarCopy(from.Segment, from.Offset, to.Segment, to.Offset, count);
    }
};

// FarCall and Interrupt run on the current stack, the library's: SS, SP, BP, CS and IP of the
// record are not loaded.
class RealProcessor final : public platform::Processor {
public:
    platform::SegmentedMemory& Memory() override { return memory_; }
    void FarCall(FarPointer target, Registers& regs) override;
    std::uint16_t FarCallForBX(FarPointer target, const Registers& regs) override;
    void Interrupt(std::uint8_t n, Registers& regs) override;

private:
    RealSegments memory_;
};

}  // namespace decreal::dos16
