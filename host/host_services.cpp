/*
 * Reaches the host's memory and services on behalf of the adapters. An argument is fetched in
 * steps: LocateArgument gives a descriptor address, ReadArgument copies the descriptor into a
 * shared buffer and decodes it, and StoreArgument moves the value to its place. Results go back
 * through DeliverResult, straight into host memory or by two service calls, and RaiseError sends
 * its defaults the same way.
 */
#include "host/host_services.hpp"

#include "decimal/fast_switch.hpp"
#include "host/library_layout.hpp"

namespace decreal::host {

namespace {

// Stops at 255 even without a terminator, so a scan stays within one buffer's size.
std::uint16_t TextLength(const LibraryState& s, std::uint16_t address) {
    std::uint16_t n = 0;
    while (n < layout::TextBufferSize - 1 && s.Memory().Read8(s.DataSegment, static_cast<std::uint16_t>(address + n)) != 0) ++n;
    return n;
}

}  // namespace

std::uint16_t CallHostService(LibraryState& s, Service service, std::uint8_t al, std::uint16_t bx, std::uint16_t cx) {
    const std::uint16_t hostData = s.HostDataSegment;
    platform::Registers regs{};
    regs.SI = static_cast<std::uint16_t>(service);
    regs.AX = al;
    regs.BX = bx;
    regs.CX = cx;
    regs.DS = hostData;
    regs.ES = s.DataSegment;
    regs.SS = s.Stack.SS;
    regs.SP = s.Stack.SP;
    regs.BP = s.Stack.BP;
    regs.CS = s.CodeSegment;
    regs.IP = layout::EntryOffset;
    regs.Flags = platform::InterruptFlag;
    // The DOS program's processor spares storing back what the service leaves besides BX; the
    // stand-ins take the plain far call, which costs them less than the extra dispatch.
    std::uint16_t answer = 0;
    if constexpr (NarrowRegisters) {
        answer = s.Cpu.FarCallForBX(s.HostService, regs);
    } else {
        s.Cpu.FarCall(s.HostService, regs);
        answer = regs.BX;
    }
    // Puts back the segment taken before the call, in case the service changed the recorded one;
    // later host copies depend on it.
    s.HostDataSegment = hostData;
    return answer;
}

std::uint16_t LocateArgument(LibraryState& s, std::uint16_t depth) {
    return CallHostService(s, Service::LocateArgument, 0, depth, 0);
}

std::uint16_t ArgumentWord(LibraryState& s, std::uint16_t descriptor) {
    return CallHostService(s, Service::ArgumentWord, 0, descriptor, 0);
}

HostArgument ReadArgument(LibraryState& s, std::uint16_t descriptor) {
    using platform::ArgDescriptor;
    const platform::SegmentedMemory& memory = s.Memory();
    constexpr std::uint16_t buffer = layout::DescriptorBuffer;
    ReadHostBytes(s, descriptor, buffer, ArgDescriptor::Size);
    // Only the low four bits are taken as the type, so the upper ones cannot upset the comparisons
    // that follow.
    auto type = static_cast<ValueType>(memory.Read8(s.DataSegment, buffer + ArgDescriptor::Type) & 0x0F);
    std::uint16_t value = memory.Read16(s.DataSegment, buffer + ArgDescriptor::Value);
    if (type == ValueType::Reference) {
        // The reference addresses the value field of its target, so the target's fields sit two
        // bytes lower in the buffer.
        ReadHostBytes(s, value, buffer, ArgDescriptor::Size);
        value = memory.Read16(s.DataSegment, buffer + ArgDescriptor::Value - 2);
        // A target that is itself a Reference is returned as such, and then fails the type checks
        // of FetchArgument and FetchRealArguments.
        type = static_cast<ValueType>(memory.Read8(s.DataSegment, buffer + ArgDescriptor::Type - 2) & 0x0F);
    }
    return {type, value};
}

void StoreArgument(LibraryState& s, HostArgument argument, std::uint16_t destination, std::uint16_t count) {
    // `count` matters for a Text alone: a Real takes DecLength bytes and anything else its 16-bit
    // word.
    switch (argument.Type) {
        case ValueType::Real: ReadHostBytes(s, argument.Value, destination, DecLength); break;
        case ValueType::Text: ReadHostBytes(s, argument.Value, destination, count); break;
        default: s.Memory().Write16(s.DataSegment, destination, argument.Value); break;
    }
}

bool FetchArgument(LibraryState& s, std::uint16_t descriptor, ValueType wanted, std::uint16_t destination, std::uint16_t count) {
    const HostArgument argument = ReadArgument(s, descriptor);
    if (argument.Type != wanted) return false;
    StoreArgument(s, argument, destination, count);
    return true;
}

void DeliverResult(LibraryState& s, std::uint16_t item, ValueType type) {
    const RequestState& request = s.Request;
    const bool data = type == ValueType::Real || type == ValueType::Text;
    std::uint16_t size = 2;
    if (type == ValueType::Real) size = DecLength;
    // The text ABC counts 4 bytes in direct mode, where the terminator is copied too, and 3 in
    // stack mode.
    if (type == ValueType::Text) size = static_cast<std::uint16_t>(TextLength(s, item) + (request.Direct() ? 1 : 0));
    if (request.Direct()) {
        if (data) {
            WriteHostBytes(s, item, request.ResultAddress, size);
        } else {
            s.Memory().Write16(s.HostDataSegment, request.ResultAddress, item);
        }
        return;
    }
    // For a request by name this is the count the host passed, not the arity, so one refused for
    // its count still releases what it was given.
    CallHostService(s, Service::ReleaseArguments, 0, 0, request.ArgumentCount);
    CallHostService(s, Service::ReturnResult, static_cast<std::uint8_t>(type), item, size);
}

ResultCode RaiseError(LibraryState& s, ValueType type, ResultCode code) {
    switch (type) {
        case ValueType::Real: DeliverResult(s, 0, ValueType::Integer); break;
        case ValueType::Text: DeliverResult(s, layout::EmptyText, ValueType::Text); break;
        // Empty and Integer pass through with the value 0 under their own type.
        default: DeliverResult(s, 0, type); break;
    }
    return code;
}

}  // namespace decreal::host
