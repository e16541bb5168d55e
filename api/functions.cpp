// The elementary functions of the public interface.

#include "api/bridge.hpp"
#include "functions/arcsine.hpp"
#include "functions/exponential.hpp"
#include "functions/logarithm.hpp"
#include "functions/sine.hpp"
#include "functions/square_root.hpp"

namespace decreal {

// The six functions differ only in the kernel they hand to api::Apply. The operand and the error
// brought with it go through unchanged, so what a brought error leads to is decided there, once
// for all of them.
Result<Real> detail::Sqrt(Real x, Error brought) noexcept { return api::Apply(x, brought, DecSqrt); }
Result<Real> detail::Exp(Real x, Error brought) noexcept { return api::Apply(x, brought, DecExp); }
Result<Real> detail::Ln(Real x, Error brought) noexcept { return api::Apply(x, brought, DecLn); }
Result<Real> detail::Log(Real x, Error brought) noexcept { return api::Apply(x, brought, DecLog); }
Result<Real> detail::Sin(Real x, Error brought) noexcept { return api::Apply(x, brought, DecSin); }
Result<Real> detail::Arcsin(Real x, Error brought) noexcept { return api::Apply(x, brought, DecArcsin); }

}  // namespace decreal
