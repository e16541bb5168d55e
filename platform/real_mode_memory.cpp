#include "platform/real_mode_memory.hpp"

#include <cstring>

namespace decreal::platform {

std::uint16_t RealModeMemory::Read16(std::uint16_t segment, std::uint16_t offset) const {
    const auto high = Read8(segment, static_cast<std::uint16_t>(offset + 1));
    return static_cast<std::uint16_t>(Read8(segment, offset) | (high << 8));
}

void RealModeMemory::Write16(std::uint16_t segment, std::uint16_t offset, std::uint16_t value) {
    Write8(segment, offset, static_cast<std::uint8_t>(value & 0xFF));
    Write8(segment, static_cast<std::uint16_t>(offset + 1), static_cast<std::uint8_t>(value >> 8));
}

FarPointer RealModeMemory::ReadFar(std::uint16_t segment, std::uint16_t offset) const {
    return {Read16(segment, static_cast<std::uint16_t>(offset + 2)), Read16(segment, offset)};
}

void RealModeMemory::Read(std::uint16_t segment, std::uint16_t offset, std::span<std::uint8_t> out) const {
    if (Contiguous(segment, offset, static_cast<std::uint32_t>(out.size()))) {
        if (!out.empty()) std::memcpy(out.data(), &bytes_[Linear(segment, offset)], out.size());
        return;
    }
    for (std::size_t k = 0; k < out.size(); ++k) out[k] = Read8(segment, static_cast<std::uint16_t>(offset + k));
}

void RealModeMemory::Write(std::uint16_t segment, std::uint16_t offset, std::span<const std::uint8_t> in) {
    if (Contiguous(segment, offset, static_cast<std::uint32_t>(in.size()))) {
        if (!in.empty()) std::memcpy(&bytes_[Linear(segment, offset)], in.data(), in.size());
        return;
    }
    for (std::size_t k = 0; k < in.size(); ++k) Write8(segment, static_cast<std::uint16_t>(offset + k), in[k]);
}

void RealModeMemory::Fill(std::uint16_t segment, std::uint16_t offset, std::uint32_t count, std::uint8_t value) {
    for (std::uint32_t k = 0; k < count; ++k) Write8(segment, static_cast<std::uint16_t>(offset + k), value);
}

void RealModeMemory::Copy(FarPointer from, FarPointer to, std::uint16_t count) {
    const std::uint32_t source = Linear(from.Segment, from.Offset);
    const std::uint32_t target = Linear(to.Segment, to.Offset);
    const bool overlapsForward = target > source && target < source + count;
    if (!overlapsForward && Contiguous(from.Segment, from.Offset, count) && Contiguous(to.Segment, to.Offset, count)) {
        if (count != 0) std::memmove(&bytes_[target], &bytes_[source], count);
        return;
    }
    for (std::uint16_t k = 0; k < count; ++k) {
        Write8(to.Segment, static_cast<std::uint16_t>(to.Offset + k), Read8(from.Segment, static_cast<std::uint16_t>(from.Offset + k)));
    }
}

}  // namespace decreal::platform
