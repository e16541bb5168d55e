#pragma once
// Where the library keeps its code and data: offsets in its code segment and in its 4,096-byte
// data segment, which holds the PSP copy, the static data, the buffers and the stack.

#include <cstdint>

namespace decreal::host::layout {

// The memory block: code, then the data segment.
inline constexpr std::uint16_t CodeParagraphs = 0x3CE;
inline constexpr std::uint16_t DataParagraphs = 0x100;
// The block must end above code segment + this.
inline constexpr std::uint16_t RequiredParagraphs = CodeParagraphs + DataParagraphs;

// Code segment.
inline constexpr std::uint16_t StartOffset = 0x0000;
inline constexpr std::uint16_t AttachReturnOffset = 0x0008;  // where the start-up resumes after attach
inline constexpr std::uint16_t EntryOffset = 0x0010;
inline constexpr std::uint16_t BreakHandlerOffset = 0x0020;
inline constexpr std::uint16_t MemoryMessageOffset = 0x0030;

// Data segment.
inline constexpr std::uint16_t PspCopy = 0x0000;
inline constexpr std::uint16_t StaticData = 0x0100;
inline constexpr std::uint16_t VersionMessage = 0x0100;
inline constexpr std::uint16_t EmptyText = 0x0130;
inline constexpr std::uint16_t StaticDataSize = 0x0040;
inline constexpr std::uint16_t NameBuffer = 0x0140;        // 9 bytes
inline constexpr std::uint16_t DescriptorBuffer = 0x0150;  // 16 bytes
inline constexpr std::uint16_t ResultSlot = 0x0160;        // a DecReal
inline constexpr std::uint16_t ArgumentSlots = 0x0168;     // three DecReals
inline constexpr std::uint16_t IntegerArgument = 0x0180;   // 16 bits
inline constexpr std::uint16_t CharacterText = 0x0182;     // a character and its terminator
inline constexpr std::uint16_t TextBuffer = 0x0200;        // 256 bytes: a text argument
inline constexpr std::uint16_t FormatBuffer = 0x0300;      // 256 bytes: formatted text
inline constexpr std::uint16_t BuffersEnd = 0x0400;
inline constexpr std::uint16_t StackTop = 0x0FFE;

inline constexpr std::uint16_t TextBufferSize = 256;
inline constexpr std::uint16_t NameSize = 9;

constexpr std::uint16_t ArgumentSlot(int k) { return static_cast<std::uint16_t>(ArgumentSlots + 8 * k); }

inline constexpr char MemoryMessage[] = "Insufficient memory$";
inline constexpr char VersionMessageText[] = "** DOS version 2.00 or greater required **\r\n$";

static_assert(sizeof VersionMessageText - 1 <= EmptyText - VersionMessage);
static_assert(EmptyText < StaticData + StaticDataSize && StaticData + StaticDataSize <= NameBuffer);
static_assert(BuffersEnd < StackTop);

}  // namespace decreal::host::layout
