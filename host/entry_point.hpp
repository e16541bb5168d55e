#pragma once
// The library's entry point: one far call of the host per request.

#include "host/library_state.hpp"
#include "platform/registers.hpp"

namespace decreal::host {

// On entry: AL the request code, BX/CX/DX its parameters, ES the host data segment, SS:SP on the
// library's stack. On return: BX the result code, carry set exactly when it is 0xFFFF, ES the
// library data segment; DS, SS, SP and BP as they came; nothing above SP is written.
void EntryPoint(LibraryState& s, platform::Registers& regs);

}  // namespace decreal::host
