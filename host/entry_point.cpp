/*
 * Bridges the host's registers and DispatchRequest, and writes the outcome back into them.
 */
#include "host/entry_point.hpp"

#include "host/dispatch.hpp"
#include "host/host_services.hpp"
#include "host/library_layout.hpp"

namespace decreal::host {

void EntryPoint(LibraryState& s, platform::Registers& regs) {
    // The host segment and stack position must be stored before ReadHostBytes and the adapters,
    // which reach host memory through this state.
    s.HostDataSegment = regs.ES;
    s.Stack = StackPosition{regs.SS, regs.SP, regs.BP};
    std::uint16_t second = regs.BX;
    if (regs.AL() == 0) {
        ReadHostBytes(s, regs.BX, layout::NameBuffer, layout::NameSize);
        second = layout::NameBuffer;
    }
    const ResultCode code = DispatchRequest(s, regs.AL(), second, regs.CX, regs.DX);
    regs.BX = static_cast<std::uint16_t>(code);
    regs.SetCarry(code == ResultCode::UnknownName);
    regs.ES = s.DataSegment;
}

}  // namespace decreal::host
