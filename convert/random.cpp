/*
 * Draws pseudo-random digits two at a time and normalises them into a stored real below 1.
 */
#include "convert/random.hpp"

#include "decimal/bcd_bytes.hpp"
#include "decimal/work_form.hpp"

namespace decreal {

std::uint16_t NextRandom(RandomState& state) {
    state.Value = state.Value * 5u + 0x643E4D7Bu;
    return static_cast<std::uint16_t>((state.Value >> 16) >> 1);
}

void DecRandom(RandomState& state, const DecReal& x, DecReal& r, Status& status) {
    if (!DecIsZero(x)) state.Value = static_cast<std::uint32_t>(x.Bytes[0] * x.Bytes[1]) << 16;
    WorkReal buffer;
    for (int k = 1; k < DecLength; ++k) {
        // Draws reach 32767; rejecting those from 32700 = 327 x 100 upwards leaves each pair 00 to
        // 99 exactly 327 source values.
        std::uint16_t draw = NextRandom(state);
        while (draw >= 32700) draw = NextRandom(state);
        buffer.Mantissa[k] = BinaryToBcd(draw % 100);
    }
    buffer.Exponent = 0;
    Normalise(buffer, DecLength);
    Pack(DecLength, buffer, r, status);
}

}  // namespace decreal
