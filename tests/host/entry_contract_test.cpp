// The entry point's register contract, its use of the library stack, and requests made with any
// register values and any descriptor bytes.

#include <gtest/gtest.h>

#include <random>
#include <thread>
#include <vector>

#include "host/library_layout.hpp"
#include "tests/host/expected_result.hpp"

namespace decreal::test {
namespace {

// Each test gets its own simulated machine with a freshly loaded library. The assertion in SetUp
// is fatal, so a failed load ends the test before its body uses segments or registers that only a
// load provides.
class EntryContract : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(lib.loaded); }
    // Copies the library's data segment from sp up to offset 0x1000, where these tests take the
    // stack to end. sp must not exceed 0x1000, or the subtraction goes negative and turns into a
    // huge vector size.
    std::vector<std::uint8_t> StackAbove(std::uint16_t sp) {
        std::vector<std::uint8_t> bytes(0x1000 - sp);
        lib.Memory().Read(lib.LibraryData(), sp, bytes);
        return bytes;
    }
    LoadedLibrary lib;
};

TEST_F(EntryContract, ReturnsTheCodeInBxWithCarryOnlyForAnUnknownName) {
    struct Case {
        std::uint8_t Code;
        std::vector<Arg> Args;
        int Result;
    };
    // Code 14 takes a square root: 4 succeeds, -4 gives 15, and a text in place of a number gives
    // 12. Code 22 wants a text, so a real gives 14. Code 100 has no row and gives 0xFFFF, the one
    // result here that also sets carry.
    const Case cases[] = {{14, {R("4")}, 0}, {14, {R("-4")}, 15}, {14, {T("4")}, 12}, {22, {R("4")}, 14}, {100, {}, 0xFFFF}};
    for (const Case& c : cases) {
        lib.PushAll(c.Args);
        // Request is called directly because the Stack helper keeps only BX and carry, while this
        // test checks the segments, SP and BP as well.
        const platform::Registers r = lib.host.Request(c.Code, 0x1111, 1, 0x3333);
        EXPECT_EQ(r.BX, c.Result);
        EXPECT_EQ(r.Carry(), c.Result == 0xFFFF);
        EXPECT_EQ(r.ES, lib.LibraryData());
        EXPECT_EQ(r.DS, lib.LibraryData());
        EXPECT_EQ(r.SS, lib.LibraryData());
        EXPECT_EQ(r.SP, lib.host.Library().Regs.DX);
        EXPECT_EQ(r.BP, platform::SampleHost::RequestBP);
    }
}

TEST_F(EntryContract, LeavesTheStackAboveTheHandedOverPointerIntact) {
    const std::uint16_t dx = lib.host.Library().Regs.DX;
    // The fill makes any stray write above the pointer show up. It starts at dx + 2 because the
    // word at dx is the return offset checked below, and its length makes it end exactly at
    // 0x1000.
    lib.Memory().Fill(lib.LibraryData(), static_cast<std::uint16_t>(dx + 2), 0x1000 - dx - 2, 0x5C);
    const auto before = StackAbove(dx);
    EXPECT_EQ(lib.Memory().Read16(lib.LibraryData(), dx), host::layout::AttachReturnOffset);
    for (int k = 0; k < 2; ++k) {  // two calls on the same SS:SP
        EXPECT_EQ(lib.Stack(24, {R("3.14159"), R("6"), R("2")}).Code, 0);
        EXPECT_EQ(lib.ByName("SQRT", {R("2")}).Code, 0);
        EXPECT_EQ(lib.Stack(14, {T("x")}).Code, 12);
        // A failed request still delivers something: after error 12 the host holds the integer 0,
        // not the result of the earlier SQRT.
        ExpectDelivered(lib, AnInteger(0));
        EXPECT_EQ(StackAbove(dx), before);
    }
}

TEST_F(EntryContract, RunsOnALowerStackPointerToo) {
    lib.PushAll({R("9")});
    // The registers are set by hand so that SP can start 0x200 below the handed-over pointer, and
    // BP can hold a value of its own that must survive the call.
    platform::Registers regs{};
    regs.AX = 14;
    regs.ES = lib.HostData();
    regs.DS = regs.SS = lib.LibraryData();
    regs.SP = static_cast<std::uint16_t>(lib.host.Library().Regs.DX - 0x200);
    regs.BP = 0x1234;
    lib.machine.FarCall({lib.host.Library().LibraryCode, lib.host.Library().Regs.BX}, regs);
    EXPECT_EQ(regs.BX, 0);
    EXPECT_EQ(regs.SP, lib.host.Library().Regs.DX - 0x200);
    EXPECT_EQ(regs.BP, 0x1234);
    ExpectDelivered(lib, AReal("3"));
    // regs.SP is back at its starting value here, so each service call must have been entered 8
    // bytes below the caller's stack pointer, wherever that pointer lies.
    for (const auto& call : lib.host.Services()) EXPECT_EQ(call.In.SP, regs.SP - 8);
}

TEST_F(EntryContract, TwoLibrariesOnTwoMachinesKeepTheirOwnState) {
    LoadedLibrary other;
    ASSERT_TRUE(other.loaded);
    // This draw uses another argument and runs first. If the random state were shared between
    // libraries, it would shift the number that the next library draws.
    lib.Stack(12, {R("0.5")});
    other.Stack(12, {R("0")});
    const DecReal fresh = other.ResultReal();
    LoadedLibrary third;
    third.Stack(12, {R("0")});
    EXPECT_EQ(third.ResultReal(), fresh);
}

TEST(TwoLibraries, OnTwoThreadsGiveWhatEachGivesAlone) {
    const auto run = [](std::vector<DecReal>& out) {
        LoadedLibrary lib;
        // A failed load leaves the vector empty. Three empty vectors would compare equal, which is
        // why the size of 600 (300 rounds with two results each) is checked separately.
        if (!lib.loaded) return;
        for (int k = 0; k < 300; ++k) {
            lib.Stack(12, {R("0")});
            // The drawn number is passed on as its raw bytes, without a detour through decimal
            // text, so EXP and SIN both get exactly the value delivered.
            const Arg x = RBytes(lib.ResultReal());
            lib.Stack(2, {x});
            out.push_back(lib.ResultReal());
            lib.ByName("SIN", {x});
            out.push_back(lib.ResultReal());
        }
    };
    std::vector<DecReal> alone;
    run(alone);
    std::vector<DecReal> first;
    std::vector<DecReal> second;
    // std::thread copies its arguments, so std::ref is needed for the results to reach these
    // vectors. Each thread writes only to its own vector, and both are read after the joins, so no
    // lock is needed.
    std::thread a(run, std::ref(first));
    std::thread b(run, std::ref(second));
    a.join();
    b.join();
    EXPECT_EQ(alone.size(), 600u);
    EXPECT_EQ(first, alone);
    EXPECT_EQ(second, alone);
}

// Any code, registers and descriptor bytes: every request comes back with a code the
// library can give, and nothing outside host memory is touched.
TEST_F(EntryContract, AnyRegistersAndDescriptorsComeBack) {
    // The fixed seed makes a failing round come up again on the next run.
    std::mt19937 random(20240611);
    const auto word = [&] { return static_cast<std::uint16_t>(random()); };
    const std::uint16_t dx = lib.host.Library().Regs.DX;
    const auto before = StackAbove(dx);
    for (int n = 0; n < 3000; ++n) {
        lib.host.ClearArguments();
        const int count = static_cast<int>(random() % 4);
        for (int k = 0; k < count; ++k) {
            // One type byte in three is arbitrary and the others lie between 0 and 7, so that
            // plausible descriptors mix with senseless ones.
            const std::uint8_t type =
                random() % 3 == 0 ? static_cast<std::uint8_t>(random()) : static_cast<std::uint8_t>(random() % 8);
            lib.host.PushDescriptor(type, word(), word());
        }
        // Random words scattered over the host's segment give descriptors with random addresses
        // something varied to point at.
        for (int k = 0; k < 64; ++k) lib.Memory().Write16(lib.HostData(), word(), word());
        const auto code = static_cast<std::uint8_t>(random() % 3 == 0 ? 0 : random() % 64);
        const platform::Registers r =
            code == 0 ? lib.host.Request(0, word(), word(), word()) : lib.host.Request(code, word(), word(), word());
        const std::vector<int> valid{0, 12, 14, 15, 190, 0xFFFF};
        EXPECT_NE(std::find(valid.begin(), valid.end(), r.BX), valid.end()) << "code " << int{code};
        EXPECT_EQ(r.SP, dx);
        // Fatal, unlike the checks before it: once the stack area is damaged, the later rounds
        // would only repeat the same failure.
        ASSERT_EQ(StackAbove(dx), before);
    }
}

}  // namespace
}  // namespace decreal::test
