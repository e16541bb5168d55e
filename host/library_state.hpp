#pragma once
// One loaded library: everything its start-up records and a request reads or changes.
// Two instances share nothing.

#include <cstdint>

#include "convert/random.hpp"
#include "decimal/dec_real.hpp"
#include "host/function_table.hpp"
#include "platform/processor.hpp"

namespace decreal::host {

// The 16-bit code a request returns to the host in BX.
enum class ResultCode : std::uint16_t {
    Success = 0,
    ArgumentTypeError = 12,
    ArgumentFormError = 14,
    FunctionError = 15,
    ArgumentCountError = 190,
    UnknownName = 0xFFFF,
};

// The result code of a row whose operation raised `status`.
constexpr ResultCode OperationResult(Status status) { return status.Failed() ? ResultCode::FunctionError : ResultCode::Success; }

// The request being served, filled by DispatchRequest.
struct RequestState {
    std::uint8_t Code = 0;
    std::uint16_t ResultAddress = 0;    // CX: the host address of a direct-mode result
    std::uint16_t FirstParameter = 0;   // DX
    std::uint16_t SecondParameter = 0;  // BX (by name: the name's library address)
    const FunctionEntry* Entry = nullptr;
    std::uint16_t ArgumentCount = 0;
    constexpr bool Direct() const { return (Code & 1) != 0; }
};

// The stack a request runs on, as the host's entry call supplied it.
struct StackPosition {
    std::uint16_t SS = 0;
    std::uint16_t SP = 0;
    std::uint16_t BP = 0;
};

struct LibraryState {
    explicit LibraryState(platform::Processor& cpu) : Cpu(cpu), Mem(cpu.Memory()) {}

    platform::SegmentedMemory& Memory() const { return Mem; }

    platform::Processor& Cpu;
    platform::SegmentedMemory& Mem;
    std::uint16_t CodeSegment = 0;
    std::uint16_t DataSegment = 0;
    std::uint16_t PspSegment = 0;
    std::uint8_t ExitCode = 0;
    platform::FarPointer HostService{};
    std::uint16_t HostDataSegment = 0;
    StackPosition Stack{};
    RequestState Request{};
    // The original keeps its working length and sign in its data segment between requests. Every
    // operation sets both before it reads them, so nothing of one request reaches the next, and
    // they lie outside the library memory a host can read here: they are not kept.
    RandomState Random{};
};

}  // namespace decreal::host
