/*
 * Runs 16-bit code on libx86emu and switches to native routines when execution reaches their
 * addresses. A far call or interrupt goes through PendingCalls into Run, which looks at CS:IP
 * before each step: a sentinel ends or unwinds the call, a native address runs its routine, and
 * other addresses go to Cpu::Execute. Execute loads the registers into the emulator, runs until a
 * callback stops it, copies them back, and then returns or throws according to the recorded
 * reason. Nested runs share memory, the stop map and the instruction budget.
 */
#include "platform/x86emu_machine.hpp"

#include <array>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/far_call.hpp"
#include "platform/x86emu_shift_count.hpp"

#include <x86emu.h>

// The emulator's header defines short macros for its register fields and integer types; none of
// them may leak past this file.
#undef u8
#undef u16
#undef u32
#undef u64
#undef s8
#undef s16
#undef s32
#undef s64

namespace decreal::platform {

namespace {

constexpr std::uint32_t kAddressMask = RealModeMemory::Size - 1;
constexpr std::uint32_t kSentinelBase = static_cast<std::uint32_t>(X86emuMachine::ReturnSegment) << 4;
constexpr std::uint16_t kDefinedFlags = F_MSK;
constexpr std::uint8_t kShiftCountMask = 0x1F;
static_assert(TrapFlag == F_TF);

// Gives the call depth that a sentinel address stands for, or -1 for an ordinary address: 0xF0003
// gives 3, 0xF0020 gives 32 and 0xF0021 gives -1.
int SentinelDepth(std::uint32_t linear) {
    const std::uint32_t k = linear - kSentinelBase;
    return linear >= kSentinelBase && k <= static_cast<std::uint32_t>(X86emuMachine::MaxDepth) ? static_cast<int>(k) : -1;
}

}  // namespace

// The emulator object and what its callbacks need. libx86emu (version 2 on) keeps the whole CPU
// in its x86emu_t and has no writable static data of its own, so one instance per machine makes
// machines independent of each other. Its callbacks never throw: they record why they stopped the
// CPU, and the machine turns that into a fault once x86emu_run has returned.
struct X86emuMachine::Cpu {
    enum class Stop : std::uint8_t { None, Transfer, Limit, Exception, Unsupported };

    explicit Cpu(RealModeMemory& mem) : memory(mem), stops(RealModeMemory::Size, false) {
        emu = x86emu_new(X86EMU_PERM_RWX, X86EMU_PERM_RW);
        if (emu == nullptr) throw MachineFault("the emulator could not be created");
        emu->_private = this;
        x86emu_set_memio_handler(emu, &Cpu::OnMemory);
        x86emu_set_code_handler(emu, &Cpu::OnInstruction);
        x86emu_set_intr_handler(emu, &Cpu::OnInterrupt);
        // Install refuses these addresses, so their marks stay in place and a return to one stops
        // the run before memory there is executed as code.
        for (int k = 0; k <= MaxDepth; ++k) stops[kSentinelBase + static_cast<std::uint32_t>(k)] = true;
    }
    ~Cpu() { x86emu_done(emu); }
    Cpu(const Cpu&) = delete;
    Cpu& operator=(const Cpu&) = delete;

    const NativeRoutine* Find(std::uint32_t linear) const {
        const auto it = routines.find(linear);
        return it == routines.end() ? nullptr : &it->second;
    }

    void Watch(std::uint16_t ss, std::uint16_t sp) {
        if (watching && ss == watchedSegment && sp < lowest) lowest = sp;
    }

    // Charges a native routine to the same budget as emulated instructions. It may throw because
    // Run calls it outside the emulator; OnInstruction has to record Stop::Limit instead.
    void Count(const Registers& regs) {
        if (executed >= limitAt) throw MachineFault(Where("instruction limit reached at", regs.CS, regs.IP));
        ++executed;
    }

    // Runs emulated code from regs until it reaches a native routine or a sentinel.
    void Execute(Registers& regs) {
        Load(regs);
        stop = Stop::None;
        x86emu_run(emu, 0);
        // A shift that faults gets no further OnInstruction call, so its original CL has to be put
        // back here, before Store copies CX out.
        GiveBackCount(emu->x86);
        Store(regs);
        switch (stop) {
            case Stop::Transfer: return;
            case Stop::Limit: throw MachineFault(Where("instruction limit reached at", regs.CS, regs.IP));
            case Stop::Exception: {
                char number[8];
                std::snprintf(number, sizeof number, "%02X", exception);
                throw MachineFault(Where((std::string("CPU exception ") + number + "h at").c_str(), faultCS, faultIP));
            }
            case Stop::Unsupported:
                throw MachineFault(Where("SHLD or SHRD of ECX by a count of 32 or more in CL, which the emulator gets wrong, at",
                                         regs.CS, regs.IP));
            case Stop::None: break;
        }
        throw MachineFault(Where("the CPU halted at", regs.CS, regs.IP));
    }

    // The 32-bit fields are assigned from 16-bit values, so the upper halves of EAX to ESP are
    // zero at the start of each Execute and nothing held there survives a native routine.
    void Load(const Registers& r) {
        x86emu_regs_t& x = emu->x86;
        x.R_EAX = r.AX;
        x.R_EBX = r.BX;
        x.R_ECX = r.CX;
        x.R_EDX = r.DX;
        x.R_ESI = r.SI;
        x.R_EDI = r.DI;
        x.R_EBP = r.BP;
        x.R_ESP = r.SP;
        x.R_EIP = r.IP;
        x.R_EFLG = static_cast<std::uint32_t>((r.Flags & kDefinedFlags) | F_ALWAYS_ON);
        // Segment registers go through the library call because it sets the cached base along with
        // the selector, and OnInstruction computes its address from that base.
        x86emu_set_seg_register(emu, x.R_CS_SEL, r.CS);
        x86emu_set_seg_register(emu, x.R_DS_SEL, r.DS);
        x86emu_set_seg_register(emu, x.R_ES_SEL, r.ES);
        x86emu_set_seg_register(emu, x.R_SS_SEL, r.SS);
    }

    void Store(Registers& r) const {
        const x86emu_regs_t& x = emu->x86;
        r.AX = x.R_AX;
        r.BX = x.R_BX;
        r.CX = x.R_CX;
        r.DX = x.R_DX;
        r.SI = x.R_SI;
        r.DI = x.R_DI;
        r.BP = x.R_BP;
        r.SP = x.R_SP;
        r.IP = x.R_IP;
        r.CS = x.R_CS;
        r.DS = x.R_DS;
        r.ES = x.R_ES;
        r.SS = x.R_SS;
        r.Flags = static_cast<std::uint16_t>(x.R_FLG & kDefinedFlags);
    }

    static Cpu& Of(x86emu_t* e) { return *static_cast<Cpu*>(e->_private); }

    // Called before each instruction; returning 1 stops the run with that instruction not
    // executed. The order matters: the previous shift's CL is restored before anything looks at
    // the registers, and a stop address is tested before the limit, so a call that spends its last
    // allowed instruction on the return still ends normally.
    static int OnInstruction(x86emu_t* e) {
        Cpu& cpu = Of(e);
        x86emu_regs_t& x = e->x86;
        cpu.GiveBackCount(x);
        cpu.Watch(x.R_SS, x.R_SP);
        if (cpu.stops[(x.R_CS_BASE + x.R_IP) & kAddressMask]) {
            cpu.stop = Stop::Transfer;
            return 1;
        }
        if (cpu.executed >= cpu.limitAt) {
            cpu.stop = Stop::Limit;
            return 1;
        }
        ++cpu.executed;
        if (cpu.onInstruction) cpu.onInstruction((x.R_CS_BASE + x.R_IP) & kAddressMask);
        // Only a count of 32 or more shifts differently (x86emu_shift_count.hpp).
        if ((x.R_CL & ~kShiftCountMask) != 0 && !cpu.MaskShiftCount(x)) {
            cpu.stop = Stop::Unsupported;
            return 1;
        }
        return 0;
    }

    // Masks CL for a shift by CL about to run; false for the one such shift it cannot mend.
    bool MaskShiftCount(x86emu_regs_t& x) {
        std::array<std::uint8_t, ShiftInstructionBytes> code{};
        memory.Read(x.R_CS, x.R_IP, code);
        const ShiftByCl shift = FindShiftByCl(code);
        if (!shift.Shifts) return true;
        if (shift.ReadsEcx) return false;
        // With CL = 52 and a shift of AX, savedCount becomes 52 and the instruction sees 20; the
        // next OnInstruction puts 52 back.
        savedCount = x.R_CL;
        countMasked = !shift.WritesCl;
        x.R_CL = static_cast<std::uint8_t>(x.R_CL & kShiftCountMask);
        return true;
    }

    void GiveBackCount(x86emu_regs_t& x) {
        if (!countMasked) return;
        x.R_CL = savedCount;
        countMasked = false;
    }

    // A software interrupt goes through the vector table in memory as on the 8086; a CPU
    // exception stops the run.
    static int OnInterrupt(x86emu_t* e, std::uint8_t n, unsigned type) {
        if ((type & INTR_TYPE_FAULT) == 0) return 0;
        Cpu& cpu = Of(e);
        cpu.stop = Stop::Exception;
        cpu.exception = n;
        cpu.faultCS = e->x86.saved_cs;
        cpu.faultIP = static_cast<std::uint16_t>(e->x86.saved_eip);
        x86emu_stop(e);
        return 1;
    }

    // Memory goes to RealModeMemory by linear address, wrapped at 1 MiB; ports read as all ones
    // and ignore what is written.
    static unsigned OnMemory(x86emu_t* e, std::uint32_t address, std::uint32_t* value, unsigned type) {
        const unsigned access = type & ~0xFFu;
        if (access == X86EMU_MEMIO_I) {
            *value = 0xFFFFFFFFu;
            return 0;
        }
        if (access == X86EMU_MEMIO_O) return 0;
        const unsigned size = type & 0xFFu;
        const int bytes = size == X86EMU_MEMIO_32 ? 4 : size == X86EMU_MEMIO_16 ? 2 : 1;
        RealModeMemory& memory = Of(e).memory;
        // Splits the address of each byte separately, so a word at 0xFFFFF has its second byte at
        // 0x00000. Linear 0x12345 becomes 1234:0005.
        const auto at = [&](int k) {
            const std::uint32_t linear = (address + static_cast<std::uint32_t>(k)) & kAddressMask;
            return std::pair{static_cast<std::uint16_t>(linear >> 4), static_cast<std::uint16_t>(linear & 0xF)};
        };
        if (access == X86EMU_MEMIO_W) {
            // Reported before the bytes change, so the observer can still read the old contents.
            if (Of(e).onWrite) Of(e).onWrite(address & kAddressMask, bytes);
            for (int k = 0; k < bytes; ++k) {
                const auto [segment, offset] = at(k);
                memory.Write8(segment, offset, static_cast<std::uint8_t>(*value >> (8 * k)));
            }
            return 0;
        }
        std::uint32_t read = 0;
        for (int k = 0; k < bytes; ++k) {
            const auto [segment, offset] = at(k);
            read |= static_cast<std::uint32_t>(memory.Read8(segment, offset)) << (8 * k);
        }
        *value = read;
        return 0;
    }

    RealModeMemory& memory;
    x86emu_t* emu = nullptr;
    std::unordered_map<std::uint32_t, NativeRoutine> routines;  // by linear address
    // OnInstruction tests this for each instruction, which takes an index where the map would take
    // a hash lookup. Install has to update both together.
    std::vector<bool> stops;  // linear addresses where a run must hand back: routines and sentinels
    std::uint64_t executed = 0;
    std::uint64_t limitAt = 0;
    Stop stop = Stop::None;
    std::uint8_t exception = 0;
    std::uint16_t faultCS = 0;
    std::uint16_t faultIP = 0;
    bool watching = false;
    std::uint16_t watchedSegment = 0;
    std::uint16_t lowest = 0xFFFF;
    WriteObserver onWrite;
    InstructionObserver onInstruction;
    std::uint8_t savedCount = 0;
    bool countMasked = false;  // CL holds savedCount & 31 for the instruction running
};

// Cpu keeps a reference to memory_, so memory_ has to be declared before cpu_ in the class: built
// first and destroyed last.
X86emuMachine::X86emuMachine(std::uint64_t instructionLimit) : cpu_(std::make_unique<Cpu>(memory_)), limit_(instructionLimit) {}

X86emuMachine::~X86emuMachine() = default;

// Installing at an occupied address replaces the routine. The check uses the linear address, so
// another spelling of a sentinel, such as EF00:1000, is refused too.
void X86emuMachine::Install(FarPointer at, NativeRoutine routine) {
    const std::uint32_t linear = RealModeMemory::Linear(at.Segment, at.Offset);
    if (SentinelDepth(linear) >= 0) throw MachineFault(Where("no code may be placed at", at.Segment, at.Offset));
    cpu_->routines.insert_or_assign(linear, std::move(routine));
    cpu_->stops[linear] = true;
}

void X86emuMachine::FarCall(FarPointer target, Registers& regs) { Call(target, regs, false); }

void X86emuMachine::Interrupt(std::uint8_t n, Registers& regs) { Call(Vector(memory_, n), regs, true); }

std::uint64_t X86emuMachine::Executed() const { return cpu_->executed; }

void X86emuMachine::WatchStack(std::uint16_t segment) {
    cpu_->watching = true;
    cpu_->watchedSegment = segment;
    cpu_->lowest = 0xFFFF;
}

std::uint16_t X86emuMachine::LowestStackPointer() const { return cpu_->lowest; }

void X86emuMachine::ObserveWrites(WriteObserver observer) { cpu_->onWrite = std::move(observer); }

void X86emuMachine::ObserveInstructions(InstructionObserver observer) { cpu_->onInstruction = std::move(observer); }

void X86emuMachine::Call(FarPointer target, Registers& regs, bool interrupt) {
    // Only an outermost call sets the budget: with 500 instructions executed and a limit of
    // 20,000,000, limitAt becomes 20,000,500, and calls made by native routines inside it draw on
    // the same amount.
    if (calls_.Depth() == 0) cpu_->limitAt = cpu_->executed + limit_;
    const Registers atCall = regs;
    calls_.Call(memory_, target, regs, interrupt, [this](Registers& r, int depth) { Run(r, depth); });
    // Not reached when the call ends by an exception, whether a fault or an unwind to an outer
    // call.
    if (observer_ && !interrupt) observer_(target, atCall, regs);
}

// Drives one call until its own sentinel is reached. At depth 2, sentinel 2 returns, sentinel 1
// throws Unwind to give control back to the outer call, and sentinel 0 or 3 is a fault.
void X86emuMachine::Run(Registers& regs, int depth) {
    for (;;) {
        const std::uint32_t linear = RealModeMemory::Linear(regs.CS, regs.IP);
        const int returned = SentinelDepth(linear);
        if (returned == depth) return;
        if (returned >= 1 && returned < depth) throw PendingCalls::Unwind{returned, regs};
        if (returned >= 0) throw MachineFault(Where("return to a call no longer pending:", regs.CS, regs.IP));
        if (const NativeRoutine* routine = cpu_->Find(linear)) {
            cpu_->Count(regs);
            RunNative(*routine, regs);
            continue;
        }
        // CS:IP is neither a sentinel nor a routine here, so Execute makes progress or throws;
        // when it returns, the loop works out which kind of stop was reached.
        cpu_->Execute(regs);
    }
}

void X86emuMachine::RunNative(const NativeRoutine& found, Registers& regs) {
    // A copy: the routine may install another in its own place while it runs.
    const NativeRoutine routine = found;
    // Native code can move SP without passing OnInstruction, so SP is sampled on entry and again
    // after the routine, before the return instruction pops its frame.
    cpu_->Watch(regs.SS, regs.SP);
    routine.Run(regs);
    cpu_->Watch(regs.SS, regs.SP);
    ReturnFromRoutine(memory_, regs, routine.Return);
}

}  // namespace decreal::platform
