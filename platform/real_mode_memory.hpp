#pragma once
// The 1 MiB address space of an 8086 in real mode.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/registers.hpp"

namespace decreal::platform {

// Byte-addressed memory reached by segment:offset. An offset that runs past 0xFFFF wraps to 0
// within its segment; a linear address past 1 MiB wraps to 0 (the 8086's 20 address lines).
// Every access is in bounds, whatever the address.
class RealModeMemory {
public:
    static constexpr std::uint32_t Size = 1u << 20;

    RealModeMemory() : bytes_(Size, 0) {}
    RealModeMemory(const RealModeMemory&) = delete;
    RealModeMemory& operator=(const RealModeMemory&) = delete;

    static constexpr std::uint32_t Linear(std::uint16_t segment, std::uint16_t offset) {
        return ((static_cast<std::uint32_t>(segment) << 4) + offset) & (Size - 1);
    }

    std::uint8_t Read8(std::uint16_t segment, std::uint16_t offset) const { return bytes_[Linear(segment, offset)]; }
    void Write8(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) { bytes_[Linear(segment, offset)] = value; }
    // Little-endian; the high byte is at offset + 1 within the same segment.
    std::uint16_t Read16(std::uint16_t segment, std::uint16_t offset) const;
    void Write16(std::uint16_t segment, std::uint16_t offset, std::uint16_t value);
    FarPointer ReadFar(std::uint16_t segment, std::uint16_t offset) const;  // offset word, then segment word

    // Copies between memory and a buffer, ascending from the offset.
    void Read(std::uint16_t segment, std::uint16_t offset, std::span<std::uint8_t> out) const;
    void Write(std::uint16_t segment, std::uint16_t offset, std::span<const std::uint8_t> in);
    void Fill(std::uint16_t segment, std::uint16_t offset, std::uint32_t count, std::uint8_t value);
    // Copies count bytes one at a time in ascending order (so an overlapping copy repeats bytes as
    // a byte-wise move would); both offsets wrap within their segments.
    void Copy(FarPointer from, FarPointer to, std::uint16_t count);

private:
    static bool Contiguous(std::uint16_t segment, std::uint16_t offset, std::uint32_t count) {
        return offset + count <= 0x10000u && Linear(segment, offset) + count <= Size;
    }
    std::vector<std::uint8_t> bytes_;
};

}  // namespace decreal::platform
