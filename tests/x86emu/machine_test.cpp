// The emulated machine: far calls and interrupts between 8086 code and native routines, nested
// runs, unwinding, the 1 MiB wrap and the faults that bound every run.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/x86emu_machine.hpp"

namespace decreal::platform {
namespace {

constexpr std::uint16_t kCode = 0x2000;
constexpr std::uint16_t kNative = 0x3000;
constexpr std::uint16_t kStack = 0x5000;
constexpr std::uint16_t kStackTop = 0x1000;

class MachineTest : public ::testing::Test {
protected:
    void Place(std::uint16_t segment, std::uint16_t offset, std::initializer_list<std::uint8_t> code) {
        const std::vector<std::uint8_t> bytes(code);
        machine.Memory().Write(segment, offset, bytes);
    }
    static Registers Fresh() {
        Registers r{};
        r.SS = kStack;
        r.SP = kStackTop;
        r.DS = kCode;
        r.Flags = InterruptFlag;
        return r;
    }
    void SetVector(std::uint8_t n, FarPointer to) { platform::SetVector(machine.Memory(), n, to); }

    // Small enough that a runaway ends at once.
    X86emuMachine machine{200000};
};

TEST_F(MachineTest, FarCallRunsCodeThatCallsANativeRoutineAndComesBack) {
    Place(kCode, 0,
          {0xB8, 0x34, 0x12,              // mov ax, 1234h
           0x9A, 0x10, 0x00, 0x00, 0x30,  // call far 3000:0010
           0x83, 0xC3, 0x01,              // add bx, 1
           0xCB});                        // retf
    int seen = 0;
    machine.Install({kNative, 0x10}, {[&](Registers& r) {
                                          ++seen;
                                          EXPECT_EQ(r.CS, kNative);
                                          EXPECT_EQ(r.IP, 0x10);
                                          EXPECT_EQ(r.SP, kStackTop - 8);  // two return addresses
                                          r.BX = static_cast<std::uint16_t>(r.AX + 1);
                                      },
                                      ReturnKind::Far});
    Registers r = Fresh();
    r.CS = 0x0123;
    r.IP = 0x0456;
    machine.FarCall({kCode, 0}, r);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(r.BX, 0x1236);
    EXPECT_EQ(r.SP, kStackTop);
    EXPECT_EQ(r.CS, 0x0123);
    EXPECT_EQ(r.IP, 0x0456);
    EXPECT_EQ(machine.Executed(), 5u);  // four instructions; the native routine counts as one
}

TEST_F(MachineTest, InstallLeavesMemoryAsItIs) {
    Place(kNative, 0, {0xCD, 0x20});
    machine.Install({kNative, 0}, {[](Registers& r) { r.AX = 7; }, ReturnKind::Far});
    EXPECT_EQ(machine.Memory().Read8(kNative, 0), 0xCD);
    EXPECT_EQ(machine.Memory().Read8(kNative, 1), 0x20);
    Registers r = Fresh();
    machine.FarCall({kNative, 0}, r);  // the routine runs, not the INT 20h under it
    EXPECT_EQ(r.AX, 7);
}

TEST_F(MachineTest, ARoutineIsFoundByItsLinearAddress) {
    machine.Install({kNative, 0x10}, {[](Registers& r) { r.AX = 9; }, ReturnKind::Far});
    Registers r = Fresh();
    machine.FarCall({kNative + 1, 0x00}, r);
    EXPECT_EQ(r.AX, 9);
}

// How a software interrupt into a native handler treats the flags, by the handler's return.
struct InterruptCase {
    const char* Name;
    ReturnKind Return;
    bool CarryAfter;       // the caller's carry was clear; the handler sets it
    bool InterruptsAfter;  // the caller's IF was set; INT clears it for the handler
    const char* Why;
};

class InterruptReturnTest : public MachineTest, public ::testing::WithParamInterface<InterruptCase> {};

TEST_P(InterruptReturnTest, FlagsAfterTheHandler) {
    Place(kCode, 0,
          {0xF8,        // clc
           0xCD, 0x40,  // int 40h
           0x9C,        // pushf
           0x59,        // pop cx
           0xCB});      // retf
    SetVector(0x40, {kNative, 0x20});
    bool interruptsOff = false;
    machine.Install({kNative, 0x20}, {[&](Registers& r) {
                                          interruptsOff = !r.InterruptsEnabled();
                                          r.SetCarry(true);
                                      },
                                      GetParam().Return});
    Registers r = Fresh();
    machine.FarCall({kCode, 0}, r);
    EXPECT_TRUE(interruptsOff) << "INT clears IF";
    EXPECT_EQ((r.CX & CarryFlag) != 0, GetParam().CarryAfter) << GetParam().Why;
    EXPECT_EQ((r.CX & InterruptFlag) != 0, GetParam().InterruptsAfter) << GetParam().Why;
    EXPECT_EQ(r.SP, kStackTop);
}

INSTANTIATE_TEST_SUITE_P(
    Returns, InterruptReturnTest,
    ::testing::Values(InterruptCase{"Iret", ReturnKind::Interrupt, false, true, "IRET restores the caller's flags"},
                      InterruptCase{"RetfTwo", ReturnKind::FarDropFlags, true, false, "RETF 2 keeps the handler's flags"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MachineTest, InterruptFromNativeCodeRunsAnEmulatedHandler) {
    Place(kCode, 0x40,
          {0xB8, 0x05, 0x00,  // mov ax, 5
           0xF9,              // stc
           0xCF});            // iret
    SetVector(0x61, {kCode, 0x40});
    Registers r = Fresh();
    r.Flags = InterruptFlag;
    machine.Interrupt(0x61, r);
    EXPECT_EQ(r.AX, 5);
    EXPECT_FALSE(r.Carry()) << "IRET pops the flags pushed before the handler";
    EXPECT_TRUE(r.InterruptsEnabled());
    EXPECT_EQ(r.SP, kStackTop);
}

TEST_F(MachineTest, NestedRunsPassRegistersBothWays) {
    // A calls native N; N far-calls B; B calls native M; every return comes back in order.
    Place(kCode, 0x00,
          {0x9A, 0x00, 0x00, 0x00, 0x30,  // A: call far 3000:0000 (N)
           0x42,                          //    inc dx
           0xCB});                        //    retf
    Place(kCode, 0x80,
          {0xBA, 0x07, 0x00,              // B: mov dx, 7
           0x9A, 0x10, 0x00, 0x00, 0x30,  //    call far 3000:0010 (M)
           0xCB});                        //    retf
    std::vector<std::uint16_t> stack;
    machine.Install({kNative, 0x00}, {[&](Registers& r) {
                                          stack.push_back(r.SP);
                                          machine.FarCall({kCode, 0x80}, r);
                                          stack.push_back(r.SP);
                                          r.DX = static_cast<std::uint16_t>(r.DX + 100);
                                      },
                                      ReturnKind::Far});
    machine.Install({kNative, 0x10}, {[&](Registers& r) {
                                          stack.push_back(r.SP);
                                          r.DX = static_cast<std::uint16_t>(r.DX * 2);
                                      },
                                      ReturnKind::Far});
    Registers r = Fresh();
    machine.FarCall({kCode, 0}, r);
    EXPECT_EQ(r.DX, 7 * 2 + 100 + 1);
    EXPECT_EQ(r.SP, kStackTop);
    // N at -8; B's sentinel and M's return address below it; N's SP unchanged by the nested run.
    EXPECT_EQ(stack, (std::vector<std::uint16_t>{kStackTop - 8, kStackTop - 16, kStackTop - 8}));
}

TEST_F(MachineTest, ReturningToAnOuterCallUnwindsToIt) {
    // C drops everything down to the sentinel of the outermost call and returns there, as a
    // program does that hands control back to its loader's caller.
    Place(kCode, 0x00,
          {0x9A, 0x00, 0x00, 0x00, 0x30,  // A: call far 3000:0000 (N)
           0xCB});
    Place(kCode, 0x80,
          {0xBC, 0xFC, 0x0F,  // C: mov sp, 0FFCh
           0xBB, 0x99, 0x00,  //    mov bx, 99h
           0xCB});            //    retf
    bool resumed = false;
    machine.Install({kNative, 0x00}, {[&](Registers& r) {
                                          machine.FarCall({kCode, 0x80}, r);
                                          resumed = true;
                                      },
                                      ReturnKind::Far});
    Registers r = Fresh();
    machine.FarCall({kCode, 0}, r);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(r.BX, 0x99);
    EXPECT_EQ(r.SP, kStackTop);
}

TEST_F(MachineTest, AddressesWrapAtOneMebibyte) {
    machine.Memory().Write8(0, 0x0010, 0x5A);
    Place(kCode, 0,
          {0x8E, 0xD8,              // mov ds, ax (FFFFh)
           0xA0, 0x20, 0x00,        // mov al, [0020h]: linear 10010h wraps to 00010h
           0xC6, 0x06, 0x21, 0x00,  // mov byte [0021h], 0A5h: linear 00011h
           0xA5, 0xCB});
    Registers r = Fresh();
    r.AX = 0xFFFF;
    machine.FarCall({kCode, 0}, r);
    EXPECT_EQ(r.AL(), 0x5A);
    EXPECT_EQ(machine.Memory().Read8(0, 0x0011), 0xA5);
}

TEST_F(MachineTest, CodeRunsAcrossTheWrap) {
    // FFFF:000E is linear FFFFE; the far return at FFFF:0011 sits at linear 00001.
    Place(0xFFFF, 0x000E, {0x40, 0x40, 0x40});  // inc ax, three times, the last at linear 00000
    machine.Memory().Write8(0, 0x0001, 0xCB);   // retf
    Registers r = Fresh();
    machine.FarCall({0xFFFF, 0x000E}, r);
    EXPECT_EQ(r.AX, 3);
}

TEST_F(MachineTest, TheStackWatchSeesTheDeepestPush) {
    Place(kCode, 0,
          {0x50, 0x50, 0x50,  // push ax, three times
           0x58, 0x58, 0x58,  // pop ax, three times
           0xCB});
    machine.WatchStack(kStack);
    Registers r = Fresh();
    machine.FarCall({kCode, 0}, r);
    EXPECT_EQ(machine.LowestStackPointer(), kStackTop - 4 - 6);
}

TEST_F(MachineTest, TheWriteObserverSeesTheEmulatedCodesWritesOnly) {
    Place(kCode, 0, {0xC6, 0x06, 0x34, 0x12, 0x55,                 // mov byte [1234h], 55h
                     0xC7, 0x06, 0x00, 0x01, 0x34, 0x12,           // mov word [0100h], 1234h
                     0x66, 0xC7, 0x06, 0x10, 0x00, 1,    2, 3, 4,  // mov dword [0010h], 04030201h
                     0x9A, 0x00, 0x00, 0x00, 0x30,                 // call far 3000:0000
                     0xCB});
    machine.Install({kNative, 0}, {[&](Registers&) { machine.Memory().Write8(kCode, 0x2000, 1); }, ReturnKind::Far});
    std::vector<std::pair<std::uint32_t, int>> writes;
    machine.ObserveWrites([&](std::uint32_t linear, int bytes) { writes.emplace_back(linear, bytes); });
    Registers r = Fresh();
    machine.FarCall({kCode, 0}, r);
    const std::uint32_t code = static_cast<std::uint32_t>(kCode) << 4;
    const std::uint32_t stack = (static_cast<std::uint32_t>(kStack) << 4) + kStackTop;
    // The pushes of the far calls are the emulated code's too; the native routine's byte is not seen.
    EXPECT_EQ(writes, (std::vector<std::pair<std::uint32_t, int>>{
                          {code + 0x1234, 1}, {code + 0x0100, 2}, {code + 0x0010, 4}, {stack - 6, 2}, {stack - 8, 2}}));
}

TEST_F(MachineTest, TheInstructionObserverSeesEveryEmulatedInstruction) {
    Place(kCode, 0,
          {0x40,                          // inc ax
           0x9A, 0x00, 0x00, 0x00, 0x30,  // call far 3000:0000 (native: not seen)
           0xCB});
    machine.Install({kNative, 0}, {[](Registers&) {}, ReturnKind::Far});
    std::vector<std::uint32_t> seen;
    machine.ObserveInstructions([&](std::uint32_t linear) { seen.push_back(linear); });
    Registers r = Fresh();
    machine.FarCall({kCode, 0}, r);
    const std::uint32_t code = static_cast<std::uint32_t>(kCode) << 4;
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{code, code + 1, code + 6}));
}

TEST_F(MachineTest, TheObserverSeesEveryFarCall) {
    Place(kCode, 0, {0x9A, 0x00, 0x00, 0x00, 0x30, 0xCB});
    machine.Install({kNative, 0}, {[&](Registers& r) {
                                       Registers inner = r;
                                       inner.SP = static_cast<std::uint16_t>(inner.SP - 0x20);
                                       machine.FarCall({kCode, 5}, inner);  // straight to the RETF
                                   },
                                   ReturnKind::Far});
    std::vector<std::pair<FarPointer, std::uint16_t>> calls;
    machine.ObserveCalls([&](FarPointer target, const Registers& atCall, const Registers& atReturn) {
        EXPECT_EQ(atCall.SP, atReturn.SP);
        calls.emplace_back(target, atCall.SP);
    });
    Registers r = Fresh();
    machine.FarCall({kCode, 0}, r);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].first, (FarPointer{kCode, 5}));  // the inner call returns first
    EXPECT_EQ(calls[0].second, kStackTop - 8 - 0x20);
    EXPECT_EQ(calls[1].first, (FarPointer{kCode, 0}));
}

// Shifts by CL as a 386 makes them: by the count's low five bits, CL itself left as it was.
struct ShiftCase {
    const char* Name;
    std::vector<std::uint8_t> Shift;  // run with EAX = 9ABCDEF0h, EDX = 12345678h, CL = 52
    std::uint32_t EAX, EDX;
};
void PrintTo(const ShiftCase& c, std::ostream* os) { *os << c.Name; }

class ShiftByCl : public MachineTest, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(ShiftByCl, TakesTheCountsLowFiveBits) {
    std::vector<std::uint8_t> code = {0x66, 0xB8, 0xF0, 0xDE, 0xBC, 0x9A,  // mov eax, 9ABCDEF0h
                                      0x66, 0xBA, 0x78, 0x56, 0x34, 0x12,  // mov edx, 12345678h
                                      0xB1, 52};                           // mov cl, 52
    code.insert(code.end(), GetParam().Shift.begin(), GetParam().Shift.end());
    code.insert(code.end(), {0x66, 0xA3, 0x00, 0x01,        // mov [0100h], eax
                             0x66, 0x89, 0x16, 0x04, 0x01,  // mov [0104h], edx
                             0x88, 0x0E, 0x08, 0x01,        // mov [0108h], cl
                             0xCB});
    machine.Memory().Write(kCode, 0, code);
    Registers r = Fresh();
    machine.FarCall({kCode, 0}, r);
    const auto dword = [&](std::uint16_t at) {
        return machine.Memory().Read16(kCode, at) | static_cast<std::uint32_t>(machine.Memory().Read16(kCode, at + 2)) << 16;
    };
    EXPECT_EQ(dword(0x100), GetParam().EAX);
    EXPECT_EQ(dword(0x104), GetParam().EDX);
    EXPECT_EQ(machine.Memory().Read8(kCode, 0x108), 52) << "CL given back";
}

INSTANTIATE_TEST_SUITE_P(
    Counts, ShiftByCl,
    ::testing::Values(
        ShiftCase{"Shl32", {0x66, 0xD3, 0xE0}, 0xEF000000, 0x12345678},       // shl eax, cl: by 20
        ShiftCase{"Shr32", {0x66, 0xD3, 0xE8}, 0x000009AB, 0x12345678},       // shr eax, cl
        ShiftCase{"Shl16", {0xD3, 0xE0}, 0x9ABC0000, 0x12345678},             // shl ax, cl: 20 > 15, zero
        ShiftCase{"Shld", {0x66, 0x0F, 0xA5, 0xC2}, 0x9ABCDEF0, 0x6789ABCD},  // shld edx, eax, cl
        ShiftCase{"Shrd", {0x66, 0x0F, 0xAD, 0xD0}, 0x456789AB, 0x12345678},  // shrd eax, edx, cl
        ShiftCase{"Rol32", {0x66, 0xD3, 0xC0}, 0xEF09ABCD, 0x12345678},       // rol eax, cl
        ShiftCase{"ShlOfMemory",
                  {0x66, 0xA3, 0x00, 0x01, 0x66, 0xD3, 0x26, 0x00, 0x01,  // shl dword [0100h], cl
                   0x66, 0xA1, 0x00, 0x01},
                  0xEF000000,
                  0x12345678},
        ShiftCase{"ShlOfCl", {0xD2, 0xE1, 0x88, 0xC8, 0xB1, 52}, 0x9ABCDE00, 0x12345678}),  // shl cl, cl: 52 << 20 in 8 bits
    [](const ::testing::TestParamInfo<ShiftCase>& info) { return std::string(info.param.Name); });

TEST_F(MachineTest, ShiftByClOfEcxItselfWithALargeCountIsAFault) {
    Place(kCode, 0, {0xB1, 52, 0x66, 0x0F, 0xA5, 0xC8, 0xCB});  // shld eax, ecx, cl
    Registers r = Fresh();
    EXPECT_THROW(machine.FarCall({kCode, 0}, r), MachineFault);
}

// Every way a run can go wrong ends in a MachineFault, and the machine stays usable.
struct FaultCase {
    const char* Name;
    std::vector<std::uint8_t> Code;
};

class FaultTest : public MachineTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultTest, EndsInAMachineFault) {
    machine.Memory().Write(kCode, 0, GetParam().Code);
    Registers r = Fresh();
    EXPECT_THROW(machine.FarCall({kCode, 0}, r), MachineFault);
    Place(kCode, 0x200, {0xB8, 0x01, 0x00, 0xCB});  // mov ax, 1; retf
    Registers again = Fresh();
    machine.FarCall({kCode, 0x200}, again);
    EXPECT_EQ(again.AX, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, FaultTest,
    ::testing::Values(FaultCase{"EndlessLoop", {0xEB, 0xFE}},                              // jmp $
                      FaultCase{"Halt", {0xF4}},                                           // hlt
                      FaultCase{"InvalidOpcode", {0x0F, 0x0B}},                            // ud2
                      FaultCase{"DivideErrorWithNoHandler", {0x31, 0xC0, 0xF6, 0xF0}},     // xor ax, ax; div al
                      FaultCase{"WordPastTheSegment", {0xA1, 0xFF, 0xFF, 0xCB}},           // mov ax, [0FFFFh]
                      FaultCase{"ReturnToNoPendingCall", {0xEA, 0x07, 0x00, 0x00, 0xF0}},  // jmp far F000:0007
                      FaultCase{"NoCodeAnywhere", {0xEA, 0x00, 0x00, 0x00, 0x70}}),        // jmp far 7000:0000 (zeros)
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.Name); });

TEST(MachineLimits, CallsNestedTooDeep) {
    X86emuMachine machine;
    machine.Install({kNative, 0}, {[&](Registers& r) { machine.FarCall({kNative, 0}, r); }, ReturnKind::Far});
    Registers r{};
    r.SS = kStack;
    r.SP = kStackTop;
    EXPECT_THROW(machine.FarCall({kNative, 0}, r), MachineFault);
}

TEST(MachineLimits, TheLimitCoversNativeRoutinesThatNeverReachCode) {
    // Two routines that hand control to each other forever through their returns.
    X86emuMachine machine(1000);
    const auto bounce = [&machine](std::uint16_t to) {
        return NativeRoutine{[&machine, to](Registers& r) {
                                 r.SP = static_cast<std::uint16_t>(r.SP - 4);
                                 machine.Memory().Write16(r.SS, r.SP, to);
                                 machine.Memory().Write16(r.SS, static_cast<std::uint16_t>(r.SP + 2), kNative);
                             },
                             ReturnKind::Far};
    };
    machine.Install({kNative, 0}, bounce(0x10));
    machine.Install({kNative, 0x10}, bounce(0));
    Registers r{};
    r.SS = kStack;
    r.SP = kStackTop;
    EXPECT_THROW(machine.FarCall({kNative, 0}, r), MachineFault);
}

TEST(MachineLimits, TwoMachinesDoNotShareACpu) {
    X86emuMachine a;
    X86emuMachine b;
    const std::vector<std::uint8_t> code = {0x40, 0xCB};  // inc ax; retf
    a.Memory().Write(kCode, 0, code);
    b.Memory().Write(kCode, 0, std::vector<std::uint8_t>{0x48, 0xCB});  // dec ax; retf
    Registers ra{};
    ra.SS = kStack;
    ra.SP = kStackTop;
    Registers rb = ra;
    a.FarCall({kCode, 0}, ra);
    b.FarCall({kCode, 0}, rb);
    EXPECT_EQ(ra.AX, 1);
    EXPECT_EQ(rb.AX, 0xFFFF);
}

}  // namespace
}  // namespace decreal::platform
