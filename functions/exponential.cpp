/*
 * Computes e^x by scaling the argument down by a power of ten, summing a short series and raising
 * the sum back to that power. ExpCore tries the binary word path first; other lengths or words go
 * through the stored-real steps, which carry a running term and sum.
 */
#include "functions/exponential.hpp"

#include "decimal/add.hpp"
#include "decimal/constants.hpp"
#include "decimal/divide.hpp"
#include "decimal/fast_paths.hpp"
#include "decimal/multiply.hpp"
#include "decimal/power.hpp"
#include "decimal/precision_loop.hpp"
#include "decimal/work_form.hpp"
#include "functions/binary_exponential.hpp"

namespace decreal {

std::uint16_t IntPower(std::uint16_t b, int n) {
    std::uint16_t p = 1;
    for (int k = 0; k < n; ++k) p = static_cast<std::uint16_t>(p * b);
    return p;
}

// t carries u^i / i! between calls, so steps must run in order from i = 0 with t = 1.
void ExpSeriesStep(int i, DecReal& t, const DecReal& u, DecReal& sum, Status& status) {
    DecMultiply(DecLength, u, t, t, status);
    DecDivideBySmallInt(DecLength, i + 1, t, status);
    DecAdd(t, sum, sum, status);
}

void ExpCore(int n, const DecReal& x, DecReal& r, Status& status) {
    const std::uint64_t w = LoadWord(x.Bytes.data());
    if (!TakeFastPath(w) || (n != 4 && n != 6 && n != 8)) {
        ExpCoreThroughStoredSteps(n, x, r, status);
        return;
    }
    StoreResult(ExpOfStoredWord(n, w), r, status);
}

void ExpCoreThroughStoredSteps(int n, const DecReal& x, DecReal& r, Status& status) {
    if (DecIsZero(x)) {
        r = DecOne;
        return;
    }
    WorkReal w;
    Unpack(n, x, w);
    const int q = (n - 4) / 4;
    // At n = 8, x = 25 is 0.25 x 10^2: k = 3, u = 0.025, and the sum is raised to 1000.
    int k = q + w.Exponent;
    // Stopping at k = 4 also keeps 10^k within the signed 16-bit power.
    if (k > 4) {
        if (w.Sign == SignNegative) {
            MakeDecZero(r);
        } else {
            status.Raise(Condition::Overflow);
            r = DecLargest;
        }
        return;
    }
    DecReal u;
    if (k > 0) {
        w.Exponent = -q;
        Pack(n, w, u, status);
    } else {
        k = 0;
        u = x;
    }
    DecReal t = DecOne;
    // r may be x, so u must hold the argument before this write.
    r = DecOne;
    PrecisionLoop([&](int i, int /*length*/) { ExpSeriesStep(i, t, u, r, status); }, r.Bytes, 3, n, n);
    if (k != 0) DecPowerInt(n, r, static_cast<std::int16_t>(IntPower(10, k)), r, status);
}

void DecExp(const DecReal& x, DecReal& r, Status& status) { ExpCore(DecLength, x, r, status); }

}  // namespace decreal
