// The start-up's three ways of ending, the hand-over and the data segment it leaves.

#include <gtest/gtest.h>

#include <vector>

#include "host/library_layout.hpp"
#include "tests/host/loaded_library.hpp"

namespace decreal::test {
namespace {

namespace layout = host::layout;
using platform::DosSettings;

// The DOS function numbers in call order, as ints to compare with a plain list.
std::vector<int> Calls(const platform::Dos& dos) { return {dos.Calls().begin(), dos.Calls().end()}; }

// The sample host's first free segment is the library's PSP; its code follows the PSP.
constexpr std::uint16_t kPsp = 0x2000;
// The PSP takes 256 bytes, 0x10 paragraphs, so the code starts at segment 0x2010.
constexpr std::uint16_t kCode = kPsp + 0x10;
constexpr std::uint16_t kData = kCode + layout::CodeParagraphs;

// In the call list, 25h and 4Bh precede the library's own run. Then 30h asks for the version, 25h
// sets a vector and 4Ah resizes the block, so an added or reordered DOS call fails here.
TEST(StartUp, HandsOverWithTheEntryOffsetDataSegmentAndStackPointer) {
    LoadedLibrary lib;
    ASSERT_TRUE(lib.loaded);
    const auto& hand = lib.host.Library();
    EXPECT_EQ(hand.Regs.BX, layout::EntryOffset);
    EXPECT_EQ(hand.Regs.CX, kData);
    EXPECT_EQ(hand.Regs.DS, kData);
    EXPECT_EQ(hand.Regs.DX, layout::StackTop - 2);  // the start-up's return address stays on the stack
    EXPECT_EQ(hand.Regs.ES, lib.HostData());
    EXPECT_EQ(hand.Regs.DI, platform::SampleHost::ControlBlockOffset);
    EXPECT_EQ(hand.Regs.SS, lib.host.Layout().StackSegment);
    EXPECT_EQ(hand.Regs.SP, hand.WaitingSP + 4);
    EXPECT_TRUE(hand.Regs.InterruptsEnabled());
    EXPECT_EQ(hand.LibraryCode, kCode);
    EXPECT_FALSE(lib.dos.Terminated());
    EXPECT_EQ(lib.dos.Output(), "");
    EXPECT_EQ(Calls(lib.dos), (std::vector<int>{0x25, 0x4B, 0x30, 0x25, 0x4A, 0x62}));
}

TEST(StartUp, PlacesThePspCopyStaticDataAndStackTop) {
    LoadedLibrary lib;
    ASSERT_TRUE(lib.loaded);
    auto& memory = lib.Memory();
    for (std::uint16_t k = 0; k < platform::Psp::Size; ++k) {
        // This word of the copy holds StackTop instead of the PSP's own value; it is checked
        // below.
        if (k == platform::Psp::SegmentBytes || k == platform::Psp::SegmentBytes + 1) continue;
        ASSERT_EQ(memory.Read8(kData, k), memory.Read8(kPsp, k)) << "PSP byte " << k;
    }
    EXPECT_EQ(memory.Read16(kData, platform::Psp::SegmentBytes), layout::StackTop);
    EXPECT_EQ(memory.Read16(kData, layout::StackTop - 2), layout::AttachReturnOffset);
    std::string message;
    // '$' ends a text for DOS function 09h and is not part of the output.
    for (std::uint16_t k = 0; memory.Read8(kData, layout::VersionMessage + k) != '$'; ++k) {
        message += static_cast<char>(memory.Read8(kData, layout::VersionMessage + k));
    }
    EXPECT_EQ(message, "** DOS version 2.00 or greater required **\r\n");
}

// The resize counts from the PSP, where the block starts: PSP, code and 0x100 paragraphs, or 4096
// bytes, for the data segment.
TEST(StartUp, IgnoresCtrlBreakAndShrinksItsBlockToTheDataSegment) {
    LoadedLibrary lib;
    ASSERT_TRUE(lib.loaded);
    EXPECT_EQ(lib.machine.Vector(0x23), (platform::FarPointer{kCode, layout::BreakHandlerOffset}));
    ASSERT_EQ(lib.dos.Resizes().size(), 1u);
    EXPECT_EQ(lib.dos.Resizes()[0].Segment, kPsp);
    EXPECT_EQ(lib.dos.Resizes()[0].Paragraphs, (kData - kPsp) + 0x100);
    ASSERT_EQ(lib.dos.Blocks().size(), 1u);
    EXPECT_EQ(lib.dos.Blocks()[0].Paragraphs, (kData - kPsp) + 0x100);
    // Ctrl-Break lands on a handler that returns at once.
    platform::Registers regs{};
    regs.SS = 0x0900;
    regs.SP = 0x6000;
    lib.machine.Interrupt(0x23, regs);
    // The interrupt pushes flags, CS and IP, six bytes; an unchanged SP shows that the handler's
    // return took them all off.
    EXPECT_EQ(regs.SP, 0x6000);
}

TEST(StartUp, AFailedResizeIsIgnored) {
    LoadedLibrary lib(DosSettings{.ResizeFails = true});
    ASSERT_TRUE(lib.loaded);
    EXPECT_EQ(lib.Stack(14, {R("4")}).Code, 0);
    EXPECT_EQ(lib.ResultReal(), Num("2"));
}

// The resize (4Ah) still comes before the exit through 4Ch. The carry stays clear because the
// program did start, so a clear carry alone doesn't mean that the library is resident.
TEST(StartUp, WithoutTheSignatureEndsWithExitCodeZeroAndNoMessage) {
    LoadedLibrary lib({}, false);
    EXPECT_FALSE(lib.loaded);
    EXPECT_TRUE(lib.dos.Terminated());
    EXPECT_EQ(lib.dos.ExitCode(), 0);
    EXPECT_EQ(lib.dos.Output(), "");
    EXPECT_EQ(Calls(lib.dos), (std::vector<int>{0x25, 0x4B, 0x30, 0x25, 0x4A, 0x4C}));
    EXPECT_FALSE(lib.host.ExecReturn().Carry());
    EXPECT_TRUE(lib.dos.Blocks().empty());
}

// DOS 1 has no function 30h and answers 0 for the major version, nor does it have 4Ch to end with.
TEST(StartUp, UnderDos1WritesTheVersionMessageAndEndsThroughThePsp) {
    LoadedLibrary lib(DosSettings{.MajorVersion = 0, .MinorVersion = 0});
    EXPECT_FALSE(lib.loaded);
    EXPECT_TRUE(lib.dos.Terminated());
    EXPECT_EQ(lib.dos.ExitCode(), 0);
    EXPECT_EQ(lib.dos.Output(), "** DOS version 2.00 or greater required **\r\n");
    EXPECT_EQ(Calls(lib.dos), (std::vector<int>{0x25, 0x4B, 0x30, 0x09}));  // no resize, no 4Ch
    EXPECT_TRUE(lib.dos.Resizes().empty());
}

TEST(StartUp, EveryVersionThatFunction30hAnswersIsAccepted) {
    for (const std::uint8_t major : {1, 2, 3, 7}) {
        LoadedLibrary lib(DosSettings{.MajorVersion = major});
        EXPECT_TRUE(lib.loaded) << int{major};
    }
}

// The memory check comes before the version check, hence no 30h in the list. With code at 0x2010,
// a block ending at 0x24DE is refused and one ending at 0x24DF, a single paragraph more, is
// accepted.
TEST(StartUp, WithTooLittleMemoryWritesTheMessageBeforeAnythingElse) {
    // The block must end above code segment + 0x4CE paragraphs; ending exactly there is too little.
    for (const std::uint16_t top : {static_cast<std::uint16_t>(kCode + 0x4CE), static_cast<std::uint16_t>(kCode + 0x400)}) {
        LoadedLibrary lib(DosSettings{.MemoryTop = top});
        EXPECT_FALSE(lib.loaded);
        EXPECT_TRUE(lib.dos.Terminated());
        EXPECT_EQ(lib.dos.ExitCode(), 0);
        EXPECT_EQ(lib.dos.Output(), "Insufficient memory");
        EXPECT_EQ(Calls(lib.dos), (std::vector<int>{0x25, 0x4B, 0x09}));
        // The data segment was not placed: its first bytes still hold the load module's static data.
        EXPECT_EQ(lib.Memory().Read8(kData, 0), '*');
    }
    LoadedLibrary enough(DosSettings{.MemoryTop = static_cast<std::uint16_t>(kCode + 0x4CF)});
    EXPECT_TRUE(enough.loaded);
}

}  // namespace
}  // namespace decreal::test
