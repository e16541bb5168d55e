/*
 * Moves blocks between the 1 MiB array and caller buffers, and does the byte-at-a-time work that
 * the header's inline Fill and Copy fall back on. A range unbroken in linear memory goes through
 * memcpy; otherwise each offset is cut to 16 bits and mapped afresh, which gives the wrap.
 */
#include "platform/real_mode_memory.hpp"

#include <cstring>

namespace decreal::platform {

void RealModeMemory::Read(std::uint16_t segment, std::uint16_t offset, std::span<std::uint8_t> out) const {
    if (Contiguous(segment, offset, static_cast<std::uint32_t>(out.size()))) {
        // An empty span may hold a null pointer, which memcpy must not get even for zero bytes.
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

void RealModeMemory::FillWrapping(std::uint16_t segment, std::uint16_t offset, std::uint32_t count, std::uint8_t value) {
    for (std::uint32_t k = 0; k < count; ++k) Write8(segment, static_cast<std::uint16_t>(offset + k), value);
}

void RealModeMemory::CopyByteWise(FarPointer from, FarPointer to, std::uint16_t count) {
    // Each read sees the writes before it, so bytes 1, 2, 3 copied one place up leave 1, 1, 1, 1.
    for (std::uint16_t k = 0; k < count; ++k) {
        Write8(to.Segment, static_cast<std::uint16_t>(to.Offset + k),
               Read8(from.Segment, static_cast<std::uint16_t>(from.Offset + k)));
    }
}

}  // namespace decreal::platform
