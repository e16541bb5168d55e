// The direct forms of DecFromInt and DecFromWord against the straightforward one (the magnitude's
// digits placed in a working real, normalised and packed) on every 16-bit value.

#include <gtest/gtest.h>

#include <cstdint>

#include "convert/integer.hpp"
#include "decimal/bcd_bytes.hpp"
#include "decimal/work_form.hpp"

namespace decreal {
namespace {

DecReal Straightforward(std::uint8_t sign, std::uint16_t magnitude) {
    WorkReal scratch;
    scratch.Sign = sign;
    scratch.Exponent = 6;
    scratch.Mantissa[1] = static_cast<std::uint8_t>(magnitude / 10000);
    BinaryToBcdPair(magnitude % 10000, scratch.Mantissa[2], scratch.Mantissa[3]);
    Normalise(scratch, DecLength);
    DecReal r;
    Status status;
    Pack(DecLength, scratch, r, status);
    return r;
}

TEST(IntegerFrom, EveryWordAsTheStraightforwardForm) {
    for (std::uint32_t v = 0; v <= 0xFFFF; ++v) {
        DecReal r;
        DecFromWord(static_cast<std::uint16_t>(v), r);
        ASSERT_EQ(r.Bytes, Straightforward(SignNonNegative, static_cast<std::uint16_t>(v)).Bytes) << v;
    }
}

TEST(IntegerFrom, EveryIntegerAsTheStraightforwardForm) {
    for (int v = -32768; v <= 32767; ++v) {
        DecReal r;
        DecFromInt(static_cast<std::int16_t>(v), r);
        const std::uint8_t sign = v < 0 ? SignNegative : SignNonNegative;
        ASSERT_EQ(r.Bytes, Straightforward(sign, static_cast<std::uint16_t>(v < 0 ? -v : v)).Bytes) << v;
    }
}

}  // namespace
}  // namespace decreal
