#include "platform/far_call.hpp"

#include <cstdio>

namespace decreal::platform {

std::string Where(const char* what, std::uint16_t segment, std::uint16_t offset) {
    char text[16];
    std::snprintf(text, sizeof text, "%04X:%04X", segment, offset);
    return std::string(what) + " " + text;
}

void ReturnFromRoutine(RealModeMemory& memory, Registers& regs, ReturnKind kind) {
    regs.IP = PopWord(memory, regs);
    regs.CS = PopWord(memory, regs);
    if (kind == ReturnKind::Interrupt) regs.Flags = PopWord(memory, regs);
    if (kind == ReturnKind::FarDropFlags) regs.SP = static_cast<std::uint16_t>(regs.SP + 2);
}

}  // namespace decreal::platform
