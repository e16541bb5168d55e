// The functions operations that `decreal batch` runs.

#include <array>

#include "batch/batch.hpp"
#include "batch/batch_outcome.hpp"
#include "functions/arcsine.hpp"
#include "functions/exponential.hpp"
#include "functions/logarithm.hpp"
#include "functions/sine.hpp"
#include "functions/square_root.hpp"

namespace decreal::batch {

namespace {

// Short names keep the table below readable, one entry to an operation.
constexpr ArgKind R = ArgKind::Real;

// An entry gives the name, the argument kinds, their count and the handler. Unary builds the
// handler from the library function, reading the operand from a[0].
constexpr std::array Operations{
    Operation{"sqrt", {R}, 1, Unary<DecSqrt>}, Operation{"exp", {R}, 1, Unary<DecExp>},
    Operation{"ln", {R}, 1, Unary<DecLn>},     Operation{"log", {R}, 1, Unary<DecLog>},
    Operation{"sin", {R}, 1, Unary<DecSin>},   Operation{"arcsin", {R}, 1, Unary<DecArcsin>},
};

}  // namespace

// The array has static storage, so the span stays valid after the return.
std::span<const Operation> FunctionOperations() { return Operations; }

}  // namespace decreal::batch
