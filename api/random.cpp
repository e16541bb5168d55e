/*
 * Draws a random real by handing DecRandom a copy of the generator's state and storing it back
 * afterwards.
 */
#include "api/bridge.hpp"
#include "convert/random.hpp"

namespace decreal {

Real RandomGenerator::Next(const Real& seed) noexcept {
    RandomState state{state_};
    DecReal r;
    Status status;
    DecRandom(state, api::ToDec(seed), r, status);
    state_ = state.Value;
    return api::ToReal(r);
}

}  // namespace decreal
