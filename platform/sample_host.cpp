/*
 * Plays the host's side of the link by placing two native routines in the machine, one that
 * catches the library's hand-over and one that answers its service calls. Load must succeed first:
 * it records the registers from which Request later builds its far calls. During a request the
 * library calls back into Serve, which works on the same argument stack and value area that the
 * push methods fill. A returned result is both kept for the caller and pushed as a new argument,
 * so that a following request can use it.
 */
#include "platform/sample_host.hpp"

#include <algorithm>

namespace decreal::platform {

namespace {

// Below the host's waiting position: room for the far return address the library pops.
constexpr std::uint16_t kHandOverFrame = 16;
// What INT pushes: flags, CS, IP.
constexpr std::uint16_t kInterruptFrame = 6;
// CF, PF, AF, ZF, SF, DF and OF.
constexpr std::uint16_t kUnusedFlags = 0x0CD5;

}  // namespace

// Both routines capture this, so the host must stay alive for as long as the machine may run them.
// Zeroing the missing-argument descriptor makes its type read as Empty.
SampleHost::SampleHost(Machine& machine, SampleHostLayout layout) : machine_(machine), layout_(layout) {
    machine_.Install({layout_.CodeSegment, CatcherOffset}, {[this](Registers& regs) { CatchHandOver(regs); }, ReturnKind::Far});
    machine_.Install({layout_.CodeSegment, ServiceOffset}, {[this](Registers& regs) { Serve(regs); }, ReturnKind::Far});
    RealModeMemory& memory = machine_.Memory();
    memory.Fill(layout_.DataSegment, MissingArgumentOffset, ArgDescriptor::Size, 0);
}

// Runs two DOS calls, one to set the terminate address and one to load and execute. The result
// comes from the Done flag that CatchHandOver sets while the second call is under way, so a plain
// return from DOS leaves it false.
bool SampleHost::Load(std::string_view name, bool signature) {
    RealModeMemory& memory = machine_.Memory();
    const std::uint16_t data = layout_.DataSegment;
    // The name field runs from 0x10 to 0x50, so at most 63 characters fit before the terminator;
    // longer names are cut.
    const auto nameLength =
        static_cast<std::uint16_t>(std::min<std::size_t>(name.size(), ExecBlockOffset - ProgramNameOffset - 1));
    for (std::uint16_t k = 0; k < nameLength; ++k)
        memory.Write8(data, static_cast<std::uint16_t>(ProgramNameOffset + k), static_cast<std::uint8_t>(name[k]));
    memory.Write8(data, static_cast<std::uint16_t>(ProgramNameOffset + nameLength), 0);
    memory.Fill(data, ExecBlockOffset, 14, 0);

    const auto waiting = static_cast<std::uint16_t>(layout_.StackTop - kHandOverFrame);
    handOver_ = HandOver{};
    handOver_.WaitingSP = waiting;
    memory.Write16(data, ControlBlockOffset + ControlBlock::Signature, signature ? ControlBlock::SignatureValue : 0);
    memory.Write16(data, ControlBlockOffset + ControlBlock::StackPointer, waiting);
    memory.Write16(data, ControlBlockOffset + ControlBlock::StackSegment, layout_.StackSegment);
    memory.Write16(data, ControlBlockOffset + ControlBlock::ServiceOffset, ServiceOffset);
    memory.Write16(data, ControlBlockOffset + ControlBlock::ServiceSegment, layout_.CodeSegment);
    // The catcher's far address lies where the control block points SS:SP, offset first. A far
    // return on that stack therefore lands in CatchHandOver; with the default layout it is at
    // 0x7000 - 16 = 0x6FF0.
    memory.Write16(layout_.StackSegment, waiting, CatcherOffset);
    memory.Write16(layout_.StackSegment, static_cast<std::uint16_t>(waiting + 2), layout_.CodeSegment);

    Registers regs{};
    regs.CS = layout_.CodeSegment;
    regs.IP = 0x0100;
    regs.SS = layout_.StackSegment;
    regs.SP = layout_.StackTop;
    regs.DS = data;
    regs.Flags = InterruptFlag;
    // The library finds the control block through its terminate address, which DOS takes from
    // the interrupt 22h vector.
    regs.AX = 0x2522;
    // DS:DX becomes the new vector, so the terminate address names the control block instead of
    // code.
    regs.DX = ControlBlockOffset;
    machine_.Interrupt(0x21, regs);

    // Load and execute takes the name at DS:DX and the parameter block at ES:BX. The terminate
    // address has to be set before this call.
    regs.AX = 0x4B00;
    regs.DX = ProgramNameOffset;
    regs.ES = data;
    regs.BX = ExecBlockOffset;
    machine_.Interrupt(0x21, regs);
    execReturn_ = regs;
    return handOver_.Done;
}

// Keeps the arriving registers, which Request needs for the entry offset (BX), the data segment
// (CX) and the stack pointer (DX). The PSP query uses a copy so that it cannot disturb them.
void SampleHost::CatchHandOver(Registers& regs) {
    handOver_.Done = true;
    handOver_.Regs = regs;
    Registers query = regs;
    query.AX = 0x6200;
    machine_.Interrupt(0x21, query);
    handOver_.LibraryPsp = query.BX;
    // The PSP takes 0x100 bytes, which is 0x10 paragraphs.
    handOver_.LibraryCode = static_cast<std::uint16_t>(query.BX + 0x10);
    // Back to where the host's load-and-execute call was made: its return pops the INT frame.
    regs.SS = layout_.StackSegment;
    // The INT pushed 6 bytes from StackTop, so 0x7000 - 6 = 0x6FFA is where its return IP and CS
    // lie for the catcher's far return.
    regs.SP = static_cast<std::uint16_t>(layout_.StackTop - kInterruptFrame);
}

bool SampleHost::PushDescriptor(std::uint8_t typeByte, std::uint16_t value, std::uint16_t word) {
    if (count_ >= ArgumentCapacity) return false;
    machine_.Memory().Write(layout_.DataSegment, DescriptorAddress(count_), DescriptorRecord(typeByte, value, word));
    ++count_;
    return true;
}

bool SampleHost::PushReal(std::span<const std::uint8_t, 8> bytes) {
    // Testing the capacity first keeps a full stack from using up value space.
    if (count_ >= ArgumentCapacity) return false;
    const auto at = StoreBytes(bytes);
    return at && PushDescriptor(static_cast<std::uint8_t>(ValueType::Real), *at, 8);
}

// The terminator lands directly after the text because StoreBytes hands out adjoining space. The
// descriptor's word counts the text without it.
bool SampleHost::PushText(std::span<const std::uint8_t> text) {
    if (count_ >= ArgumentCapacity || text.size() >= 0xFFFF) return false;
    const auto at = StoreBytes(text);
    if (!at || !StoreBytes(std::array<std::uint8_t, 1>{0})) return false;
    return PushDescriptor(static_cast<std::uint8_t>(ValueType::Text), *at, static_cast<std::uint16_t>(text.size()));
}

// Hands out the value area in ascending order by moving valueTop_, and refuses without change when
// the bytes do not fit. Single blocks are not freed; the top only goes back to the start as a
// whole.
std::optional<std::uint16_t> SampleHost::StoreBytes(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > static_cast<std::size_t>(ValueAreaEnd - valueTop_)) return std::nullopt;
    const std::uint16_t at = valueTop_;
    machine_.Memory().Write(layout_.DataSegment, at, bytes);
    valueTop_ = static_cast<std::uint16_t>(valueTop_ + bytes.size());
    return at;
}

std::optional<std::uint16_t> SampleHost::StoreDescriptor(std::uint8_t typeByte, std::uint16_t value, std::uint16_t word) {
    return StoreBytes(DescriptorRecord(typeByte, value, word));
}

// Stores the targets of a reference first, then the payload, whose address replaces the value. An
// argument without a payload keeps the value it has after that step.
std::optional<HostArgument> SampleHost::Place(const HostArgument& a) {
    std::optional<HostArgument> placed =
        ResolveReference(a, [this](std::span<const std::uint8_t> bytes) { return StoreBytes(bytes); });
    if (!placed || !placed->Payload) return placed;
    const std::optional<std::uint16_t> at = StoreBytes(*placed->Payload);
    if (!at) return std::nullopt;
    placed->Value = *at;
    placed->Payload.reset();
    return placed;
}

bool SampleHost::Push(const HostArgument& a) {
    if (count_ >= ArgumentCapacity) return false;
    const std::optional<HostArgument> placed = Place(a);
    return placed && PushDescriptor(placed->TypeByte, placed->Value, placed->Word);
}

std::optional<std::uint16_t> SampleHost::Store(const HostArgument& a) {
    const std::optional<HostArgument> placed = Place(a);
    if (!placed) return std::nullopt;
    return StoreDescriptor(placed->TypeByte, placed->Value, placed->Word);
}

// Addresses handed out earlier become stale here, since the next stored value overwrites the area
// from its start.
void SampleHost::ClearArguments() {
    count_ = 0;
    valueTop_ = ValueAreaOffset;
}

// Index 2 gives 0x0100 + 2 * 16 = 0x0120; the 32 slots end at 0x0300, below the value area.
std::uint16_t SampleHost::DescriptorAddress(int index) const {
    return static_cast<std::uint16_t>(ArgumentStackOffset + index * ArgDescriptor::Size);
}

// Starts from the hand-over registers each time, so one request's final stack pointer does not
// carry into the next. Throws MachineFault when no hand-over has taken place.
Registers SampleHost::Request(std::uint8_t code, std::uint16_t bx, std::uint16_t cx, std::uint16_t dx,
                              const UnusedRegisters& unused) {
    if (!handOver_.Done) throw MachineFault("request before the library handed over");
    serviceCount_ = 0;
    delivered_ = Delivered{};
    Registers regs{};
    regs.AX = static_cast<std::uint16_t>(unused.AH << 8 | code);
    regs.SI = unused.SI;
    regs.DI = unused.DI;
    regs.BX = bx;
    regs.CX = cx;
    regs.DX = dx;
    regs.ES = layout_.DataSegment;
    regs.DS = handOver_.Regs.CX;
    regs.SS = handOver_.Regs.CX;
    regs.SP = handOver_.Regs.DX;
    regs.BP = RequestBP;
    regs.CS = layout_.CodeSegment;
    regs.IP = 0x0200;
    // The mask keeps a caller from setting the trap flag or clearing the interrupt flag.
    regs.Flags = static_cast<std::uint16_t>(InterruptFlag | (unused.Flags & kUnusedFlags));
    machine_.FarCall({handOver_.LibraryCode, handOver_.Regs.BX}, regs);
    return regs;
}

Registers SampleHost::RequestByName(std::span<const std::uint8_t, 9> name, std::uint16_t count) {
    machine_.Memory().Write(layout_.DataSegment, NameOffset, name);
    return Request(0, NameOffset, count, 0);
}

std::span<const SampleHost::ServiceCall> SampleHost::Services() const {
    return std::span(services_).first(static_cast<std::size_t>(std::min(serviceCount_, ServiceLogCapacity)));
}

// Dispatches on SI and answers in BX where the service has an answer. An unknown code changes no
// register but is still counted.
void SampleHost::Serve(Registers& regs) {
    const Registers in = regs;
    switch (static_cast<Service>(regs.SI)) {
        case Service::ReturnResult: ReturnResult(regs); break;
        case Service::ReleaseArguments:
            // Releases from the top and stops at zero. The value area is rewound only once the
            // stack is empty, because remaining descriptors may still point into it: releasing 2
            // of 3 leaves it alone.
            count_ = std::max(0, count_ - static_cast<int>(regs.CX));
            if (count_ == 0) valueTop_ = ValueAreaOffset;
            break;
        case Service::LocateArgument:
            // BX counts from the top, whereas DescriptorAddress counts from the bottom. With 3
            // arguments, BX = 0 gives index 2 and BX = 3 gives the Empty descriptor.
            regs.BX = regs.BX < count_ ? DescriptorAddress(count_ - 1 - regs.BX) : MissingArgumentOffset;
            break;
        case Service::ArgumentWord: regs.BX = machine_.Memory().Read16(layout_.DataSegment, regs.BX); break;
    }
    // Calls past the log's capacity are counted but not recorded, which is why Services limits its
    // span.
    if (serviceCount_ < ServiceLogCapacity) services_[static_cast<std::size_t>(serviceCount_)] = {in, regs};
    ++serviceCount_;
}

void SampleHost::ReturnResult(const Registers& regs) {
    delivered_ = Delivered{};
    delivered_.Present = true;
    delivered_.Type = regs.AL();
    delivered_.Value = regs.BX;
    delivered_.Size = regs.CX;
    const auto type = static_cast<ValueType>(regs.AL());
    if (type == ValueType::Real || type == ValueType::Text) {
        // CX may exceed the buffer, so the copy stops at 256 bytes while Size keeps the full
        // count.
        delivered_.Copied = std::min<std::uint16_t>(regs.CX, static_cast<std::uint16_t>(delivered_.Bytes.size()));
        machine_.Memory().Read(regs.ES, regs.BX, std::span(delivered_.Bytes).first(delivered_.Copied));
    }
    // The result takes the place of the released arguments.
    const auto data = std::span<const std::uint8_t>(delivered_.Bytes).first(delivered_.Copied);
    if (type == ValueType::Real && delivered_.Copied == 8) {
        // The pushed descriptor points at a fresh copy in the host's segment, as the library's
        // address would mean nothing there.
        PushReal(data.first<8>());
    } else if (type == ValueType::Text) {
        PushText(data);
    } else {
        PushDescriptor(regs.AL(), regs.BX, 2);
    }
}

}  // namespace decreal::platform
