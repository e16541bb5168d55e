// The DOS stand-in loading a real MZ program on the emulated CPU and running it: relocations
// applied to the load segment, CS:IP and SS:SP from the header, the PSP (top of memory,
// terminate address, command tail), the memory the header asks for, and the way back to the
// loading program when it ends.

#include <gtest/gtest.h>

#include <string>

#include "platform/dos.hpp"
#include "platform/host_link.hpp"
#include "platform/mz_program.hpp"
#include "platform/x86emu_machine.hpp"

namespace decreal::platform {
namespace {

// probe.asm: what it keeps in its data segment (module paragraph 0) and how it is laid out.
constexpr std::uint16_t kSeenDS = 0x00, kSeenES = 0x02, kSeenCS = 0x04, kSeenSS = 0x06, kSeenSP = 0x08;
constexpr std::uint16_t kSeenTop = 0x0A, kSeenTerminate = 0x0C, kSeenInt20 = 0x10, kSeenCalled = 0x12;
constexpr std::uint16_t kUnused = 0x14, kRoutineSegment = 0x18, kTail = 0x40;
constexpr std::uint16_t kCodeParagraph = 0x0C, kModuleParagraphs = 0x12;
constexpr std::uint16_t kStackBytes = 0x200, kExtraMinimum = 0x20, kExtraMaximum = 0x40;

// The loading program: its data (program name, parameter block, command tail) and its stack.
constexpr std::uint16_t kParentData = 0x1000;
constexpr std::uint16_t kNameAt = 0x0000, kBlockAt = 0x0040, kTailAt = 0x0080;
constexpr FarPointer kTerminate{0x0800, 0x0123};
// Where the stand-in puts the probe: its PSP at the first free segment, its module right after.
constexpr std::uint16_t kPsp = 0x2000;
constexpr std::uint16_t kLoad = kPsp + 0x10;

const MzProgram& Probe() {
    static const MzProgram probe = MzProgram::FromFile(DECREAL_PROBE_EXE);
    return probe;
}

class Loader : public ::testing::Test {
protected:
    explicit Loader(DosSettings settings = {.FirstFreeSegment = 0x2000, .MemoryTop = 0x9000}) : dos(machine, settings) {
        dos.AddProgram("PROBE.EXE", probe);
    }

    // Sets the terminate vector and loads PROBE.EXE with `tail` (none: a null pointer); the
    // loading program's registers once function 4Bh came back.
    Registers Exec(const std::string* tail) {
        RealModeMemory& memory = machine.Memory();
        const std::string name = "PROBE.EXE";
        memory.Fill(kParentData, 0, 0x100, 0);
        memory.Write(kParentData, kNameAt, std::span(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()));
        if (tail != nullptr) {
            memory.Write8(kParentData, kTailAt, static_cast<std::uint8_t>(tail->size()));
            memory.Write(kParentData, kTailAt + 1, std::span(reinterpret_cast<const std::uint8_t*>(tail->data()), tail->size()));
            memory.Write16(kParentData, kBlockAt + 2, kTailAt);
            memory.Write16(kParentData, kBlockAt + 4, kParentData);
        }
        Registers regs{};
        regs.SS = 0x0900;
        regs.SP = 0x7000;
        regs.BP = 0x4321;
        regs.Flags = InterruptFlag;
        regs.AX = 0x2522;
        regs.DS = kTerminate.Segment;
        regs.DX = kTerminate.Offset;
        machine.Interrupt(0x21, regs);
        regs.AX = 0x4B00;
        regs.DS = kParentData;
        regs.DX = kNameAt;
        regs.ES = kParentData;
        regs.BX = kBlockAt;
        machine.Interrupt(0x21, regs);
        return regs;
    }

    std::uint16_t Seen(std::uint16_t at) const { return machine.Memory().Read16(kLoad, at); }

    X86emuMachine machine{1'000'000};
    MzProgram probe = Probe();
    Dos dos;
};

TEST_F(Loader, TheProgramStartsWhereItsHeaderSaysWithItsWordsRelocated) {
    const Registers parent = Exec(nullptr);
    ASSERT_TRUE(dos.Terminated());
    EXPECT_EQ(dos.ExitCode(), 0x2A);
    EXPECT_EQ(dos.Output(), "probe");
    EXPECT_EQ(Seen(kSeenDS), kLoad) << "the code's reference to its data segment";
    EXPECT_EQ(Seen(kSeenES), kPsp);
    EXPECT_EQ(Seen(kSeenCS), kLoad + kCodeParagraph);
    EXPECT_EQ(Seen(kSeenSS), kLoad + kModuleParagraphs);
    EXPECT_EQ(Seen(kSeenSP), kStackBytes);
    EXPECT_EQ(Seen(kSeenCalled), 1) << "the relocated far pointer reached its routine";
    EXPECT_EQ(Seen(kRoutineSegment), kLoad + kCodeParagraph);
    EXPECT_EQ(Seen(kUnused), 0x1234 + kLoad) << "every word of the table, used or not";
    // Back in the loading program, on its own stack, carry clear.
    EXPECT_FALSE(parent.Carry());
    EXPECT_EQ(parent.SS, 0x0900);
    EXPECT_EQ(parent.SP, 0x7000);
    EXPECT_EQ(parent.BP, 0x4321);
    EXPECT_TRUE(dos.Blocks().empty());
}

TEST_F(Loader, ThePspGivesTheBlocksTopTheTerminateAddressAndTheCommandTail) {
    const std::string tail = " /X 42";
    Exec(&tail);
    ASSERT_TRUE(dos.Terminated());
    EXPECT_EQ(Seen(kSeenTop), kPsp + 0x10 + kModuleParagraphs + kExtraMaximum) << "the most the header takes";
    EXPECT_EQ(Seen(kSeenTerminate), kTerminate.Offset);
    EXPECT_EQ(Seen(kSeenTerminate + 2), kTerminate.Segment);
    EXPECT_EQ(Seen(kSeenInt20), 0x20CD);
    EXPECT_EQ(machine.Memory().Read8(kLoad, kTail), tail.size());
    std::string copied;
    for (std::uint16_t k = 0; k < tail.size(); ++k) copied += static_cast<char>(machine.Memory().Read8(kLoad, kTail + 1 + k));
    EXPECT_EQ(copied, tail);
    EXPECT_EQ(machine.Memory().Read8(kLoad, static_cast<std::uint16_t>(kTail + 1 + tail.size())), 0x0D);
}

TEST_F(Loader, ANullCommandTailIsAnEmptyOne) {
    Exec(nullptr);
    EXPECT_EQ(machine.Memory().Read8(kLoad, kTail), 0);
    EXPECT_EQ(machine.Memory().Read8(kLoad, kTail + 1), 0x0D);
}

TEST_F(Loader, ALongCommandTailIsCutTo126Characters) {
    const std::string tail(200, 'a');
    Exec(&tail);
    EXPECT_EQ(machine.Memory().Read8(kLoad, kTail), 126);
    EXPECT_EQ(machine.Memory().Read8(kLoad, kTail + 126), 'a');
    EXPECT_EQ(machine.Memory().Read8(kLoad, kTail + 127), 0x0D);
}

// Memory short of the header's maximum: the block is what there is, as long as the minimum fits.
struct MemoryCase {
    const char* Name;
    std::uint16_t Top;
    bool Loads;
    bool IgnoreMinimum = false;
};
void PrintTo(const MemoryCase& c, std::ostream* os) { *os << c.Name; }

class LoaderMemory : public Loader, public ::testing::WithParamInterface<MemoryCase> {
protected:
    LoaderMemory()
        : Loader({.IgnoreMinimumAllocation = GetParam().IgnoreMinimum, .FirstFreeSegment = kPsp, .MemoryTop = GetParam().Top}) {}
};

TEST_P(LoaderMemory, TheBlockTakesWhatThereIsOrTheLoadFails) {
    const MemoryCase& c = GetParam();
    const Registers parent = Exec(nullptr);
    EXPECT_EQ(dos.Terminated(), c.Loads);
    if (!c.Loads) {
        EXPECT_TRUE(parent.Carry());
        EXPECT_EQ(parent.AX, 8);
        EXPECT_NE(machine.Memory().Read16(kLoad, 0), kLoad) << "nothing was loaded";
        return;
    }
    EXPECT_FALSE(parent.Carry());
    EXPECT_EQ(Seen(kSeenTop), c.Top);
}

constexpr std::uint16_t kImageTop = kPsp + 0x10 + kModuleParagraphs;
INSTANTIATE_TEST_SUITE_P(Tops, LoaderMemory,
                         ::testing::Values(MemoryCase{"JustTheMinimum", kImageTop + kExtraMinimum, true},
                                           MemoryCase{"BetweenMinimumAndMaximum", kImageTop + kExtraMinimum + 7, true},
                                           MemoryCase{"OneShortOfTheMinimum", kImageTop + kExtraMinimum - 1, false},
                                           MemoryCase{"NotEvenTheImage", kImageTop - 1, false},
                                           MemoryCase{"ShortOfTheMinimumWhereThatIsIgnored", kImageTop + kExtraMinimum - 1, true,
                                                      true},
                                           MemoryCase{"NotEvenTheImageWhereTheMinimumIsIgnored", kImageTop - 1, false, true}),
                         [](const ::testing::TestParamInfo<MemoryCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace decreal::platform
