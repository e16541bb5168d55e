#pragma once
// The assembled host program (host.asm), built into the binary.

#include <cstdint>
#include <span>

namespace decreal::platform {

// The flat image: loaded at offset 0 of a code segment and entered there.
std::span<const std::uint8_t> HostImage();

}  // namespace decreal::platform
