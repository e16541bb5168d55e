/*
 * Brings the library up as a DOS program: it checks memory, lays out the data segment and stack,
 * then looks for a host. StartUp must run first, since Attach relies on the PSP copy, stack and
 * DataSegment it prepares. One register set passes through both, so a DOS call sees whatever the
 * preceding steps left there.
 */
#include "host/startup.hpp"

#include <algorithm>

#include "host/library_layout.hpp"
#include "platform/host_link.hpp"

namespace decreal::host {

namespace {

using platform::ControlBlock;
using platform::Psp;

constexpr std::uint8_t DosInterrupt = 0x21;
constexpr std::uint8_t CtrlBreakVector = 0x23;

void CallDos(LibraryState& s, platform::Registers& regs, std::uint8_t function) {
    regs.SetAH(function);
    s.Cpu.Interrupt(DosInterrupt, regs);
}

// DOS 1 ends a program with the INT 20h at offset 0 of its PSP; control does not come back.
void EndThroughPsp(LibraryState& s, platform::Registers& regs, std::uint16_t psp) { s.Cpu.FarCall({psp, 0}, regs); }

}  // namespace

void StartUp(LibraryState& s, platform::Registers& regs) {
    platform::SegmentedMemory& memory = s.Memory();
    regs.SetInterrupts(false);
    const std::uint16_t psp = regs.DS;
    const std::uint16_t top = memory.Read16(psp, Psp::MemoryTop);
    const std::uint16_t code = s.CodeSegment;
    // The sum is 32 bits wide so that a high code segment cannot wrap past 0xFFFF and pass; an
    // exact fit is refused too.
    if (static_cast<std::uint32_t>(code) + layout::RequiredParagraphs >= top) {
        regs.DS = code;
        regs.DX = layout::MemoryMessageOffset;
        CallDos(s, regs, 0x09);
        EndThroughPsp(s, regs, psp);
        return;
    }

    const auto data = static_cast<std::uint16_t>(code + layout::CodeParagraphs);
    // The static data must move up before the PSP copy lands on offset 0, where it would overwrite
    // it.
    memory.Copy({data, 0}, {data, layout::StaticData}, layout::StaticDataSize);
    memory.Copy({psp, 0}, {data, layout::PspCopy}, Psp::Size);
    regs.DS = data;
    regs.SS = data;
    // Paragraphs to bytes, in 32 bits because the product can exceed a word: 0x2000 paragraphs
    // give 0x20000, which the cap then brings down to StackTop.
    const std::uint32_t available = (static_cast<std::uint32_t>(top) - data) * 16;
    const auto stackTop = static_cast<std::uint16_t>(std::min<std::uint32_t>(available, layout::StackTop));
    memory.Write16(data, Psp::SegmentBytes, stackTop);
    regs.SP = stackTop;
    regs.SetInterrupts(true);
    s.DataSegment = data;
    s.PspSegment = psp;

    CallDos(s, regs, 0x30);
    if (regs.AL() == 0) {
        regs.DS = data;
        regs.DX = layout::VersionMessage;
        CallDos(s, regs, 0x09);
        EndThroughPsp(s, regs, psp);
        return;
    }

    s.ExitCode = 0;
    regs.SetAL(CtrlBreakVector);
    regs.DS = code;
    regs.DX = layout::BreakHandlerOffset;
    CallDos(s, regs, 0x25);
    regs.DS = data;

    regs.ES = psp;
    // The block is counted from the PSP, with the stack's bytes rounded up to whole paragraphs: a
    // stackTop of 0x1001 adds 0x101.
    regs.BX = static_cast<std::uint16_t>((data - psp) + (stackTop + 15) / 16);
    CallDos(s, regs, 0x4A);

    // After a successful attach the registers belong to the host, so the exit call must not run.
    if (Attach(s, regs)) return;
    regs.SetAL(s.ExitCode);
    CallDos(s, regs, 0x4C);
}

bool Attach(LibraryState& s, platform::Registers& regs) {
    platform::SegmentedMemory& memory = s.Memory();
    // The call into attach leaves the start-up's return address on the library stack.
    regs.SP = static_cast<std::uint16_t>(regs.SP - 2);
    memory.Write16(regs.SS, regs.SP, layout::AttachReturnOffset);
    const platform::FarPointer block = memory.ReadFar(s.DataSegment, Psp::TerminateAddress);
    const auto field = [&](std::uint16_t at) {
        return memory.Read16(block.Segment, static_cast<std::uint16_t>(block.Offset + at));
    };
    if (field(ControlBlock::Signature) != ControlBlock::SignatureValue) {
        regs.SP = static_cast<std::uint16_t>(regs.SP + 2);
        return false;
    }
    s.HostService = {field(ControlBlock::ServiceSegment), field(ControlBlock::ServiceOffset)};
    regs.BX = layout::EntryOffset;
    // SS and SP are saved before the switch below replaces them; SP still points at the pushed
    // return offset.
    regs.CX = regs.SS;
    regs.DX = regs.SP;
    regs.SetInterrupts(false);
    regs.SS = field(ControlBlock::StackSegment);
    regs.SP = field(ControlBlock::StackPointer);
    regs.SetInterrupts(true);
    regs.DS = s.DataSegment;
    regs.ES = block.Segment;
    regs.DI = block.Offset;
    return true;
}

}  // namespace decreal::host
