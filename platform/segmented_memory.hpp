#pragma once
// Memory reached by segment:offset, as the library's code sees it: the owning 1 MiB of the
// stand-ins, or the real segments of the machine the DOS program runs on.

#include <cstdint>
#include <span>

#include "platform/registers.hpp"

namespace decreal::platform {

// Offsets wrap within their 64 KiB segment: offset + k is taken modulo 0x10000. No access leaves
// the segment it names.
class SegmentedMemory {
public:
    virtual std::uint8_t Read8(std::uint16_t segment, std::uint16_t offset) const = 0;
    virtual void Write8(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) = 0;
    // Little-endian; the high byte is at offset + 1 within the same segment.
    virtual std::uint16_t Read16(std::uint16_t segment, std::uint16_t offset) const = 0;
    virtual void Write16(std::uint16_t segment, std::uint16_t offset, std::uint16_t value) = 0;
    // Copies between memory and a buffer, ascending from the offset.
    virtual void Read(std::uint16_t segment, std::uint16_t offset, std::span<std::uint8_t> out) const = 0;
    virtual void Write(std::uint16_t segment, std::uint16_t offset, std::span<const std::uint8_t> in) = 0;
    // Copies count bytes one at a time in ascending order (so an overlapping copy repeats bytes as
    // a byte-wise move would).
    virtual void Copy(FarPointer from, FarPointer to, std::uint16_t count) = 0;

    // A far pointer stored as its offset word, then its segment word.
    FarPointer ReadFar(std::uint16_t segment, std::uint16_t offset) const {
        return {Read16(segment, static_cast<std::uint16_t>(offset + 2)), Read16(segment, offset)};
    }
    void WriteFar(std::uint16_t segment, std::uint16_t offset, FarPointer p) {
        Write16(segment, offset, p.Offset);
        Write16(segment, static_cast<std::uint16_t>(offset + 2), p.Segment);
    }

protected:
    SegmentedMemory() = default;
    SegmentedMemory(const SegmentedMemory&) = default;
    SegmentedMemory& operator=(const SegmentedMemory&) = default;
    ~SegmentedMemory() = default;
};

// Interrupt vector n of the real-mode vector table at 0000:0000 (four bytes a vector).
inline FarPointer Vector(const SegmentedMemory& memory, std::uint8_t n) {
    return memory.ReadFar(0, static_cast<std::uint16_t>(n * 4));
}
inline void SetVector(SegmentedMemory& memory, std::uint8_t n, FarPointer handler) {
    memory.WriteFar(0, static_cast<std::uint16_t>(n * 4), handler);
}

}  // namespace decreal::platform
