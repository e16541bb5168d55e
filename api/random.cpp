/*
 * Each draw works on a copy of the state and stores it back for the next one.
 */
#include "convert/random.hpp"
#include "api/bridge.hpp"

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
