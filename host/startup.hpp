#pragma once
// The start-up of the library as a DOS program, and its attachment to the host.

#include "host/library_state.hpp"
#include "platform/registers.hpp"

namespace decreal::host {

// The process entry (DS = ES = PSP). Ends in one of three ways: "Insufficient memory" when the
// block does not reach code segment + 0x4CE paragraphs, or the DOS version message under DOS 1,
// each followed by the INT 20h at offset 0 of the PSP; exit code 0 through function 4Ch when no
// control block carries the signature; or the hand-over, a far return onto the host's stack
// with BX = entry offset, CX = DS = data segment, DX = the library's stack pointer, ES:DI = the
// control block.
void StartUp(LibraryState& s, platform::Registers& regs);

// Reads the control block through the PSP copy's terminate address. Without the signature it
// returns false with the registers as they came; otherwise it records HostService, loads the
// hand-over registers, switches to the host's stack and returns true.
bool Attach(LibraryState& s, platform::Registers& regs);

}  // namespace decreal::host
