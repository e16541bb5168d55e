// What only real machine code shows: the hand-over as the assembly host receives it, the
// registers of every entry call and service call, the library's stack above the handed-over SP
// left alone while real pushes go below it, and the deepest stack the library's requests use.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "host/library_layout.hpp"
#include "platform/host_link.hpp"
#include "platform/sample_host.hpp"
#include "tests/x86emu/two_hosts.hpp"

namespace decreal::test {
namespace {

using platform::AssemblyHost;
namespace layout = host::layout;

// Every kind of request, with the heaviest ones (the elementary functions, text formatting).
Scenario Everything() {
    ScenarioBuilder b("Everything");
    // 0.7 is a value all six codes can take; the comparison lists give 14 and 20 arguments, -4 and
    // 2, on which they fail.
    for (std::uint8_t code : {2, 4, 6, 14, 18, 20}) b.Stack(code, {R("0.7")});
    // These values press on the edges: 255 nines fill the longest text that is read, MAX gets one
    // argument where it wants another count, and "nope" is a name with no entry.
    b.Stack(2, {R("145")})
        .Stack(6, {R("1E43")})
        .Stack(18, {R("1E20")})
        .Stack(24, {R("-123.456"), I(250), I(200)})
        .Stack(22, {T(std::string(255, '9'))})
        .ByName("TOSTR", {R("1"), I(6), I(2)}, 3)
        .ByName("MAX", {R("1")}, 1)
        .ByName("nope", {}, 0)
        .Stack(56, {T("x")})
        .Stack(60, {R("1.0001"), I(30000)});
    b.Direct(3, b.PutReal("2")).Direct(25, b.PutReal("2.5"), 0x0502).Direct(57, b.PutReal("1"));
    return b.Build();
}

// GoogleTest builds a new fixture for each test, so observers, stack contents and library state
// never carry over from one test to the next. A null Program stands for the native C++ library,
// anything else for a program run as machine code.
class Contract : public ::testing::TestWithParam<LibraryChoice> {
protected:
    EmulatedLibrary lib{GetParam().Program};
};

TEST_P(Contract, TheHostReceivesTheHandOver) {
    // Without an attached library there is no hand-over to look at, so this has to stop the test.
    ASSERT_EQ(lib.status, AssemblyHost::LoadStatus::Attached);
    const platform::HostHandOver h = lib.host.Library();
    // The native library has a fixed layout and is held to exact values. A program chooses its own
    // sizes, so only the order is checked: data after code, and SP between the buffers and the
    // stack top.
    if (GetParam().Program == nullptr) {
        EXPECT_EQ(h.BX, layout::EntryOffset);
        EXPECT_EQ(h.CX, h.LibraryCode + layout::CodeParagraphs);
        EXPECT_EQ(h.DX, layout::StackTop - 2);
    } else {
        EXPECT_GT(h.CX, h.LibraryCode) << "the data segment follows the code";
        EXPECT_LT(h.DX, layout::StackTop);
        EXPECT_GT(h.DX, layout::BuffersEnd);
    }
    EXPECT_EQ(h.DS, h.CX);
    EXPECT_EQ(h.ES, AssemblyHost::DataSegment);
    EXPECT_EQ(h.DI, AssemblyHost::ControlBlockOffset);
    EXPECT_EQ(h.SS, AssemblyHost::StackSegment);
    EXPECT_EQ(h.SP, h.WaitingSP + 4);
    // A PSP is 256 bytes, 10h paragraphs, so the code segment starts right behind it.
    EXPECT_EQ(h.LibraryCode, h.LibraryPsp + 0x10);
    // Read through CX, the library's data segment, and not through LibraryPsp: this is the copy
    // that lies at the start of that segment.
    EXPECT_EQ(lib.machine.Memory().Read16(h.CX, platform::Psp::SegmentBytes), layout::StackTop) << "the PSP copy's stack top";
    EXPECT_FALSE(lib.dos.Terminated());
}

TEST_P(Contract, EntryCallsComeBackAsTheContractSays) {
    ASSERT_EQ(lib.status, AssemblyHost::LoadStatus::Attached);
    const platform::HostHandOver h = lib.host.Library();
    const std::vector<platform::HostOutcome> outcomes = lib.Run(Everything());
    for (std::size_t k = 0; k < outcomes.size(); ++k) {
        const platform::HostOutcome& o = outcomes[k];
        SCOPED_TRACE("request " + std::to_string(k));
        ASSERT_TRUE(o.Made);
        // Every request must come back on exactly the stack that was handed over; a word left
        // behind or popped too many shows here as a shifted SP.
        EXPECT_EQ(o.SS, h.CX);
        EXPECT_EQ(o.SP, h.DX);
        EXPECT_EQ(o.DS, h.CX);
        EXPECT_EQ(o.BP, AssemblyHost::RequestBP);
        // ES comes back as the library's data segment, not the host's, so a caller can't count on
        // its own ES after a request.
        EXPECT_EQ(o.ES, h.CX);
        // Checked both ways: carry without FFFFh in BX fails, and so does FFFFh without carry.
        EXPECT_EQ(o.Carry(), o.BX == 0xFFFF);
    }
}

TEST_P(Contract, ServiceCallsArriveAndReturnAsTheContractSays) {
    ASSERT_EQ(lib.status, AssemblyHost::LoadStatus::Attached);
    const platform::HostHandOver h = lib.host.Library();
    // The address is taken from the control block in host memory, the same place the library is
    // pointed to by ES:DI.
    const platform::FarPointer service = lib.machine.Memory().ReadFar(
        AssemblyHost::DataSegment, AssemblyHost::ControlBlockOffset + platform::ControlBlock::ServiceOffset);
    int returns = 0;
    // Has to be set before Run. It captures locals by reference, so the library must not run again
    // once this test body is left.
    lib.machine.ObserveCalls(
        [&](platform::FarPointer target, const platform::Registers& atCall, const platform::Registers& atReturn) {
            // The host's entry calls pass through the same observer and are dropped here.
            if (target != service) return;
            ++returns;
            EXPECT_EQ(atReturn.SS, atCall.SS);
            EXPECT_EQ(atReturn.SP, atCall.SP);
            EXPECT_EQ(atReturn.BP, atCall.BP);
        });
    const std::vector<platform::HostOutcome> outcomes = lib.Run(Everything());
    int calls = 0;
    for (const platform::HostOutcome& o : outcomes) {
        // If fewer calls were recorded than counted, the loop below would leave some unchecked.
        ASSERT_EQ(static_cast<int>(o.Services.size()), o.ServiceCount);
        for (const platform::HostServiceCall& c : o.Services) {
            ++calls;
            // At a service call DS is already the host's, while ES and SS still belong to the
            // library.
            EXPECT_EQ(c.DS, AssemblyHost::DataSegment);
            EXPECT_EQ(c.ES, h.CX);
            EXPECT_EQ(c.SS, h.CX);
            // The entry call's far return address fills the four bytes from DX - 4. The strict
            // comparison demands that a service call sits deeper than that.
            EXPECT_LT(c.SP, h.DX - 4) << "below the entry call's return address";
            EXPECT_GT(c.SP, layout::BuffersEnd);
            // What BP holds at the call is the library's own business; the native one passes the host's on.
            if (GetParam().Program == nullptr) {
                EXPECT_EQ(c.BP, AssemblyHost::RequestBP);
                EXPECT_EQ(c.ReturnAddress.Segment, platform::X86emuMachine::ReturnSegment) << "the far call's own return address";
            } else {
                EXPECT_EQ(c.ReturnAddress.Segment, h.LibraryCode) << "a far call from the program's code";
            }
        }
    }
    // Keeps the loop from passing on nothing: the 19 requests of the list must make more than 50
    // service calls between them.
    EXPECT_GT(calls, 50);
    // The native library's calls are the machine's FarCalls; the program's are its own instructions.
    if (GetParam().Program == nullptr) {
        // Equal counts mean that each service call also returned, so none was left by unwinding
        // past it.
        EXPECT_EQ(returns, calls);
    }
}

TEST_P(Contract, TheStackAboveTheHandedOverPointerStaysAsItWas) {
    ASSERT_EQ(lib.status, AssemblyHost::LoadStatus::Attached);
    const platform::HostHandOver h = lib.host.Library();
    const platform::RealModeMemory& memory = lib.machine.Memory();
    // Covers the bytes from the handed-over SP up to offset 1000h. The copy must be taken before
    // Run, since the comparison is against the state at the hand-over.
    std::vector<std::uint8_t> above(static_cast<std::size_t>(0x1000 - h.DX));
    memory.Read(h.CX, h.DX, above);
    lib.Run(Everything());
    std::vector<std::uint8_t> after(above.size());
    memory.Read(h.CX, h.DX, after);
    EXPECT_TRUE(after == above) << "the library's stack above the handed-over SP (" << h.DX
                                << ") changed: it belongs to the suspended start-up and must stay as it was";
    // The host's far call left its return address right below: an offset in the host's code.
    EXPECT_EQ(memory.Read16(h.CX, static_cast<std::uint16_t>(h.DX - 2)), AssemblyHost::CodeSegment);
    // A far call pushes CS first, at DX - 2, then IP, at DX - 4. Both words can still be read
    // after the return because popping moves SP and leaves memory alone.
    EXPECT_LT(memory.Read16(h.CX, static_cast<std::uint16_t>(h.DX - 4)), AssemblyHost::MaxImage);
}

TEST_P(Contract, TheDeepestLibraryStackStaysAboveTheBuffers) {
    ASSERT_EQ(lib.status, AssemblyHost::LoadStatus::Attached);
    const platform::HostHandOver h = lib.host.Library();
    // Tied to the library's stack segment and set before the run.
    lib.machine.WatchStack(h.CX);
    lib.Run(Everything());
    const std::uint16_t lowest = lib.machine.LowestStackPointer();
    // Proves that the watch saw the library's stack in use; otherwise the next check would say
    // nothing.
    ASSERT_LT(lowest, h.DX);
    // Stack and buffers share one segment and the stack grows down towards the buffers, so a lower
    // SP would mean pushes overwriting them.
    EXPECT_GT(lowest, layout::BuffersEnd);
    std::printf("%s: deepest library stack: SP %04Xh, %d bytes below the handed-over %04Xh (room down to %04Xh: %d bytes)\n",
                GetParam().Name.c_str(), lowest, h.DX - lowest, h.DX, layout::BuffersEnd, h.DX - layout::BuffersEnd);
}

INSTANTIATE_TEST_SUITE_P(Libraries, Contract, ::testing::ValuesIn(Libraries()),
                         [](const ::testing::TestParamInfo<LibraryChoice>& info) { return info.param.Name; });

// The three ways the start-up ends without a hand-over, each with what it writes and how it ends.
enum class Ending : std::uint8_t { NoHost, DosOne, TooLittleMemory };

struct EndingCase {
    const char* Name;
    Ending How;
    std::string Output;
    bool ExitsThrough4Ch;  // otherwise through the INT 20h at offset 0 of the PSP
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EndingCase.
void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.Name; }

class StartUpEnding : public ::testing::TestWithParam<std::tuple<EndingCase, LibraryChoice>> {};

TEST_P(StartUpEnding, WritesItsMessageAndEndsWithExitCodeZero) {
    const auto& [c, library] = GetParam();
    // Declared ahead of dos, so it is destroyed after it.
    host::Library native;
    platform::Program& program = library.Program != nullptr ? *library.Program : native;
    platform::DosSettings settings;
    // DOS 1.x answers the version query with zero, hence 0 and not 1.
    if (c.How == Ending::DosOne) settings.MajorVersion = settings.MinorVersion = 0;
    if (c.How == Ending::TooLittleMemory) {
        // Room for the PSP and the load module and nothing more: below what the program's header asks.
        settings.IgnoreMinimumAllocation = true;
        // Ten hex paragraphs for the PSP plus the module rounded up to whole paragraphs: 1000
        // bytes give (1000 + 15) / 16 = 63, so the top lies 16 + 63 = 79 paragraphs above the
        // first free segment.
        settings.MemoryTop =
            static_cast<std::uint16_t>(settings.FirstFreeSegment + 0x10 + (program.LoadModule().size() + 15) / 16);
    }
    platform::X86emuMachine machine;
    platform::Dos dos(machine, settings);
    dos.AddProgram(std::string(kLibraryName), program);
    platform::SampleHost host(machine);
    // The second argument is false for NoHost alone; that case keeps the default DOS settings.
    EXPECT_FALSE(host.Load(kLibraryName, c.How != Ending::NoHost));
    EXPECT_TRUE(dos.Terminated());
    EXPECT_EQ(dos.ExitCode(), 0);
    EXPECT_EQ(dos.Output(), c.Output);
    // Carry would mean that the load itself failed, and the program would never have started.
    EXPECT_FALSE(host.ExecReturn().Carry()) << "function 4Bh came back as for a program that ended";
    // What the program asked of DOS, after the host's 25h and 4Bh.
    const std::vector<int> calls(dos.Calls().begin() + 2, dos.Calls().end());
    // back() on an empty vector is undefined, so the test must stop here.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back() == 0x4C, c.ExitsThrough4Ch);
    const bool resized = std::find(calls.begin(), calls.end(), 0x4A) != calls.end();
    EXPECT_EQ(resized, c.How == Ending::NoHost) << "only a prepared program shrinks its block";
    if (c.How == Ending::TooLittleMemory) {
        // The whole list is compared, so even a version query ahead of the message would fail
        // this.
        EXPECT_EQ(calls, std::vector<int>{0x09}) << "the message before anything else";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Endings, StartUpEnding,
    ::testing::Combine(::testing::Values(EndingCase{"NoHost", Ending::NoHost, "", true},
                                         EndingCase{"DosOne", Ending::DosOne, "** DOS version 2.00 or greater required **\r\n",
                                                    false},
                                         EndingCase{"TooLittleMemory", Ending::TooLittleMemory, "Insufficient memory", false}),
                       ::testing::ValuesIn(Libraries())),
    [](const auto& info) { return std::string(std::get<0>(info.param).Name) + "_" + std::get<1>(info.param).Name; });

TEST(AssemblyHost, ReportsAProgramThatCannotBeLoaded) {
    platform::X86emuMachine machine;
    platform::Dos dos(machine);
    AssemblyHost host(machine);
    EXPECT_EQ(host.Load("MISSING.EXE"), AssemblyHost::LoadStatus::LoadFailed);
    // DOS error 2, file not found.
    EXPECT_EQ(host.ExecError(), 2);
    EXPECT_FALSE(host.Attached());
    const std::vector<platform::HostRequest> none;
    EXPECT_THROW(host.Run(none), std::logic_error);
}

// Uses the fixture for its parameter only; the library under test is loaded on a second machine of
// its own.
TEST_P(Contract, TheAssemblyHostReportsALibraryThatEnded) {
    platform::X86emuMachine machine;
    platform::Dos dos(machine, {0, 0});
    host::Library native;
    dos.AddProgram(std::string(kLibraryName), GetParam().Program != nullptr ? *GetParam().Program : native);
    AssemblyHost host(machine);
    EXPECT_EQ(host.Load(kLibraryName), AssemblyHost::LoadStatus::LibraryEnded);
    // Loading worked and the library then ended by itself, so there is no DOS error; this is what
    // tells LibraryEnded from LoadFailed.
    EXPECT_EQ(host.ExecError(), 0);
    EXPECT_FALSE(host.Attached());
}

}  // namespace
}  // namespace decreal::test
