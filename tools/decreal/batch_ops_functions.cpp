// The functions operations that `decreal batch` runs.

#include <array>

#include "functions/arcsine.hpp"
#include "functions/exponential.hpp"
#include "functions/logarithm.hpp"
#include "functions/sine.hpp"
#include "functions/square_root.hpp"
#include "tools/decreal/batch.hpp"
#include "tools/decreal/batch_outcome.hpp"

namespace decreal::batch {

namespace {

constexpr ArgKind R = ArgKind::Real;

// Each operation takes one real; the 1 is the number of kinds listed just before it, and the two
// must agree.
constexpr std::array kOperations{
    Operation{"sqrt", {R}, 1, Unary<DecSqrt>},
    Operation{"exp", {R}, 1, Unary<DecExp>},
    Operation{"ln", {R}, 1, Unary<DecLn>},
    Operation{"log", {R}, 1, Unary<DecLog>},
    Operation{"sin", {R}, 1, Unary<DecSin>},
    Operation{"arcsin", {R}, 1, Unary<DecArcsin>},
};

}  // namespace

// The span points into kOperations, which lasts as long as the program, so callers may keep it.
std::span<const Operation> FunctionOperations() { return kOperations; }

}  // namespace decreal::batch
