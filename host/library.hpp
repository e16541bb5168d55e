#pragma once
// The library as a program that DOS loads: its load module, and the native code it places in
// memory (start-up, entry point, Ctrl-Break handler). One object is one loaded library.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "host/library_state.hpp"
#include "platform/program.hpp"

namespace decreal::host {

class Library final : public platform::Program {
public:
    Library();

    std::span<const std::uint8_t> LoadModule() const override { return module_; }
    platform::FarPointer StartAddress() const override;
    platform::FarPointer InitialStack() const override;
    // Loading again starts a fresh instance.
    void Loaded(platform::Machine& machine, std::uint16_t loadSegment) override;

    // The instance, once loaded.
    const LibraryState* State() const { return state_ ? &*state_ : nullptr; }

private:
    std::vector<std::uint8_t> module_;
    std::optional<LibraryState> state_;
};

}  // namespace decreal::host
