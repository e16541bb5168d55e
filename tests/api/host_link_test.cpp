// The host link through the public header: a Machine written outside the library (here one that
// hands its work to the simulated machine and counts it) runs the library's start-up and entry
// point, and requests across it give the bytes of the value interface.

#include <gtest/gtest.h>

#include <decreal/decreal.hpp>
#include <decreal/host_link.hpp>
#include <vector>

namespace {

using decreal::Real;
namespace platform = decreal::platform;

class CountingMachine final : public platform::Machine {
public:
    // Hands out the inner machine's memory itself, so the host and the routines run by the inner
    // machine work on the same bytes.
    platform::RealModeMemory& Memory() override { return inner_.Memory(); }
    void Install(platform::FarPointer at, platform::NativeRoutine routine) override {
        ++installs;
        inner_.Install(at, std::move(routine));
    }
    void FarCall(platform::FarPointer target, platform::Registers& regs) override {
        ++farCalls;
        inner_.FarCall(target, regs);
    }
    void Interrupt(std::uint8_t n, platform::Registers& regs) override {
        // Interrupt 0x21 is the DOS function call; other interrupts are passed on uncounted.
        if (n == 0x21) ++dosCalls;
        inner_.Interrupt(n, regs);
    }

    // Nothing resets these counters. Each test gets a new fixture and so starts from 0, and a test
    // interested in one step compares with a value taken before it.
    int installs = 0;
    int farCalls = 0;
    int dosCalls = 0;

private:
    platform::SimulatedMachine inner_;
};

class HostLink : public testing::Test {
protected:
    HostLink() : dos(machine), host(machine) { dos.AddProgram("DECREAL.EXE", library); }

    // A request in stack mode by number, its real arguments pushed in order.
    Real StackRequest(std::uint8_t code, const std::vector<Real>& args) {
        // Drops the arguments of an earlier request, which would otherwise stand in front of the
        // new ones.
        host.ClearArguments();
        for (const Real& a : args) host.PushReal(a.ToBytes());
        const platform::Registers out = host.Request(code, 0, static_cast<std::uint16_t>(args.size()), 0);
        // A non-fatal check, because the ASSERT macros cannot be used in a function that returns a
        // value. After a failure the bytes are still read and returned.
        EXPECT_EQ(out.BX, 0) << "result code of request " << int{code};
        Real::Bytes bytes{};
        // Copies as many bytes as a real has, the first eight of the result area.
        std::copy_n(host.Result().Bytes.begin(), bytes.size(), bytes.begin());
        return Real::FromBytes(bytes);
    }

    // The order of these members matters: dos and host are constructed from machine, so it must
    // come first, and it is destroyed last. The program is added in the constructor's body, when
    // library already exists.
    CountingMachine machine;
    platform::Dos dos;
    decreal::LibraryProgram library;
    platform::SampleHost host;
};

TEST_F(HostLink, TheLibraryStartsOnAMachineOfItsUser) {
    ASSERT_TRUE(host.Load("DECREAL.EXE"));
    EXPECT_GE(machine.installs, 2) << "start-up and entry point are placed on the user's machine";
    EXPECT_GT(machine.dosCalls, 0) << "the start-up talks to DOS through the user's machine";
    EXPECT_TRUE(host.Library().Done);
}

TEST_F(HostLink, RequestsGiveTheBytesOfTheValueInterface) {
    ASSERT_TRUE(host.Load("DECREAL.EXE"));
    const Real two = Real::FromInt(2);
    // A third has no end in decimal, so its products and quotients depend on how the 14th digit is
    // formed, and a difference in rounding would show.
    const Real third = (Real::FromInt(1) / Real::FromInt(3)).value();
    // Taken after loading, so the far calls of the start-up do not count for the request.
    const int before = machine.farCalls;
    EXPECT_EQ(StackRequest(14, {two}), decreal::Sqrt(two).value()) << "SQRT";
    EXPECT_GT(machine.farCalls, before) << "each request is a far call of the entry point";
    EXPECT_EQ(StackRequest(26, {two, third}), (two + third).value()) << "add";
    EXPECT_EQ(StackRequest(34, {third, third}), (third * third).value()) << "multiply";
    // The order of the arguments shows here: the first one pushed is the dividend.
    EXPECT_EQ(StackRequest(30, {two, third}), (two / third).value()) << "divide";
    EXPECT_EQ(StackRequest(6, {third}), decreal::Ln(third).value()) << "LN";
    EXPECT_EQ(StackRequest(18, {two}), decreal::Sin(two).value()) << "SIN";
}

TEST_F(HostLink, RandStartsFromTheStateOfAFreshGenerator) {
    ASSERT_TRUE(host.Load("DECREAL.EXE"));
    decreal::RandomGenerator random;
    EXPECT_EQ(StackRequest(12, {Real{}}), random.Next()) << "RAND from the state 0";
    // The second request has to continue from the state the first one left; a library that started
    // again from 0 would repeat the first number.
    EXPECT_EQ(StackRequest(12, {Real{}}), random.Next());
}

}  // namespace
