// The sample host's argument stack and its services, called as the library calls them.

#include <gtest/gtest.h>

#include <array>

#include "platform/sample_host.hpp"
#include "platform/simulated_machine.hpp"

namespace decreal::platform {
namespace {

class SampleHostTest : public testing::Test {
protected:
    // Calls the host's service entry with the service number in SI and hands back the registers as
    // the service left them.
    Registers Service(std::uint16_t si, std::uint8_t al, std::uint16_t bx, std::uint16_t cx) {
        Registers regs{};
        regs.SI = si;
        regs.AX = al;
        regs.BX = bx;
        regs.CX = cx;
        regs.ES = 0x3000;  // where the "library" keeps its result data
        regs.SS = 0x3000;
        // The return address is pushed below this offset, well away from the result bytes a test
        // places at 0160.
        regs.SP = 0x0F00;
        machine.FarCall({host.Layout().CodeSegment, SampleHost::ServiceOffset}, regs);
        return regs;
    }
    SimulatedMachine machine;
    // Declared after the machine because it is built on it.
    SampleHost host{machine};
};

TEST_F(SampleHostTest, LocateArgumentCountsDepthFromTheLastArgument) {
    host.PushInteger(1);
    host.PushInteger(2);
    host.PushInteger(3);
    // Depth 0 is the last argument pushed, which has index 2, while depth 2 reaches the first,
    // index 0. Depth 3 is one too many for three arguments.
    EXPECT_EQ(Service(4, 0, 0, 0).BX, host.DescriptorAddress(2));
    EXPECT_EQ(Service(4, 0, 2, 0).BX, host.DescriptorAddress(0));
    EXPECT_EQ(Service(4, 0, 3, 0).BX, SampleHost::MissingArgumentOffset);  // an Empty descriptor
    EXPECT_EQ(machine.Memory().Read8(host.Layout().DataSegment, SampleHost::MissingArgumentOffset + 4), 0);
}

TEST_F(SampleHostTest, ReleaseThenReturnReplacesTheArgumentsByTheResult) {
    host.PushInteger(1);
    host.PushInteger(2);
    const std::array<std::uint8_t, 8> real{0xC1, 0x30, 0, 0, 0, 0, 0, 0};
    // Placed in the segment that Service passes in ES, where service 2 looks for the result's
    // bytes.
    machine.Memory().Write(0x3000, 0x0160, real);
    // CX is the number of arguments to release.
    Service(3, 0, 0, 2);
    EXPECT_EQ(host.ArgumentCount(), 0);
    // AL gives the type, BX the offset of the bytes and CX their length.
    Service(2, 1, 0x0160, 8);
    ASSERT_TRUE(host.Result().Present);
    EXPECT_EQ(host.Result().Type, 1);
    EXPECT_EQ(host.Result().Copied, 8);
    EXPECT_EQ(host.Result().Bytes[1], 0x30);
    // The result takes the place of the released arguments as an argument of its own, with its
    // type at offset 4 of the descriptor and the address of its bytes at offset 2.
    ASSERT_EQ(host.ArgumentCount(), 1);
    const std::uint16_t descriptor = host.DescriptorAddress(0);
    const std::uint16_t data = host.Layout().DataSegment;
    EXPECT_EQ(machine.Memory().Read8(data, descriptor + 4), 1);
    EXPECT_EQ(machine.Memory().Read8(data, machine.Memory().Read16(data, descriptor + 2) + 1), 0x30);
    // An integer result is its value.
    Service(3, 0, 0, 1);
    // For type 3, BX is the value itself and not an offset, so nothing is copied.
    Service(2, 3, 0xFFFE, 2);
    EXPECT_EQ(host.Result().Value, 0xFFFE);
    EXPECT_EQ(host.Result().Copied, 0);
    EXPECT_EQ(host.ServiceCount(), 4);
    EXPECT_EQ(host.Services()[3].In.AX, 3);
}

TEST_F(SampleHostTest, ArgumentWordIsTheDescriptorsFirstWord) {
    const std::array<std::uint8_t, 5> text{'h', 'e', 'l', 'l', 'o'};
    host.PushText(text);
    // For a text that word is its length. The descriptor's address goes in through BX and is
    // replaced by the answer.
    EXPECT_EQ(Service(6, 0, host.DescriptorAddress(0), 0).BX, 5);
}

TEST_F(SampleHostTest, TheStackAndTheValueAreaRefuseWhatDoesNotFit) {
    for (int k = 0; k < SampleHost::ArgumentCapacity; ++k) EXPECT_TRUE(host.PushEmpty());
    EXPECT_FALSE(host.PushEmpty());
    // Frees the argument slots, so that the refusal below comes from the full value area and not
    // from a full stack.
    host.ClearArguments();
    // Fills the area to its last byte, which is still accepted; a single byte more is not.
    const std::vector<std::uint8_t> big(SampleHost::ValueAreaEnd - SampleHost::ValueAreaOffset);
    EXPECT_TRUE(host.StoreBytes(big).has_value());
    EXPECT_FALSE(host.PushText(std::array<std::uint8_t, 1>{'x'}));
}

TEST_F(SampleHostTest, ARequestBeforeAnyLibraryIsRefused) { EXPECT_THROW(host.Request(14, 0, 0, 0), MachineFault); }

}  // namespace
}  // namespace decreal::platform
