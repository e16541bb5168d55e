// What only real machine code shows: the hand-over as the assembly host receives it, the
// registers of every entry call and service call, the library's stack above the handed-over SP
// left alone while real pushes go below it, and the deepest stack the library's requests use.

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "host/library_layout.hpp"
#include "platform/host_link.hpp"
#include "tests/x86emu/two_hosts.hpp"

namespace decreal::test {
namespace {

using platform::AssemblyHost;
namespace layout = host::layout;

// Every kind of request, with the heaviest ones (the elementary functions, text formatting).
Scenario Everything() {
    ScenarioBuilder b("Everything");
    for (std::uint8_t code : {2, 4, 6, 14, 18, 20}) b.Stack(code, {R("0.7")});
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

TEST(AssemblyHost, ReceivesTheHandOver) {
    EmulatedLibrary lib;
    ASSERT_EQ(lib.status, AssemblyHost::LoadStatus::Attached);
    const platform::HostHandOver h = lib.host.Library();
    EXPECT_EQ(h.BX, layout::EntryOffset);
    EXPECT_EQ(h.CX, h.LibraryCode + layout::CodeParagraphs);
    EXPECT_EQ(h.DS, h.CX);
    EXPECT_EQ(h.DX, layout::StackTop - 2);
    EXPECT_EQ(h.ES, AssemblyHost::DataSegment);
    EXPECT_EQ(h.DI, AssemblyHost::ControlBlockOffset);
    EXPECT_EQ(h.SS, AssemblyHost::StackSegment);
    EXPECT_EQ(h.SP, h.WaitingSP + 4);
    EXPECT_EQ(h.LibraryCode, h.LibraryPsp + 0x10);
    EXPECT_FALSE(lib.dos.Terminated());
}

// Load-and-execute comes back to the host only when there is no hand-over.
struct NoHandOverCase {
    const char* Name;
    const char* Program;
    platform::DosSettings Settings;
    AssemblyHost::LoadStatus Status;
    std::uint16_t ExecError;
};

class NoHandOver : public ::testing::TestWithParam<NoHandOverCase> {};

TEST_P(NoHandOver, TheHostReportsItAndServesNothing) {
    const NoHandOverCase& c = GetParam();
    platform::X86emuMachine machine;
    platform::Dos dos(machine, c.Settings);
    host::Library library;
    dos.AddProgram(std::string(kLibraryName), library);
    AssemblyHost host(machine);
    EXPECT_EQ(host.Load(c.Program), c.Status);
    EXPECT_EQ(host.ExecError(), c.ExecError);
    EXPECT_FALSE(host.Attached());
    const std::vector<platform::HostRequest> none;
    EXPECT_THROW(host.Run(none), std::logic_error);
}

INSTANTIATE_TEST_SUITE_P(
    Loads, NoHandOver,
    ::testing::Values(NoHandOverCase{"UnknownProgram", "MISSING.EXE", {}, AssemblyHost::LoadStatus::LoadFailed, 2},
                      NoHandOverCase{"DosOne", "DECREAL.EXE", {0, 0}, AssemblyHost::LoadStatus::LibraryEnded, 0}),
    [](const ::testing::TestParamInfo<NoHandOverCase>& info) { return std::string(info.param.Name); });

TEST(AssemblyHost, EntryCallsComeBackAsTheContractSays) {
    EmulatedLibrary lib;
    ASSERT_EQ(lib.status, AssemblyHost::LoadStatus::Attached);
    const platform::HostHandOver h = lib.host.Library();
    const std::vector<platform::HostOutcome> outcomes = lib.Run(Everything());
    for (std::size_t k = 0; k < outcomes.size(); ++k) {
        const platform::HostOutcome& o = outcomes[k];
        SCOPED_TRACE("request " + std::to_string(k));
        ASSERT_TRUE(o.Made);
        EXPECT_EQ(o.SS, h.CX);
        EXPECT_EQ(o.SP, h.DX);
        EXPECT_EQ(o.DS, h.CX);
        EXPECT_EQ(o.BP, AssemblyHost::RequestBP);
        EXPECT_EQ(o.ES, h.CX);
        EXPECT_EQ(o.Carry(), o.BX == 0xFFFF);
    }
}

TEST(AssemblyHost, ServiceCallsArriveAndReturnAsTheContractSays) {
    EmulatedLibrary lib;
    ASSERT_EQ(lib.status, AssemblyHost::LoadStatus::Attached);
    const platform::HostHandOver h = lib.host.Library();
    const platform::FarPointer service =
        lib.machine.Memory().ReadFar(AssemblyHost::DataSegment, AssemblyHost::ControlBlockOffset + platform::ControlBlock::ServiceOffset);
    int returns = 0;
    lib.machine.ObserveCalls([&](platform::FarPointer target, const platform::Registers& atCall, const platform::Registers& atReturn) {
        if (target != service) return;
        ++returns;
        EXPECT_EQ(atReturn.SS, atCall.SS);
        EXPECT_EQ(atReturn.SP, atCall.SP);
        EXPECT_EQ(atReturn.BP, atCall.BP);
    });
    const std::vector<platform::HostOutcome> outcomes = lib.Run(Everything());
    int calls = 0;
    for (const platform::HostOutcome& o : outcomes) {
        ASSERT_EQ(static_cast<int>(o.Services.size()), o.ServiceCount);
        for (const platform::HostServiceCall& c : o.Services) {
            ++calls;
            EXPECT_EQ(c.DS, AssemblyHost::DataSegment);
            EXPECT_EQ(c.ES, h.CX);
            EXPECT_EQ(c.SS, h.CX);
            EXPECT_LT(c.SP, h.DX - 4) << "below the entry call's return address";
            EXPECT_GT(c.SP, layout::BuffersEnd);
            EXPECT_EQ(c.BP, AssemblyHost::RequestBP);
            EXPECT_EQ(c.ReturnAddress.Segment, platform::X86emuMachine::ReturnSegment) << "the far call's own return address";
        }
    }
    EXPECT_GT(calls, 50);
    EXPECT_EQ(returns, calls);
}

TEST(AssemblyHost, TheStackAboveTheHandedOverPointerStaysAsItWas) {
    EmulatedLibrary lib;
    ASSERT_EQ(lib.status, AssemblyHost::LoadStatus::Attached);
    const platform::HostHandOver h = lib.host.Library();
    const platform::RealModeMemory& memory = lib.machine.Memory();
    std::vector<std::uint8_t> above(static_cast<std::size_t>(0x1000 - h.DX));
    memory.Read(h.CX, h.DX, above);
    lib.Run(Everything());
    std::vector<std::uint8_t> after(above.size());
    memory.Read(h.CX, h.DX, after);
    EXPECT_EQ(after, above);
    // The host's far call left its return address right below: an offset in the host's code.
    EXPECT_EQ(memory.Read16(h.CX, static_cast<std::uint16_t>(h.DX - 2)), AssemblyHost::CodeSegment);
    EXPECT_LT(memory.Read16(h.CX, static_cast<std::uint16_t>(h.DX - 4)), AssemblyHost::MaxImage);
}

TEST(AssemblyHost, TheDeepestLibraryStackStaysAboveTheBuffers) {
    EmulatedLibrary lib;
    ASSERT_EQ(lib.status, AssemblyHost::LoadStatus::Attached);
    const platform::HostHandOver h = lib.host.Library();
    lib.machine.WatchStack(h.CX);
    lib.Run(Everything());
    const std::uint16_t lowest = lib.machine.LowestStackPointer();
    ASSERT_LT(lowest, h.DX);
    EXPECT_GT(lowest, layout::BuffersEnd);
    std::printf("deepest library stack: SP %04Xh, %d bytes below the handed-over %04Xh (room down to %04Xh: %d bytes)\n",
                lowest, h.DX - lowest, h.DX, layout::BuffersEnd, h.DX - layout::BuffersEnd);
}

}  // namespace
}  // namespace decreal::test
