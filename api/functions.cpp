// The elementary functions of the public interface.

#include "api/bridge.hpp"
#include "functions/arcsine.hpp"
#include "functions/exponential.hpp"
#include "functions/logarithm.hpp"
#include "functions/sine.hpp"
#include "functions/square_root.hpp"

namespace decreal {

// DecSqrt and the functions below share the shape operand, result area, Status, so Apply takes
// them directly. Finish turns a refused argument into a Result without a value and other failures
// into Overflow with the value in r.
Result<Real> Sqrt(const Result<Real>& x) noexcept { return api::Apply(x, DecSqrt); }
Result<Real> Exp(const Result<Real>& x) noexcept { return api::Apply(x, DecExp); }
Result<Real> Ln(const Result<Real>& x) noexcept { return api::Apply(x, DecLn); }
Result<Real> Log(const Result<Real>& x) noexcept { return api::Apply(x, DecLog); }
Result<Real> Sin(const Result<Real>& x) noexcept { return api::Apply(x, DecSin); }
Result<Real> Arcsin(const Result<Real>& x) noexcept { return api::Apply(x, DecArcsin); }

}  // namespace decreal
