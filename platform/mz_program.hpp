#pragma once
// A DOS program file in the MZ format, as DOS's loader reads it: the header, the load module
// after it, the relocation table, the start address, the initial stack and the memory the
// program asks for beyond its module.

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/program.hpp"

namespace decreal::platform {

// Why a file is not a program the loader can start.
class BadProgram : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class MzProgram final : public Program {
public:
    static constexpr std::uint16_t HeaderBytes = 0x1C;  // the fixed part of the header
    static constexpr std::size_t MaxModule = 0xFFFF;
    // A header of at most 64 KiB, the module, and room for an overlay behind them.
    static constexpr std::size_t MaxFile = 1u << 20;

    // Reads an MZ image. Throws BadProgram, saying why, when the signature is missing, the header
    // or the relocation table does not lie within the file, the image is larger than the file,
    // the load module is larger than MaxModule, or a relocation patches a word outside the module.
    explicit MzProgram(std::span<const std::uint8_t> file);
    // Reads the file at `path`; BadProgram also when it is no regular file, cannot be read or is
    // larger than MaxFile.
    static MzProgram FromFile(const std::filesystem::path& path);

    std::span<const std::uint8_t> LoadModule() const override { return module_; }
    FarPointer StartAddress() const override { return start_; }
    FarPointer InitialStack() const override { return stack_; }
    std::uint16_t MinimumExtra() const override { return minimum_; }
    std::uint16_t MaximumExtra() const override { return maximum_; }
    // Adds the load segment to every word the relocation table names.
    void Loaded(Machine& machine, std::uint16_t loadSegment) override;

    // Segment:offset from the start of the load module, in table order.
    std::span<const FarPointer> Relocations() const { return relocations_; }

private:
    std::vector<std::uint8_t> module_;
    std::vector<FarPointer> relocations_;
    FarPointer start_;
    FarPointer stack_;
    std::uint16_t minimum_ = 0;
    std::uint16_t maximum_ = 0;
};

}  // namespace decreal::platform
