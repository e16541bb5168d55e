/*
 * Serves a small set of DOS calls as native routines on a Machine, enough to load a program, run
 * it and come back from it. The constructor places the routines and points interrupt vectors at
 * them; a dispatcher then picks the service by AH. Starting a program saves the caller's registers
 * and swaps in the child's, and termination swaps the saved ones back, so control moves when the
 * routine's own return pops whichever stack is then current. The block list, the stack of running
 * programs and the current PSP are shared by these steps and have to change together.
 */
#include "platform/dos.hpp"

#include <algorithm>

#include "platform/host_link.hpp"

namespace decreal::platform {

namespace {

constexpr FarPointer kFunction21{Dos::CodeSegment, 0x0000};
constexpr FarPointer kTerminate20{Dos::CodeSegment, 0x0010};
constexpr FarPointer kReturnAtOnce{Dos::CodeSegment, 0x0020};
constexpr std::uint16_t kErrorInvalidFunction = 1;
constexpr std::uint16_t kErrorFileNotFound = 2;
constexpr std::uint16_t kErrorNoMemory = 8;
constexpr std::uint16_t kErrorBadBlock = 9;
constexpr std::uint16_t kErrorBadFormat = 11;
// One full segment: offsets wrap at 16 bits, so a text without its "$" ends after each byte of the
// segment was read once.
constexpr std::uint32_t kMaxText = 0x10000;
constexpr std::size_t kMaxName = 128;
// The parameter block of load-and-execute: the command tail's far pointer at offset 2.
constexpr std::uint16_t kExecTail = 2;
// The command tail in the PSP: a length byte, at most 126 characters and a carriage return.
constexpr std::uint16_t kPspTail = 0x80;
// With the length byte at 0x80, 126 characters put the carriage return at 0x80 + 1 + 126 = 0xFF,
// the last byte of the PSP.
constexpr std::uint8_t kMaxTail = 126;

}  // namespace

// The routines capture this object, so it must outlive the machine's use of them. Those that
// answer calls return with FarDropFlags, which discards the pushed flags and lets the carry set
// here reach the caller; an Interrupt return would restore the old flags over it.
Dos::Dos(Machine& machine, DosSettings settings) : machine_(machine), settings_(settings) {
    machine_.Install(kFunction21, {[this](Registers& regs) { Function21(regs); }, ReturnKind::FarDropFlags});
    machine_.Install(kTerminate20, {[this](Registers& regs) { Terminate(regs, 0); }, ReturnKind::FarDropFlags});
    machine_.Install(kReturnAtOnce, {[](Registers&) {}, ReturnKind::Interrupt});
    RealModeMemory& memory = machine_.Memory();
    SetVector(memory, 0x20, kTerminate20);
    SetVector(memory, 0x21, kFunction21);
    for (const std::uint8_t n : {std::uint8_t{0x22}, std::uint8_t{0x23}, std::uint8_t{0x24}}) SetVector(memory, n, kReturnAtOnce);
}

void Dos::AddProgram(std::string name, Program& program) { programs_.push_back({std::move(name), &program}); }

void Dos::Fail(Registers& regs, std::uint16_t error) {
    regs.AX = error;
    regs.SetCarry(true);
}

// AH is logged first because a service may replace the whole register set. Carry starts clear, so
// a service touches it only to report failure.
void Dos::Function21(Registers& regs) {
    calls_.push_back(regs.AH());
    regs.SetCarry(false);
    switch (regs.AH()) {
        case 0x09: WriteText(regs); break;
        case 0x25: SetVector(machine_.Memory(), regs.AL(), {regs.DS, regs.DX}); break;
        case 0x30:
            // Version 3.30 gives 3 | (30 << 8) = 0x1E03, that is AL = 3 and AH = 30.
            regs.AX = static_cast<std::uint16_t>(settings_.MajorVersion | (settings_.MinorVersion << 8));
            regs.BX = 0;
            regs.CX = 0;
            break;
        case 0x4A: ResizeBlock(regs); break;
        case 0x4B:
            if (regs.AL() != 0) {
                Fail(regs, kErrorInvalidFunction);
                break;
            }
            LoadAndExecute(regs);
            break;
        case 0x4C: Terminate(regs, regs.AL()); break;
        case 0x62: regs.BX = currentPsp_; break;
        default: Fail(regs, kErrorInvalidFunction); break;
    }
}

void Dos::WriteText(const Registers& regs) {
    const RealModeMemory& memory = machine_.Memory();
    for (std::uint32_t k = 0; k < kMaxText; ++k) {
        const auto c = static_cast<char>(memory.Read8(regs.DS, static_cast<std::uint16_t>(regs.DX + k)));
        if (c == '$') return;
        output_ += c;
    }
}

// A block may grow up to the next higher block, or to MemoryTop when none follows. With a block at
// 0x2000 and the top at 0xA000, asking for 0x9000 paragraphs fails with AX = 8 and BX = 0x8000,
// the largest size that would fit.
void Dos::ResizeBlock(Registers& regs) {
    resizes_.push_back({regs.ES, regs.BX});
    const auto it = std::find_if(blocks_.begin(), blocks_.end(), [&](const Block& b) { return b.Segment == regs.ES; });
    if (it == blocks_.end()) return Fail(regs, kErrorBadBlock);
    std::uint32_t limit = settings_.MemoryTop;
    for (const Block& b : blocks_) {
        if (b.Segment > it->Segment) limit = std::min<std::uint32_t>(limit, b.Segment);
    }
    const auto available = static_cast<std::uint16_t>(limit - it->Segment);
    if (settings_.ResizeFails || regs.BX > available) {
        Fail(regs, kErrorNoMemory);
        regs.BX = settings_.ResizeFails ? it->Paragraphs : available;
        return;
    }
    it->Paragraphs = regs.BX;
}

// Must run while currentPsp_ still names the loading program, since offset 0x16 records it as the
// parent.
void Dos::BuildPsp(std::uint16_t psp, std::uint16_t top) {
    RealModeMemory& memory = machine_.Memory();
    memory.Fill(psp, 0, Psp::Size, 0);
    memory.Write8(psp, 0, 0xCD);  // INT 20h
    memory.Write8(psp, 1, 0x20);
    memory.Write16(psp, Psp::MemoryTop, top);
    // Computed in 32 bits because a block can exceed 64K: 0x2000 to 0xA000 is 0x80000 bytes,
    // stored as the cap 0xFFF0.
    const std::uint32_t bytes = (static_cast<std::uint32_t>(top) - psp) * 16;
    memory.Write16(psp, Psp::SegmentBytes, static_cast<std::uint16_t>(std::min<std::uint32_t>(bytes, 0xFFF0)));
    memory.WriteFar(psp, Psp::TerminateAddress, Vector(memory, 0x22));
    memory.WriteFar(psp, 0x0E, Vector(memory, 0x23));
    memory.WriteFar(psp, 0x12, Vector(memory, 0x24));
    memory.Write16(psp, 0x16, currentPsp_);
    // Reaching PSP:0 by a jump or far return also ends the program; the return then pops the
    // parent's frame, as Terminate has already switched the registers.
    machine_.Install({psp, 0}, {[this](Registers& regs) { Terminate(regs, 0); }, ReturnKind::FarDropFlags});
}

// Call after BuildPsp, whose fill would erase the tail. A null pointer still yields a zero length
// and a carriage return.
void Dos::CopyCommandTail(FarPointer tail, std::uint16_t psp) {
    RealModeMemory& memory = machine_.Memory();
    std::uint8_t length = 0;
    if (tail != FarPointer{}) {
        length = std::min(memory.Read8(tail.Segment, tail.Offset), kMaxTail);
        for (std::uint8_t k = 0; k < length; ++k) {
            const auto from = static_cast<std::uint16_t>(tail.Offset + 1 + k);
            memory.Write8(psp, static_cast<std::uint16_t>(kPspTail + 1 + k), memory.Read8(tail.Segment, from));
        }
    }
    memory.Write8(psp, kPspTail, length);
    memory.Write8(psp, static_cast<std::uint16_t>(kPspTail + 1 + length), 0x0D);
}

// Every check that can refuse the load comes before the block is recorded, so a failed call leaves
// the block list and process state as they were.
void Dos::LoadAndExecute(Registers& regs) {
    RealModeMemory& memory = machine_.Memory();
    std::string name;
    for (std::size_t k = 0; k < kMaxName; ++k) {
        const auto c = static_cast<char>(memory.Read8(regs.DS, static_cast<std::uint16_t>(regs.DX + k)));
        if (c == '\0') break;
        name += c;
    }
    const auto found = std::find_if(programs_.begin(), programs_.end(), [&](const Loadable& p) { return p.Name == name; });
    if (found == programs_.end()) return Fail(regs, kErrorFileNotFound);
    Program& program = *found->Image;
    const std::span<const std::uint8_t> module = program.LoadModule();
    if (module.size() > 0xFFFF) return Fail(regs, kErrorBadFormat);

    // Memory is taken above the end of the highest block; gaps between blocks are not reused.
    std::uint32_t start = settings_.FirstFreeSegment;
    for (const Block& b : blocks_) start = std::max<std::uint32_t>(start, static_cast<std::uint32_t>(b.Segment) + b.Paragraphs);
    const std::uint32_t available = start < settings_.MemoryTop ? settings_.MemoryTop - start : 0;
    // Paragraphs, rounded up: a 100-byte module needs 16 for the PSP and 7 for itself, 23 in all.
    const auto image = static_cast<std::uint32_t>(Psp::Size / 16 + (module.size() + 15) / 16);
    const std::uint32_t minimum = settings_.IgnoreMinimumAllocation ? 0 : program.MinimumExtra();
    if (image + minimum > available) return Fail(regs, kErrorNoMemory);
    const std::uint32_t wanted = image + std::max(program.MinimumExtra(), program.MaximumExtra());
    const auto psp = static_cast<std::uint16_t>(start);
    const auto top = static_cast<std::uint16_t>(start + std::min(available, wanted));
    blocks_.push_back({psp, static_cast<std::uint16_t>(top - psp), psp});

    BuildPsp(psp, top);
    CopyCommandTail(memory.ReadFar(regs.ES, static_cast<std::uint16_t>(regs.BX + kExecTail)), psp);
    const auto loadSegment = static_cast<std::uint16_t>(psp + 0x10);
    memory.Write(loadSegment, 0, module);
    // The program places itself after the copy, which would otherwise overwrite anything it writes
    // into its image.
    program.Loaded(machine_, loadSegment);

    // The saved SS:SP still addresses the return frame of this 4Bh call, which is what termination
    // later returns through.
    Registers parent = regs;
    parent.AX = 0;
    execs_.push_back({parent, currentPsp_, psp});
    currentPsp_ = psp;
    terminated_ = false;

    const FarPointer entry = program.StartAddress();
    const FarPointer stack = program.InitialStack();
    Registers child{};
    child.DS = psp;
    child.ES = psp;
    child.SS = static_cast<std::uint16_t>(loadSegment + stack.Segment);
    child.SP = stack.Offset;
    child.Flags = InterruptFlag;
    // The frame that the return from this call pops lands on the child's first instruction.
    const auto push = [&](std::uint16_t value) {
        child.SP = static_cast<std::uint16_t>(child.SP - 2);
        memory.Write16(child.SS, child.SP, value);
    };
    // Pushed in the order of an INT, so the FarDropFlags return takes the offset and segment and
    // skips the flags, leaving SP at the program's initial value: 0x100 drops to 0xFA and comes
    // back to 0x100.
    push(child.Flags);
    push(static_cast<std::uint16_t>(loadSegment + entry.Segment));
    push(entry.Offset);
    regs = child;
}

// Ends the most recently started program, whatever PSP the caller runs in, and frees the blocks
// that program owns. The entry is copied before the pop because its registers are needed
// afterwards.
void Dos::Terminate(Registers& regs, std::uint8_t code) {
    if (execs_.empty()) throw MachineFault("terminate with no loading program to return to");
    const Exec exec = execs_.back();
    execs_.pop_back();
    exitCode_ = code;
    terminated_ = true;
    std::erase_if(blocks_, [&](const Block& b) { return b.Owner == exec.ChildPsp; });
    currentPsp_ = exec.ParentPsp;
    regs = exec.Parent;
    regs.SetCarry(false);
}

}  // namespace decreal::platform
