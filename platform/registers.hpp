/*
 * Defines the register record that callers fill, pass by reference into a call or interrupt, and
 * read back afterwards. Only whole words are stored; the byte halves of AX and the single flags
 * are computed from them on access.
 */
#pragma once
// The 8086 register file and far addresses, as real-mode code sees them.

#include <cstdint>

namespace decreal::platform {

// A segment:offset address.
struct FarPointer {
    std::uint16_t Segment = 0;
    std::uint16_t Offset = 0;
    // Compares segment and offset, not the place they reach: 1000:0010 and 1001:0000 are unequal
    // although both are linear 0x10010.
    friend constexpr bool operator==(const FarPointer&, const FarPointer&) = default;
};

// Bits of the flags register that the stand-ins use.
inline constexpr std::uint16_t CarryFlag = 0x0001;
inline constexpr std::uint16_t TrapFlag = 0x0100;
inline constexpr std::uint16_t InterruptFlag = 0x0200;
inline constexpr std::uint16_t DirectionFlag = 0x0400;

struct Registers {
    std::uint16_t AX = 0, BX = 0, CX = 0, DX = 0;
    std::uint16_t SI = 0, DI = 0, BP = 0, SP = 0;
    std::uint16_t CS = 0, DS = 0, ES = 0, SS = 0;
    std::uint16_t IP = 0;
    std::uint16_t Flags = 0;

    constexpr std::uint8_t AL() const { return static_cast<std::uint8_t>(AX & 0xFF); }
    constexpr std::uint8_t AH() const { return static_cast<std::uint8_t>(AX >> 8); }
    constexpr void SetAL(std::uint8_t v) { AX = static_cast<std::uint16_t>((AX & 0xFF00) | v); }
    constexpr void SetAH(std::uint8_t v) { AX = static_cast<std::uint16_t>((AX & 0x00FF) | (v << 8)); }
    constexpr bool Carry() const { return (Flags & CarryFlag) != 0; }
    constexpr void SetCarry(bool on) { SetFlag(CarryFlag, on); }
    constexpr bool InterruptsEnabled() const { return (Flags & InterruptFlag) != 0; }
    constexpr void SetInterrupts(bool on) { SetFlag(InterruptFlag, on); }
    // Changes only the bits in the mask and keeps the others: clearing 0x0200 in 0x0301 leaves
    // 0x0101.
    constexpr void SetFlag(std::uint16_t bit, bool on) {
        Flags = static_cast<std::uint16_t>(on ? (Flags | bit) : (Flags & ~bit));
    }
    friend constexpr bool operator==(const Registers&, const Registers&) = default;
};

}  // namespace decreal::platform
