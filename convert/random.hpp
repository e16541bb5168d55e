#pragma once
// The pseudo-random generator behind RAND.

#include <cstdint>

#include "decimal/dec_real.hpp"
#include "decimal/status.hpp"

namespace decreal {

// The generator's state; it belongs to one library instance and starts at 0.
struct RandomState {
    std::uint32_t Value = 0;
};

// Advances the state (x5 + 0x643E4D7B mod 2^32) and returns its upper half shifted right by one.
std::uint16_t NextRandom(RandomState& state);

// r = a number from 0 up to but not including 1 with 14 random digits. A nonzero x first seeds
// the state from its first two stored bytes: state = (b0 * b1) << 16.
void DecRandom(RandomState& state, const DecReal& x, DecReal& r, Status& status);

}  // namespace decreal
