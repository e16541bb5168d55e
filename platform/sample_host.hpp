#pragma once
// A host program of the library: it loads the library, catches the hand-over, keeps an argument
// stack of descriptors in its own data segment, serves the HostService calls and far-calls the
// library's entry point for each request.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/host_argument.hpp"
#include "platform/host_link.hpp"
#include "platform/machine.hpp"

namespace decreal::platform {

struct SampleHostLayout {
    std::uint16_t CodeSegment = 0x0800;  // the hand-over catcher and HostService
    std::uint16_t StackSegment = 0x0900;
    std::uint16_t StackTop = 0x7000;
    std::uint16_t DataSegment = 0x1000;  // the host data segment of every request
};

// Registers whose content on entry to the library carries nothing for it.
struct UnusedRegisters {
    std::uint8_t AH = 0;
    std::uint16_t SI = 0, DI = 0;
    std::uint16_t Flags = 0;  // the arithmetic flags and the direction flag; interrupts stay on
};

class SampleHost {
public:
    // Offsets in the host's data segment.
    static constexpr std::uint16_t ControlBlockOffset = 0x0000;
    static constexpr std::uint16_t ProgramNameOffset = 0x0010;
    static constexpr std::uint16_t ExecBlockOffset = 0x0050;
    static constexpr std::uint16_t NameOffset = 0x0060;             // the 9-byte name of a by-name request
    static constexpr std::uint16_t MissingArgumentOffset = 0x0070;  // an Empty descriptor
    static constexpr std::uint16_t ArgumentStackOffset = 0x0100;
    static constexpr int ArgumentCapacity = 32;
    static constexpr std::uint16_t ValueAreaOffset = 0x0400;
    static constexpr std::uint16_t ValueAreaEnd = 0x4000;
    static constexpr std::uint16_t ScratchOffset = 0x8000;  // free for the caller, up to 0xFFFF
    // Offsets in the host's code segment.
    static constexpr std::uint16_t CatcherOffset = 0x0000;
    static constexpr std::uint16_t ServiceOffset = 0x0010;
    // Registers a request starts with that the library must give back.
    static constexpr std::uint16_t RequestBP = 0x4250;

    struct HandOver {
        bool Done = false;
        Registers Regs;               // as they arrived at the catcher
        std::uint16_t WaitingSP = 0;  // the stack pointer the control block gave
        std::uint16_t LibraryPsp = 0;
        std::uint16_t LibraryCode = 0;  // the load segment, directly after the PSP
    };
    struct ServiceCall {
        Registers In;
        Registers Out;
    };
    struct Delivered {
        bool Present = false;
        std::uint8_t Type = 0;     // AL of ReturnResult
        std::uint16_t Value = 0;   // BX: the value itself, or the library address of the data
        std::uint16_t Size = 0;    // CX
        std::uint16_t Copied = 0;  // bytes of data copied (Real and Text; at most 256)
        std::array<std::uint8_t, 256> Bytes{};
    };
    static constexpr int ServiceLogCapacity = 64;

    explicit SampleHost(Machine& machine, SampleHostLayout layout = {});
    SampleHost(const SampleHost&) = delete;
    SampleHost& operator=(const SampleHost&) = delete;

    // Loads the program `name` through DOS; true when it handed control back to this host.
    // With signature false the control block carries 0 in place of the signature.
    bool Load(std::string_view name, bool signature = true);
    const HandOver& Library() const { return handOver_; }
    const Registers& ExecReturn() const { return execReturn_; }  // registers after 4Bh, when it returned

    // The argument stack. Each push returns false when the stack or the value area is full.
    // The descriptor's first word is the host's word for the argument (ArgumentWord): the size of
    // its value in bytes.
    bool PushDescriptor(std::uint8_t typeByte, std::uint16_t value, std::uint16_t word = 0);
    bool PushReal(std::span<const std::uint8_t, 8> bytes);
    bool PushInteger(std::uint16_t value) { return PushDescriptor(3, value, 2); }
    bool PushWord(std::uint16_t value) { return PushDescriptor(2, value, 2); }
    bool PushEmpty() { return PushDescriptor(0, 0, 0); }
    bool PushText(std::span<const std::uint8_t> text);  // stored with a terminator
    // Stores bytes in the value area, or a descriptor outside the argument stack; the host
    // address, or nothing when the area is full.
    std::optional<std::uint16_t> StoreBytes(std::span<const std::uint8_t> bytes);
    std::optional<std::uint16_t> StoreDescriptor(std::uint8_t typeByte, std::uint16_t value, std::uint16_t word = 0);
    // Pushes `a`, or stores its descriptor outside the argument stack (then gives its address):
    // its payload and a reference's targets go to the value area first.
    bool Push(const HostArgument& a);
    std::optional<std::uint16_t> Store(const HostArgument& a);
    void ClearArguments();
    int ArgumentCount() const { return count_; }
    std::uint16_t DescriptorAddress(int index) const;  // index 0 is the deepest

    // One entry call: AL = code, BX, CX, DX as given, ES = host data segment, DS = SS = the
    // library's data segment, SP = the handed-over stack pointer, BP = RequestBP, the rest as
    // `unused` gives them. Returns the registers as the entry point returned them. Clears the
    // service log and the delivered result.
    Registers Request(std::uint8_t code, std::uint16_t bx, std::uint16_t cx, std::uint16_t dx,
                      const UnusedRegisters& unused = {});
    // Code 0 with the 9 name bytes written at NameOffset.
    Registers RequestByName(std::span<const std::uint8_t, 9> name, std::uint16_t count);

    std::span<const ServiceCall> Services() const;
    int ServiceCount() const { return serviceCount_; }  // may exceed the log's capacity
    const Delivered& Result() const { return delivered_; }

    Machine& Hardware() { return machine_; }
    const SampleHostLayout& Layout() const { return layout_; }

private:
    void CatchHandOver(Registers& regs);
    void Serve(Registers& regs);
    void ReturnResult(const Registers& regs);
    // `a` with its payload and targets stored: its value is the payload's address.
    std::optional<HostArgument> Place(const HostArgument& a);

    Machine& machine_;
    SampleHostLayout layout_;
    HandOver handOver_;
    Registers execReturn_;
    int count_ = 0;
    std::uint16_t valueTop_ = ValueAreaOffset;
    std::array<ServiceCall, ServiceLogCapacity> services_{};
    int serviceCount_ = 0;
    Delivered delivered_;
};

}  // namespace decreal::platform
