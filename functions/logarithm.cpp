#include "functions/logarithm.hpp"

#include <algorithm>
#include <span>

#include "convert/integer.hpp"
#include "decimal/add.hpp"
#include "decimal/compare.hpp"
#include "decimal/constants.hpp"
#include "decimal/divide.hpp"
#include "decimal/fast_paths.hpp"
#include "decimal/multiply.hpp"
#include "decimal/precision_loop.hpp"
#include "decimal/work_form.hpp"
#include "functions/binary_exponential.hpp"
#include "functions/binary_logarithm.hpp"
#include "functions/exponential.hpp"

namespace decreal {

namespace {

constexpr DecReal TwoPointThree{{0xC1, 0x23, 0, 0, 0, 0, 0, 0}};
// 0.001, the largest |1 - e^y / x| that a result is allowed to keep.
constexpr DecReal CheckTolerance{{0xBE, 0x10, 0, 0, 0, 0, 0, 0}};
constexpr int FinalLength = DecLength;

// 2.3e - 2(1 - m) for x = m * 10^e, 0.1 <= m < 1.
void FirstEstimate(const DecReal& x, DecReal& y0, Status& status) {
    WorkReal w;
    Unpack(DecLength, x, w);
    DecReal n;
    DecFromInt(static_cast<std::int16_t>(w.Exponent), n);
    DecMultiply(4, TwoPointThree, n, n, status);
    DecReal m;
    m.Bytes[0] = 0xC0;
    for (int k = 1; k < DecLength; ++k) m.Bytes[static_cast<std::size_t>(k)] = w.Mantissa[static_cast<std::size_t>(k)];
    DecSubtract(DecOne, m, m, status);
    DecAdd(m, m, m, status);
    DecSubtract(n, m, y0, status);
}

// The steps at the lengths PrecisionLoop gives them, y's bytes beyond each step's length cleared
// after it. On binary values from the first step to the last where every step and every cleared
// value is modelled; from the first that is not, on the stored y.
template <bool Binary>
void Refine(const DecReal& x, DecReal& y, int count, int start, Status& status) {
    const std::uint64_t wx = LoadWord(x.Bytes.data());
    const std::uint64_t wy = LoadWord(y.Bytes.data());
    bool binary = Binary && TakeFastPath(wx, wy);
    const StoredBinary bx = BinaryOfWord(wx);
    StoredBinary by = BinaryOfWord(wy);
    StoredBinaryResult raised;
    const auto step = [&](int /*i*/, int length) {
        if (binary) {
            if (LogarithmStepOnBinary(length, bx, by, raised)) {
                if (length >= FinalLength || CutStoredBinaryToLength(length, by)) return;
                // The cleared value is no canonical word: the stored steps take it on.
                binary = false;
                StoreWord(y.Bytes.data(), WordOfBinary(by) & ~std::uint64_t{0} << (8 * (DecLength - length)));
                return;
            }
            binary = false;
            StoreWord(y.Bytes.data(), WordOfBinary(by));
        }
        (Binary ? LogarithmStep : LogarithmStepThroughStoredSteps)(length, x, y, status);
        std::fill(y.Bytes.begin() + std::min(length, FinalLength), y.Bytes.begin() + FinalLength, std::uint8_t{0});
    };
    PrecisionLoop(step, std::span<std::uint8_t>{}, count, start, FinalLength);
    if (binary) StoreWord(y.Bytes.data(), WordOfBinary(by));
    status.RaiseWhen(raised.Overflow, Condition::Overflow);
    status.RaiseWhen(raised.Underflow, Condition::Underflow);
}

// Far from 1 the short steps can move the estimate the wrong way: one look at full length
// decides whether to run the iteration again from the first estimate at full length only.
// An exponential that left the range says nothing about the estimate: near the top of the range
// the short steps can overshoot to where every e^y saturates, and the estimate would stay there.
template <bool Binary>
bool EstimateIsOff(const DecReal& x, const DecReal& y) {
    if constexpr (Binary) {
        const std::uint64_t wx = LoadWord(x.Bytes.data());
        const std::uint64_t wy = LoadWord(y.Bytes.data());
        bool off = false;
        if (TakeFastPath(wx, wy) && EstimateIsOffOnBinary(BinaryOfWord(wx), BinaryOfWord(wy), off)) return off;
    }
    DecReal u;
    Status status;
    ExpCore(FinalLength, y, u, status);
    if (status.Failed()) return true;
    DecDivide(FinalLength, u, x, u, status);
    DecSubtract(DecOne, u, u, status);
    DecAbs(u, u);
    return DecCompare(u, CheckTolerance) > 0;
}

}  // namespace

void LogarithmStep(int L, const DecReal& x, DecReal& y, Status& status) {
    const std::uint64_t wx = LoadWord(x.Bytes.data());
    const std::uint64_t wy = LoadWord(y.Bytes.data());
    if (TakeFastPath(wx, wy) && wx != StoredZero) {
        StoredBinary by = BinaryOfWord(wy);
        StoredBinaryResult raised;
        if (LogarithmStepOnBinary(L, BinaryOfWord(wx), by, raised)) {
            StoreResult({WordOfBinary(by), raised.Overflow, raised.Underflow}, y, status);
            return;
        }
    }
    LogarithmStepThroughStoredSteps(L, x, y, status);
}

void LogarithmStepThroughStoredSteps(int L, const DecReal& x, DecReal& y, Status& status) {
    DecReal scratch;
    ExpCore(L, y, scratch, status);
    DecDivide(L, scratch, x, scratch, status);
    DecSubtract(DecOne, scratch, scratch, status);
    DecAdd(scratch, y, y, status);
    DecMultiply(L, scratch, scratch, scratch, status);
    DecDivideBySmallInt(L, 2, scratch, status);
    DecAdd(scratch, y, y, status);
}

namespace {

template <bool Binary>
void Ln(const DecReal& x, DecReal& r, Status& status) {
    if (DecSignBit(x) == 0 || DecIsZero(x)) {
        status.Raise(Condition::Refused);
        return;
    }
    // The exponential saturates near the top of the range; the logarithm itself cannot fail.
    Status steps;
    const DecReal c = x;
    DecReal y0;
    FirstEstimate(c, y0, steps);
    DecReal y = y0;
    Refine<Binary>(c, y, 3, 4, steps);
    if (EstimateIsOff<Binary>(c, y)) {
        y = y0;
        Refine<Binary>(c, y, 5, FinalLength, steps);
    }
    r = y;
}

}  // namespace

void DecLn(const DecReal& x, DecReal& r, Status& status) { Ln<FastPaths>(x, r, status); }

void DecLnThroughStoredSteps(const DecReal& x, DecReal& r, Status& status) { Ln<false>(x, r, status); }

void DecLog(const DecReal& x, DecReal& r, Status& status) {
    Status ln;
    DecLn(x, r, ln);
    status |= ln;
    if (ln.Failed()) return;
    Status product;
    DecMultiply(DecLength, DecLog10E, r, r, product);
}

}  // namespace decreal
