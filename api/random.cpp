#include "api/bridge.hpp"
#include "convert/random.hpp"

namespace decreal {

Real RandomGenerator::Next(const Real& seed) noexcept {
    WorkContext ctx;
    RandomState state{state_};
    DecReal r;
    DecRandom(ctx, state, api::ToDec(seed), r);
    state_ = state.Value;
    return api::ToReal(r);
}

}  // namespace decreal
