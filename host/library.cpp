/*
 * Builds the load module's bytes and, once it is loaded, installs the routines that run at its
 * addresses. Loaded ties them to one LibraryState held by the Library object.
 */
#include "host/library.hpp"

#include "host/entry_point.hpp"
#include "host/library_layout.hpp"
#include "host/startup.hpp"

namespace decreal::host {

namespace {

template <std::size_t N>
void Place(std::vector<std::uint8_t>& module, std::size_t at, const char (&text)[N]) {
    // N includes the literal's terminator, which is left out.
    for (std::size_t k = 0; k + 1 < N; ++k) module[at + k] = static_cast<std::uint8_t>(text[k]);
}

}  // namespace

Library::Library() {
    // The code, then the static data that the start-up moves up behind the PSP copy.
    constexpr std::size_t codeBytes = static_cast<std::size_t>(layout::CodeParagraphs) * 16;
    // 15,584 bytes of code and 64 of static data, zeroed. This must come first, as Place writes by
    // index.
    module_.assign(codeBytes + layout::StaticDataSize, 0);
    Place(module_, layout::MemoryMessageOffset, layout::MemoryMessage);
    Place(module_, codeBytes + (layout::VersionMessage - layout::StaticData), layout::VersionMessageText);
}

platform::FarPointer Library::StartAddress() const { return {0, layout::StartOffset}; }

platform::FarPointer Library::InitialStack() const { return {layout::CodeParagraphs, layout::StackTop}; }

void Library::Loaded(platform::Machine& machine, std::uint16_t loadSegment) {
    using platform::NativeRoutine;
    using platform::Registers;
    using platform::ReturnKind;
    // The start-up and entry routines capture a reference to this state, so the Library must
    // outlive their use and must not be moved.
    state_.emplace(machine);
    LibraryState& s = *state_;
    s.CodeSegment = loadSegment;
    machine.Install({loadSegment, layout::StartOffset},
                    NativeRoutine{[&s](Registers& regs) { StartUp(s, regs); }, ReturnKind::Far});
    machine.Install({loadSegment, layout::EntryOffset},
                    NativeRoutine{[&s](Registers& regs) { EntryPoint(s, regs); }, ReturnKind::Far});
    machine.Install({loadSegment, layout::BreakHandlerOffset}, NativeRoutine{[](Registers&) {}, ReturnKind::Interrupt});
}

}  // namespace decreal::host
