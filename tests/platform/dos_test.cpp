// The DOS stand-in: load-and-execute, the PSP, the functions a start-up uses, and the ways a
// program ends.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/dos.hpp"
#include "platform/host_link.hpp"
#include "platform/simulated_machine.hpp"

namespace decreal::platform {
namespace {

// A program whose start runs a test's code.
class TestProgram final : public Program {
public:
    explicit TestProgram(std::function<void(Machine&, Registers&)> start) : start_(std::move(start)) {}
    std::span<const std::uint8_t> LoadModule() const override { return module_; }
    // Relative to the load segment: with the module at 2010, execution begins at 2010:0004 and the
    // stack below becomes 2020:0200.
    FarPointer StartAddress() const override { return {0, 0x0004}; }
    FarPointer InitialStack() const override { return {0x0010, 0x0200}; }
    // Puts the test's code behind the start address, so its offset must match StartAddress. The
    // routine keeps references to this object and the machine, so both must outlive the run.
    void Loaded(Machine& machine, std::uint16_t loadSegment) override {
        load = loadSegment;
        machine.Install({loadSegment, 0x0004}, {[this, &machine](Registers& r) {
                                                    // Copied before the test's code runs, because that
                                                    // code changes the registers through the same
                                                    // reference.
                                                    atStart = r;
                                                    start_(machine, r);
                                                },
                                                ReturnKind::Far});
    }
    // Stays 0 when the loader never calls Loaded, which the failure test relies on.
    std::uint16_t load = 0;
    Registers atStart;

private:
    std::function<void(Machine&, Registers&)> start_;
    std::vector<std::uint8_t> module_{'M', 'O', 'D', 0x01, 0x02};
};

// The function number goes in AH and its argument in AL; results and the carry flag come back in
// the same registers.
void Dos21(Machine& m, Registers& r, std::uint16_t ax) {
    r.AX = ax;
    m.Interrupt(0x21, r);
}

class DosTest : public testing::Test {
protected:
    // Loads `program` from a parent at 0900:7000 with the given terminate vector; the parent's
    // registers after function 4Bh.
    Registers Exec(Program& program, FarPointer terminate = {0x1000, 0x0040}) {
        dos.AddProgram("CHILD.EXE", program);
        const std::string name = "CHILD.EXE";
        // Runs one step past the last character to write the zero that ends the name at 1000:0000.
        for (std::size_t k = 0; k <= name.size(); ++k)
            machine.Memory().Write8(0x1000, static_cast<std::uint16_t>(k),
                                    k < name.size() ? static_cast<std::uint8_t>(name[k]) : 0);
        Registers regs{};
        regs.SS = 0x0900;
        regs.SP = 0x7000;
        regs.DS = terminate.Segment;
        regs.DX = terminate.Offset;
        // Function 25h sets vector 22h from DS:DX. It has to come before 4Bh, which records that
        // address in the PSP, and DS is pointed at the name only afterwards.
        Dos21(machine, regs, 0x2522);
        regs.DS = 0x1000;
        regs.DX = 0;
        regs.ES = 0x1000;
        regs.BX = 0x0100;
        // A marker: the test expects it back after the child ends.
        regs.BP = 0x4321;
        Dos21(machine, regs, 0x4B00);
        return regs;
    }
    SimulatedMachine machine;
    // The child's block starts at 2000 and can grow to 9000, which is 7000h paragraphs.
    Dos dos{machine, DosSettings{.MajorVersion = 5, .MinorVersion = 2, .FirstFreeSegment = 0x2000, .MemoryTop = 0x9000}};
};

TEST_F(DosTest, LoadAndExecuteBuildsThePspAndStartsTheProgram) {
    RealModeMemory& memory = machine.Memory();
    TestProgram program([](Machine& m, Registers& r) { Dos21(m, r, 0x4C07); });
    const Registers parent = Exec(program);
    // The PSP takes 10h paragraphs at 2000, so the module starts right behind it at 2010.
    EXPECT_EQ(program.load, 0x2010);
    EXPECT_EQ(program.atStart.DS, 0x2000);
    EXPECT_EQ(program.atStart.ES, 0x2000);
    EXPECT_EQ(program.atStart.CS, 0x2010);
    EXPECT_EQ(program.atStart.IP, 0x0004);
    EXPECT_EQ(program.atStart.SS, 0x2020);
    EXPECT_EQ(program.atStart.SP, 0x0200);
    // CD 20 is the INT 20h instruction, which lets a program end by jumping to the start of its
    // PSP.
    EXPECT_EQ(memory.Read8(0x2000, 0), 0xCD);
    EXPECT_EQ(memory.Read8(0x2000, 1), 0x20);
    EXPECT_EQ(memory.Read16(0x2000, Psp::MemoryTop), 0x9000);
    EXPECT_EQ(memory.ReadFar(0x2000, Psp::TerminateAddress), (FarPointer{0x1000, 0x0040}));
    // The block's 70000h bytes do not fit a word, and the field then holds FFF0h.
    EXPECT_EQ(memory.Read16(0x2000, Psp::SegmentBytes), 0xFFF0);
    EXPECT_EQ(memory.Read8(0x2010, 0), 'M');
    EXPECT_EQ(memory.Read8(0x2010, 4), 0x02);
    // Termination returns to the loading program with its own stack, carry clear.
    EXPECT_TRUE(dos.Terminated());
    EXPECT_EQ(dos.ExitCode(), 7);
    EXPECT_FALSE(parent.Carry());
    EXPECT_EQ(parent.SS, 0x0900);
    EXPECT_EQ(parent.SP, 0x7000);
    EXPECT_EQ(parent.BP, 0x4321);
    EXPECT_TRUE(dos.Blocks().empty());
}

TEST_F(DosTest, ThePspsInt20hEndsWithExitCodeZero) {
    TestProgram program([](Machine& m, Registers& r) {
        Registers call = r;
        // Calls the INT 20h at offset 0 of the PSP, to which DS still points. Termination returns
        // from the parent's 4Bh call, so the line after this one runs only if the exit failed.
        m.FarCall({r.DS, 0}, call);
        ADD_FAILURE() << "control came back from INT 20h";
    });
    const Registers parent = Exec(program);
    EXPECT_TRUE(dos.Terminated());
    EXPECT_EQ(dos.ExitCode(), 0);
    EXPECT_FALSE(parent.Carry());
    EXPECT_EQ(parent.SP, 0x7000);
}

TEST_F(DosTest, VersionTextVectorsAndResize) {
    std::vector<Registers> after;
    TestProgram program([&](Machine& m, Registers& r) {
        Dos21(m, r, 0x3000);
        after.push_back(r);
        // The dollar sign ends the text for function 09h, so "there" must not appear in the
        // output.
        const std::string text = "hi$there";
        for (std::size_t k = 0; k < text.size(); ++k)
            m.Memory().Write8(r.DS, static_cast<std::uint16_t>(0x80 + k), static_cast<std::uint8_t>(text[k]));
        r.DX = 0x80;
        Dos21(m, r, 0x0900);
        // DS:DX is the new vector here, so DS no longer names the PSP. The resize calls below
        // therefore give the block's segment in ES as a number.
        r.DS = 0x3333;
        r.DX = 0x4444;
        Dos21(m, r, 0x2523);
        r.ES = 0x2000;
        r.BX = 0x0100;
        Dos21(m, r, 0x4A00);
        after.push_back(r);
        // More than the 7000h paragraphs available, so the call fails and reports the largest
        // possible size in BX.
        r.BX = 0xF000;
        Dos21(m, r, 0x4A00);
        after.push_back(r);
        r.ES = 0x2345;
        Dos21(m, r, 0x4A00);
        after.push_back(r);
        Dos21(m, r, 0x6200);
        after.push_back(r);
        Dos21(m, r, 0x7700);
        after.push_back(r);
        Dos21(m, r, 0x4C00);
    });
    Exec(program);
    // Must stop the test on a mismatch, since the checks below index into the list.
    ASSERT_EQ(after.size(), 6u);
    EXPECT_EQ(after[0].AL(), 5);
    EXPECT_EQ(after[0].AH(), 2);
    EXPECT_EQ(dos.Output(), "hi");
    EXPECT_EQ(machine.Vector(0x23), (FarPointer{0x3333, 0x4444}));
    EXPECT_FALSE(after[1].Carry());
    EXPECT_TRUE(after[2].Carry());  // more than there is
    EXPECT_EQ(after[2].AX, 8);
    EXPECT_EQ(after[2].BX, 0x9000 - 0x2000);
    EXPECT_TRUE(after[3].Carry());  // no such block
    EXPECT_EQ(after[3].AX, 9);
    EXPECT_EQ(after[4].BX, 0x2000);
    EXPECT_TRUE(after[5].Carry());
    EXPECT_EQ(after[5].AX, 1);
    // The first two calls, 25h and 4Bh, are Exec's own; the rest are the child's, in order,
    // including the ones that failed.
    EXPECT_EQ(std::vector<int>(dos.Calls().begin(), dos.Calls().end()),
              (std::vector<int>{0x25, 0x4B, 0x30, 0x09, 0x25, 0x4A, 0x4A, 0x4A, 0x62, 0x77, 0x4C}));
    // Refused resizes are recorded as well as the granted one.
    ASSERT_EQ(dos.Resizes().size(), 3u);
    EXPECT_EQ(dos.Resizes()[0].Paragraphs, 0x0100);
}

TEST_F(DosTest, AResizeCanBeMadeToFail) {
    SimulatedMachine other;
    // Needs its own machine and settings. The request below is for the same 0100h paragraphs that
    // the test above is granted, so the setting causes the refusal.
    Dos failing(other, DosSettings{.ResizeFails = true});
    TestProgram program([&](Machine& m, Registers& r) {
        r.ES = r.DS;
        r.BX = 0x0100;
        Dos21(m, r, 0x4A00);
        EXPECT_TRUE(r.Carry());
        EXPECT_EQ(r.AX, 8);
        Dos21(m, r, 0x4C00);
    });
    failing.AddProgram("P", program);
    // Only the letter is written; the name's closing zero comes from memory that is still clear.
    other.Memory().Write8(0x1000, 0, 'P');
    Registers regs{};
    regs.SS = 0x0900;
    regs.SP = 0x7000;
    regs.DS = 0x1000;
    Dos21(other, regs, 0x4B00);
    EXPECT_TRUE(failing.Terminated());
    // The child's block is released at exit even though its resize was refused.
    EXPECT_EQ(failing.Blocks().size(), 0u);
}

TEST_F(DosTest, LoadAndExecuteFailures) {
    Registers regs{};
    regs.SS = 0x0900;
    regs.SP = 0x7000;
    regs.DS = 0x1000;
    machine.Memory().Write8(0x1000, 0, 'X');
    Dos21(machine, regs, 0x4B00);
    EXPECT_TRUE(regs.Carry());
    EXPECT_EQ(regs.AX, 2);  // no such program
    SimulatedMachine small;
    // Leaves 10h paragraphs, just enough for the PSP, so even a module of five bytes has no room.
    Dos tiny(small, DosSettings{.FirstFreeSegment = 0x2000, .MemoryTop = 0x2010});
    TestProgram program([](Machine&, Registers&) {});
    tiny.AddProgram("X", program);
    small.Memory().Write8(0x1000, 0, 'X');
    // Carry is still set from the call before, so it is the change of AX from 2 to 8 that shows
    // the new reason.
    Dos21(small, regs, 0x4B00);
    EXPECT_TRUE(regs.Carry());
    EXPECT_EQ(regs.AX, 8);  // the module does not fit
    EXPECT_EQ(program.load, 0);
}

TEST_F(DosTest, TerminatingWithoutALoadingProgramIsAFault) {
    Registers regs{};
    regs.SS = 0x0900;
    regs.SP = 0x7000;
    // With no 4Bh call to return to, the exit surfaces as a C++ exception rather than as an error
    // in the registers.
    EXPECT_THROW(Dos21(machine, regs, 0x4C00), MachineFault);
}

}  // namespace
}  // namespace decreal::platform
