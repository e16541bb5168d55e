// The 32-bit lanes that the DOS program converts digits with, against the 64-bit lanes of the
// native build, on every byte value (non-BCD nibbles included) in each position. The program's
// products and quotients in 32-bit steps run in the emulated-CPU agreement tests, which compare
// DECREAL.EXE with the native library request by request.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "decimal/binary_lanes.hpp"
#include "decimal/narrow_registers.hpp"

namespace decreal {
namespace {

TEST(NarrowRegisters, HalvesOfSixteenDigitsMatchTheWideLanes) {
    std::mt19937_64 random(23);
    for (int position = 0; position < 8; ++position) {
        for (std::uint64_t byte = 0; byte < 256; ++byte) {
            const std::uint64_t w = (random() & ~(std::uint64_t{0xFF} << (8 * position))) | byte << (8 * position);
            const BinaryHalves wide = SixteenDigitsToBinary(w);
            ASSERT_EQ(EightDigitsToBinaryByLanes(static_cast<std::uint32_t>(w >> 32)), wide.High) << std::hex << w;
            ASSERT_EQ(EightDigitsToBinaryByLanes(static_cast<std::uint32_t>(w)), wide.Low) << std::hex << w;
        }
    }
    // All nibbles 15, the largest value a half can hold.
    EXPECT_EQ(EightDigitsToBinaryByLanes(0xFFFFFFFF), 166'666'665u);
}

}  // namespace
}  // namespace decreal
