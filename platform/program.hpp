#pragma once
// A program as the loader sees it: a load module and where it starts.

#include <cstdint>
#include <span>

#include "platform/machine.hpp"

namespace decreal::platform {

class Program {
public:
    virtual ~Program() = default;

    // The bytes the loader copies to the paragraph directly after the program segment prefix
    // (the load segment). At most 64 KiB.
    virtual std::span<const std::uint8_t> LoadModule() const = 0;
    // The start address and the initial stack; their segments count from the load segment.
    virtual FarPointer StartAddress() const = 0;
    virtual FarPointer InitialStack() const = 0;
    // Paragraphs the program needs beyond its load module, and the most it takes (an MZ header's
    // minimum and maximum allocation). By default it needs none and takes all there is.
    virtual std::uint16_t MinimumExtra() const { return 0; }
    virtual std::uint16_t MaximumExtra() const { return 0xFFFF; }
    // Called once the module is in memory, before the program starts: places its native code.
    virtual void Loaded(Machine& machine, std::uint16_t loadSegment) = 0;
};

}  // namespace decreal::platform
