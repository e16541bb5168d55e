#pragma once
// libx86emu (3.5) shifts by the whole count in CL: a 32-bit SHL, SHR, SHLD or SHRD by 52 gives 0
// there, where every processor from the 286 on shifts by the count's low five bits (52 & 31 =
// 20). Compiled 32-bit code relies on it: a 64-bit shift by a variable count is SHLD and SHL by
// CL, then a test of CL's bit 5. The emulated machine therefore masks CL to its low five bits for
// the one instruction that shifts by it, and gives CL back afterwards.

#include <cstdint>
#include <span>

namespace decreal::platform {

// Bytes enough for the prefixes, the opcode and the ModRM byte of any instruction.
inline constexpr std::size_t ShiftInstructionBytes = 16;

struct ShiftByCl {
    bool Shifts = false;    // the instruction shifts or rotates by CL
    bool WritesCl = false;  // its destination is CL, CX or ECX: the result replaces the count
    bool ReadsEcx = false;  // SHLD or SHRD that shifts ECX's bits in: masking would change them
};

// Reads the instruction at the start of `code` (prefixes, then one of D2, D3, 0F A5, 0F AD and
// its ModRM byte).
ShiftByCl FindShiftByCl(std::span<const std::uint8_t, ShiftInstructionBytes> code);

}  // namespace decreal::platform
