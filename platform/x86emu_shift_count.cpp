#include "platform/x86emu_shift_count.hpp"

namespace decreal::platform {

namespace {

constexpr bool IsPrefix(std::uint8_t b) {
    switch (b) {
        case 0x26:
        case 0x2E:
        case 0x36:
        case 0x3E:
        case 0x64:
        case 0x65:  // segments
        case 0x66:
        case 0x67:  // operand, address size
        case 0xF0:
        case 0xF2:
        case 0xF3:  // lock, repeats
            return true;
        default: return false;
    }
}

constexpr std::uint8_t kRegisterCl = 1;  // CL, CX or ECX in a ModRM field

}  // namespace

ShiftByCl FindShiftByCl(std::span<const std::uint8_t, ShiftInstructionBytes> code) {
    std::size_t k = 0;
    while (k + 3 < code.size() && IsPrefix(code[k])) ++k;
    if (k + 3 >= code.size()) return {};
    const bool group = code[k] == 0xD2 || code[k] == 0xD3;
    const bool twice = code[k] == 0x0F && (code[k + 1] == 0xA5 || code[k + 1] == 0xAD);
    if (!group && !twice) return {};
    const std::uint8_t modrm = code[twice ? k + 2 : k + 1];
    const bool registerOperand = (modrm >> 6) == 3;
    // D2 with rm 1 is CL; D3 with rm 1 is CX or ECX; 0F A5/AD write their r/m operand.
    const bool writesCl = registerOperand && (modrm & 7) == kRegisterCl;
    const bool readsEcx = twice && ((modrm >> 3) & 7) == kRegisterCl;
    return {true, writesCl, readsEcx};
}

}  // namespace decreal::platform
