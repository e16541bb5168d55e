#pragma once
// The records and codes that a host program and the library share, as laid out in memory.

#include <cstdint>

namespace decreal::platform {

// The type of an argument descriptor or of a delivered result (the low 4 bits of a type byte).
enum class ValueType : std::uint8_t { Empty = 0, Real = 1, Word = 2, Integer = 3, Text = 4, Reference = 7 };

// The HostService calls.
enum class Service : std::uint16_t { ReturnResult = 2, ReleaseArguments = 3, LocateArgument = 4, ArgumentWord = 6 };

// The host's control block, found through the terminate address of the library's PSP.
struct ControlBlock {
    static constexpr std::uint16_t SignatureValue = 0x6060;
    static constexpr std::uint16_t Signature = 0;       // word: SignatureValue
    static constexpr std::uint16_t StackPointer = 2;    // word: SP at which the host waits
    static constexpr std::uint16_t StackSegment = 4;    // word: SS at which the host waits
    static constexpr std::uint16_t ServiceOffset = 6;   // word: offset of HostService
    static constexpr std::uint16_t ServiceSegment = 8;  // word: segment of HostService
    static constexpr std::uint16_t Size = 10;
};

// A 16-byte argument descriptor in host memory.
struct ArgDescriptor {
    static constexpr std::uint16_t Size = 16;
    static constexpr std::uint16_t Value = 2;  // word: the value, or the host address of the value
    static constexpr std::uint16_t Type = 4;   // byte: the ValueType in its low 4 bits
};

// The program segment prefix fields the library and the loader share.
struct Psp {
    static constexpr std::uint16_t Size = 0x100;
    static constexpr std::uint16_t MemoryTop = 0x02;         // word: segment after the program's memory
    static constexpr std::uint16_t SegmentBytes = 0x06;      // word: bytes available in the program segment
    static constexpr std::uint16_t TerminateAddress = 0x0A;  // far pointer: offset, then segment
};

}  // namespace decreal::platform
