#pragma once
// The driver of the host program in 8086 assembly (host.asm): it places the program in memory,
// writes the request list it serves, enters it and reads back what each request produced.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/host_argument.hpp"
#include "platform/machine.hpp"

namespace decreal::platform {

// One entry call. The arguments are pushed first, onto an empty argument stack unless
// KeepArguments (then onto what the previous request left, its result included).
struct HostRequest {
    std::uint8_t Code = 0;
    std::uint16_t BX = 0;
    std::uint16_t CX = 0;
    std::uint16_t DX = 0;
    std::vector<HostArgument> Arguments;
    bool KeepArguments = false;
};

// A HostService call as the host logged it on arrival, with the BX it answered.
struct HostServiceCall {
    std::uint16_t SI = 0, AX = 0, BX = 0, CX = 0, DX = 0;
    std::uint16_t DS = 0, ES = 0, SS = 0, SP = 0, BP = 0;
    FarPointer ReturnAddress{};  // what the far call pushed at SS:SP
    std::uint16_t BXOut = 0;
    friend bool operator==(const HostServiceCall&, const HostServiceCall&) = default;
};

// What one request produced.
struct HostOutcome {
    bool Made = false;  // the entry call returned
    int Pushed = 0;     // arguments that found room on the argument stack
    // The registers the entry call came back with; of the flags, the low byte (CF, PF, AF, ZF, SF).
    std::uint16_t BX = 0, Flags = 0, SS = 0, SP = 0, DS = 0, BP = 0, ES = 0;
    int ServiceCount = 0;  // may exceed Services when the log is full
    std::vector<HostServiceCall> Services;
    // ReturnResult: AL, BX, CX, and the data (Real, Text; at most 256 bytes) copied from ES:BX.
    bool Delivered = false;
    std::uint8_t Type = 0;
    std::uint16_t Value = 0;
    std::uint16_t Size = 0;
    std::vector<std::uint8_t> Data;

    bool Carry() const { return (Flags & CarryFlag) != 0; }
};

// The registers of the library's hand-over as they reached the host.
struct HostHandOver {
    std::uint16_t BX = 0, CX = 0, DX = 0, DS = 0, ES = 0, DI = 0, SS = 0, SP = 0;
    std::uint16_t WaitingSP = 0;  // the stack pointer the control block gave
    std::uint16_t LibraryPsp = 0;
    std::uint16_t LibraryCode = 0;
};

class AssemblyHost {
public:
    // Where the program lives; the same segments as the sample host's, so that host addresses
    // agree between the two.
    static constexpr std::uint16_t CodeSegment = 0x0800;
    static constexpr std::uint16_t StackSegment = 0x0900;
    static constexpr std::uint16_t StackTop = 0x7000;
    static constexpr std::uint16_t DataSegment = 0x1000;
    static constexpr std::uint16_t MaxImage = 0x1000;  // the code ends where the stack segment begins

    // Offsets in the data segment.
    static constexpr std::uint16_t ControlBlockOffset = 0x0000;
    static constexpr std::uint16_t ProgramNameOffset = 0x0010;
    static constexpr std::size_t MaxProgramName = 0x3F;
    static constexpr std::uint16_t NameOffset = 0x0060;  // free for the caller: a by-name request's 9 bytes
    static constexpr std::uint16_t StateOffset = 0x0080;
    static constexpr std::uint16_t RequestCountOffset = 0x4000;
    static constexpr std::uint16_t RequestsOffset = 0x4010;
    static constexpr std::uint16_t RequestSize = 64;
    static constexpr std::size_t MaxRequests = 48;
    static constexpr std::uint16_t ArgumentRecordsOffset = 0x5000;
    static constexpr std::uint16_t ArgumentRecordsEnd = 0x6000;
    static constexpr std::uint16_t LogOffset = 0x6000;
    static constexpr std::uint16_t LogEntrySize = 32;
    static constexpr int LogCapacity = 128;
    static constexpr std::uint16_t ScratchOffset = 0x8000;  // free for the caller up to ScratchEnd
    static constexpr std::uint16_t ScratchEnd = 0xC000;
    static constexpr std::uint16_t DataSlotsOffset = 0xC000;
    static constexpr std::uint16_t ArgumentStackOffset = 0x0100;
    static constexpr std::uint16_t ValueAreaOffset = 0x0400;
    static constexpr std::uint16_t MissingArgumentOffset = 0x0070;
    static constexpr std::uint16_t RequestBP = 0x4250;

    enum class LoadStatus : std::uint16_t { Attached = 0, LoadFailed = 1, LibraryEnded = 2 };

    // Copies the program to CodeSegment:0. Throws MachineFault when the image does not carry the
    // layout this driver writes.
    explicit AssemblyHost(Machine& machine);
    AssemblyHost(const AssemblyHost&) = delete;
    AssemblyHost& operator=(const AssemblyHost&) = delete;

    // Enters the program with an empty list: it loads the program `name` through DOS and waits
    // for the hand-over. Throws std::invalid_argument for a name of more than MaxProgramName bytes.
    LoadStatus Load(std::string_view name);
    bool Attached() const;
    HostHandOver Library() const;
    std::uint16_t ExecError() const;  // AX of a load-and-execute that came back

    // Serves the requests in order, one entry call each. Throws std::invalid_argument when the
    // list does not fit the program's areas (nothing is run then) and std::logic_error before
    // the library is attached.
    std::vector<HostOutcome> Run(std::span<const HostRequest> requests);

    Machine& Hardware() { return machine_; }

private:
    std::uint16_t Enter();
    void WriteRequests(std::span<const HostRequest> requests);
    HostOutcome ReadOutcome(std::size_t index) const;

    Machine& machine_;
};

}  // namespace decreal::platform
