// The simulated machine: far calls and interrupts through native routines, control that leaves
// for an outer caller, and the faults that stop it.

#include <gtest/gtest.h>

#include <vector>

#include "platform/simulated_machine.hpp"

namespace decreal::platform {
namespace {

Registers OnStack(std::uint16_t sp = 0x1000) {
    Registers regs{};
    regs.SS = 0x0500;
    regs.SP = sp;
    regs.CS = 0x0600;
    regs.IP = 0x0042;
    regs.Flags = InterruptFlag;
    return regs;
}

TEST(SimulatedMachine, AFarCallRunsTheRoutineAndReturnsToTheCaller) {
    SimulatedMachine machine;
    std::vector<Registers> seen;
    machine.Install({0x0700, 0x0010}, {[&](Registers& r) {
                                           seen.push_back(r);
                                           r.AX = 0x1234;
                                       },
                                       ReturnKind::Far});
    Registers regs = OnStack();
    machine.FarCall({0x0700, 0x0010}, regs);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].CS, 0x0700);
    EXPECT_EQ(seen[0].IP, 0x0010);
    EXPECT_EQ(seen[0].SP, 0x1000 - 4);  // the return address
    EXPECT_EQ(regs.AX, 0x1234);
    EXPECT_EQ(regs.SP, 0x1000);
    EXPECT_EQ(regs.CS, 0x0600);
    EXPECT_EQ(regs.IP, 0x0042);
}

TEST(SimulatedMachine, AnInterruptGoesThroughItsVectorAndRestoresTheFlags) {
    SimulatedMachine machine;
    bool interruptsDuring = true;
    machine.Install({0x0700, 0x0020}, {[&](Registers& r) {
                                           interruptsDuring = r.InterruptsEnabled();
                                           r.SetCarry(true);
                                       },
                                       ReturnKind::Interrupt});
    machine.Install({0x0700, 0x0030}, {[&](Registers& r) { r.SetCarry(true); }, ReturnKind::FarDropFlags});
    machine.SetVector(0x60, {0x0700, 0x0020});
    machine.SetVector(0x61, {0x0700, 0x0030});
    Registers regs = OnStack();
    machine.Interrupt(0x60, regs);
    EXPECT_FALSE(interruptsDuring);
    EXPECT_TRUE(regs.InterruptsEnabled());
    EXPECT_FALSE(regs.Carry());  // IRET brings back the flags pushed
    EXPECT_EQ(regs.SP, 0x1000);
    machine.Interrupt(0x61, regs);
    EXPECT_TRUE(regs.Carry());  // RETF 2 keeps the routine's flags
    EXPECT_FALSE(regs.InterruptsEnabled());
    EXPECT_EQ(regs.SP, 0x1000);
}

TEST(SimulatedMachine, AReturnOntoAnotherStackContinuesThere) {
    // A routine switches to a stack holding the address of a second routine; the second
    // returns onto the original stack, which leads back to the caller.
    SimulatedMachine machine;
    RealModeMemory& memory = machine.Memory();
    std::uint16_t originalSp = 0;
    int secondRan = 0;
    memory.Write16(0x0800, 0x0100, 0x0050);
    memory.Write16(0x0800, 0x0102, 0x0700);
    machine.Install({0x0700, 0x0040}, {[&](Registers& r) {
                                           originalSp = r.SP;
                                           r.SS = 0x0800;
                                           r.SP = 0x0100;
                                       },
                                       ReturnKind::Far});
    machine.Install({0x0700, 0x0050}, {[&](Registers& r) {
                                           ++secondRan;
                                           r.SS = 0x0500;
                                           r.SP = originalSp;
                                       },
                                       ReturnKind::Far});
    Registers regs = OnStack();
    machine.FarCall({0x0700, 0x0040}, regs);
    EXPECT_EQ(secondRan, 1);
    EXPECT_EQ(regs.SS, 0x0500);
    EXPECT_EQ(regs.SP, 0x1000);
}

TEST(SimulatedMachine, AReturnToAnOuterCallLeavesTheInnerOnes) {
    // The inner routine returns onto the outer call's stack frame: the outer call completes
    // and the code after the inner call never runs.
    SimulatedMachine machine;
    std::uint16_t outerSp = 0;
    bool afterInner = false;
    machine.Install({0x0700, 0x0060}, {[&](Registers& r) {
                                           outerSp = r.SP;
                                           Registers inner = r;
                                           inner.SP = static_cast<std::uint16_t>(inner.SP - 0x100);
                                           machine.FarCall({0x0700, 0x0070}, inner);
                                           afterInner = true;
                                       },
                                       ReturnKind::Far});
    machine.Install({0x0700, 0x0070}, {[&](Registers& r) {
                                           r.SP = outerSp;
                                           r.AX = 0x77;
                                       },
                                       ReturnKind::Far});
    Registers regs = OnStack();
    machine.FarCall({0x0700, 0x0060}, regs);
    EXPECT_FALSE(afterInner);
    EXPECT_EQ(regs.AX, 0x77);
    EXPECT_EQ(regs.SP, 0x1000);
}

TEST(SimulatedMachine, FaultsInsteadOfRunningWild) {
    SimulatedMachine machine;
    Registers regs = OnStack();
    EXPECT_THROW(machine.FarCall({0x0900, 0x0000}, regs), MachineFault);  // no code there
    // A routine that calls itself without end.
    machine.Install({0x0700, 0x0080}, {[&](Registers& r) { machine.FarCall({0x0700, 0x0080}, r); }, ReturnKind::Far});
    regs = OnStack();
    EXPECT_THROW(machine.FarCall({0x0700, 0x0080}, regs), MachineFault);
    // A routine whose return lands on itself again and again.
    machine.Install({0x0700, 0x0090}, {[&](Registers& r) {
                                           r.SP = static_cast<std::uint16_t>(r.SP - 4);
                                           machine.Memory().Write16(r.SS, r.SP, 0x0090);
                                           machine.Memory().Write16(r.SS, static_cast<std::uint16_t>(r.SP + 2), 0x0700);
                                       },
                                       ReturnKind::Far});
    regs = OnStack();
    EXPECT_THROW(machine.FarCall({0x0700, 0x0090}, regs), MachineFault);
    EXPECT_THROW(machine.Install({SimulatedMachine::ReturnSegment, 1}, {[](Registers&) {}, ReturnKind::Far}), MachineFault);
    // The machine is still usable afterwards.
    machine.Install({0x0700, 0x00A0}, {[](Registers& r) { r.AX = 1; }, ReturnKind::Far});
    regs = OnStack();
    machine.FarCall({0x0700, 0x00A0}, regs);
    EXPECT_EQ(regs.AX, 1);
}

}  // namespace
}  // namespace decreal::platform
