// The true values in a build without MPFR: every report says that they were left out.

#include <decreal/true_value.hpp>

namespace decreal {

bool TrueValuesAvailable() noexcept { return false; }

TrueReport TrueValue(Operation op, const TrueOperands&) {
    TrueReport r;
    r.Op = op;
    r.Why = "this build has no true values: it was made without GNU MPFR (Debian: libmpfr-dev)";
    return r;
}

}  // namespace decreal
