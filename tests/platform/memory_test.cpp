// Segment:offset addressing: offsets wrap within their segment, linear addresses at 1 MiB.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/real_mode_memory.hpp"

namespace decreal::platform {
namespace {

// The linear address is segment x 16 + offset: 12340h + 10h and 12350h + 0 are the same byte, and
// FFFF0h + 10h = 100000h keeps only its low 20 bits.
TEST(RealModeMemory, SegmentAndOffsetMeetInOneLinearAddress) {
    RealModeMemory memory;
    memory.Write8(0x1234, 0x0010, 0xAB);
    EXPECT_EQ(memory.Read8(0x1235, 0x0000), 0xAB);
    EXPECT_EQ(RealModeMemory::Linear(0xFFFF, 0x0010), 0u);  // past 1 MiB wraps to 0
    memory.Write8(0xFFFF, 0x0010, 0x5A);
    EXPECT_EQ(memory.Read8(0, 0), 0x5A);
}

TEST(RealModeMemory, AWordAtTheSegmentsLastOffsetWrapsToItsStart) {
    RealModeMemory memory;
    memory.Write16(0x2000, 0xFFFF, 0x1234);
    EXPECT_EQ(memory.Read8(0x2000, 0xFFFF), 0x34);
    EXPECT_EQ(memory.Read8(0x2000, 0x0000), 0x12);
    // The next linear address after 2000:FFFF belongs to 3000:0000 and must stay untouched, since
    // the high byte went to 2000:0000.
    EXPECT_EQ(memory.Read8(0x3000, 0x0000), 0x00);
    EXPECT_EQ(memory.Read16(0x2000, 0xFFFF), 0x1234);
}

TEST(RealModeMemory, BlockTransfersWrapLikeSingleBytes) {
    RealModeMemory memory;
    const std::array<std::uint8_t, 4> bytes{1, 2, 3, 4};
    memory.Write(0x2000, 0xFFFE, bytes);
    EXPECT_EQ(memory.Read8(0x2000, 0x0000), 3);
    std::array<std::uint8_t, 4> back{};
    memory.Read(0x2000, 0xFFFE, back);
    EXPECT_EQ(back, bytes);
    // Source and target wrap at different bytes: the source after two, the target after one, so
    // the four bytes land at FFFFh, 0, 1 and 2.
    memory.Copy({0x2000, 0xFFFE}, {0x3000, 0xFFFF}, 4);
    EXPECT_EQ(memory.Read8(0x3000, 0xFFFF), 1);
    EXPECT_EQ(memory.Read8(0x3000, 0x0002), 4);
}

TEST(RealModeMemory, AnOverlappingCopyRunsAscending) {
    RealModeMemory memory;
    const std::array<std::uint8_t, 3> bytes{7, 8, 9};
    memory.Write(0x1000, 0x0000, bytes);
    memory.Copy({0x1000, 0x0000}, {0x1000, 0x0001}, 3);  // each byte copied onto the next: a fill
    std::array<std::uint8_t, 4> result{};
    memory.Read(0x1000, 0, result);
    EXPECT_EQ(result, (std::array<std::uint8_t, 4>{7, 7, 7, 7}));
    memory.Write(0x1000, 0x0000, bytes);
    // Copying downwards, the ascending order reads 8 and 9 before they are overwritten; the final
    // 7 is left over from the fill.
    memory.Copy({0x1000, 0x0001}, {0x1000, 0x0000}, 2);
    memory.Read(0x1000, 0, result);
    EXPECT_EQ(result, (std::array<std::uint8_t, 4>{8, 9, 9, 7}));
    // A count of zero copies nothing, not a whole segment.
    memory.Copy({0x1000, 0}, {0x2000, 0}, 0);
    EXPECT_EQ(memory.Read8(0x2000, 0), 0);
}

}  // namespace
}  // namespace decreal::platform
