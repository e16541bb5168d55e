/*
 * Maps segment:offset pairs onto one flat array of bytes and applies both wraps of the real-mode
 * address space. Single bytes go straight through Linear; words and blocks first test whether
 * their bytes are neighbours in the array and take a direct path if so, else they map each byte
 * separately. Both paths must give the same bytes, so a change to the wrap rules has to reach
 * Linear, Contiguous and the word accessors together.
 */
#pragma once
// The 1 MiB address space of an 8086 in real mode, owned by the stand-ins.

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "platform/registers.hpp"
#include "platform/segmented_memory.hpp"

namespace decreal::platform {

// Byte-addressed memory reached by segment:offset. An offset that runs past 0xFFFF wraps to 0
// within its segment; a linear address past 1 MiB wraps to 0 (the 8086's 20 address lines).
// Every access is in bounds, whatever the address.
class RealModeMemory final : public SegmentedMemory {
public:
    static constexpr std::uint32_t Size = 1u << 20;

    RealModeMemory() : bytes_(Size, 0) {}
    RealModeMemory(const RealModeMemory&) = delete;
    RealModeMemory& operator=(const RealModeMemory&) = delete;

    // The mask works as a modulo because Size is a power of two: FFFF:0010 gives 0xFFFF0 + 0x10 =
    // 0x100000, which becomes 0.
    static constexpr std::uint32_t Linear(std::uint16_t segment, std::uint16_t offset) {
        return ((static_cast<std::uint32_t>(segment) << 4) + offset) & (Size - 1);
    }

    std::uint8_t Read8(std::uint16_t segment, std::uint16_t offset) const override { return bytes_[Linear(segment, offset)]; }
    void Write8(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) override {
        bytes_[Linear(segment, offset)] = value;
    }
    std::uint16_t Read16(std::uint16_t segment, std::uint16_t offset) const override {
        const std::uint32_t at = Linear(segment, offset);
        // The next array byte holds the high half unless the offset or the linear address wraps
        // there. At offset 0xFFFF the high byte comes from offset 0 of the same segment, not from
        // the byte that follows in linear memory.
        const std::uint32_t high =
            offset != 0xFFFF && at + 1 < Size ? at + 1 : Linear(segment, static_cast<std::uint16_t>(offset + 1));
        return static_cast<std::uint16_t>(bytes_[at] | (bytes_[high] << 8));
    }
    void Write16(std::uint16_t segment, std::uint16_t offset, std::uint16_t value) override {
        const std::uint32_t at = Linear(segment, offset);
        const std::uint32_t high =
            offset != 0xFFFF && at + 1 < Size ? at + 1 : Linear(segment, static_cast<std::uint16_t>(offset + 1));
        bytes_[at] = static_cast<std::uint8_t>(value & 0xFF);
        bytes_[high] = static_cast<std::uint8_t>(value >> 8);
    }
    void Read(std::uint16_t segment, std::uint16_t offset, std::span<std::uint8_t> out) const override;
    void Write(std::uint16_t segment, std::uint16_t offset, std::span<const std::uint8_t> in) override;
    void Fill(std::uint16_t segment, std::uint16_t offset, std::uint32_t count, std::uint8_t value) {
        // The count has 32 bits so that a whole segment, 0x10000 bytes, can be filled in one call.
        if (Contiguous(segment, offset, count)) {
            if (count != 0) std::memset(&bytes_[Linear(segment, offset)], value, count);
            return;
        }
        FillWrapping(segment, offset, count, value);
    }
    void Copy(FarPointer from, FarPointer to, std::uint16_t count) override {
        const std::uint32_t source = Linear(from.Segment, from.Offset);
        const std::uint32_t target = Linear(to.Segment, to.Offset);
        // With the target inside the source range, memmove would preserve the source, while the
        // interface promises that bytes repeat; such copies go byte by byte. A target below the
        // source needs no such care, since an ascending copy reads each byte before overwriting
        // it.
        const bool overlapsForward = target > source && target < source + count;
        if (!overlapsForward && Contiguous(from.Segment, from.Offset, count) && Contiguous(to.Segment, to.Offset, count)) {
            if (count != 0) std::memmove(&bytes_[target], &bytes_[source], count);
            return;
        }
        CopyByteWise(from, to, count);
    }

private:
    // The byte-at-a-time forms of Fill and Copy, for ranges that wrap or copies that overlap.
    void FillWrapping(std::uint16_t segment, std::uint16_t offset, std::uint32_t count, std::uint8_t value);
    void CopyByteWise(FarPointer from, FarPointer to, std::uint16_t count);

    // True when neither wrap falls inside the range; ending exactly at a limit still counts.
    // FFFF:0000 is linear 0xFFFF0, so at most 16 bytes are contiguous there, although the segment
    // has 0x10000 left.
    static bool Contiguous(std::uint16_t segment, std::uint16_t offset, std::uint32_t count) {
        return count <= 0x10000u - offset && count <= Size - Linear(segment, offset);
    }
    std::vector<std::uint8_t> bytes_;
};

}  // namespace decreal::platform
