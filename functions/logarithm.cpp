#include "functions/logarithm.hpp"

#include "convert/integer.hpp"
#include "decimal/add.hpp"
#include "decimal/compare.hpp"
#include "decimal/constants.hpp"
#include "decimal/divide.hpp"
#include "decimal/fast_paths.hpp"
#include "decimal/multiply.hpp"
#include "decimal/precision_loop.hpp"
#include "decimal/short_lengths.hpp"
#include "decimal/stored_add.hpp"
#include "decimal/work_form.hpp"
#include "functions/binary_exponential.hpp"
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
    for (int k = 1; k < DecLength; ++k) m.Bytes[k] = w.Mantissa[k];
    DecSubtract(DecOne, m, m, status);
    DecAdd(m, m, m, status);
    DecSubtract(n, m, y0, status);
}

void Refine(const DecReal& x, DecReal& y, int count, int start, Status& status) {
    PrecisionLoop([&](int /*i*/, int length) { LogarithmStep(length, x, y, status); }, y.Bytes, count, start,
                  FinalLength);
}

// Far from 1 the short steps can move the estimate the wrong way: one look at full length
// decides whether to run the iteration again from the first estimate at full length only.
// An exponential that left the range says nothing about the estimate: near the top of the range
// the short steps can overshoot to where every e^y saturates, and the estimate would stay there.
bool EstimateIsOff(const DecReal& x, const DecReal& y) {
    DecReal u;
    Status status;
    ExpCore(FinalLength, y, u, status);
    if (status.Failed()) return true;
    DecDivide(FinalLength, u, x, u, status);
    DecSubtract(DecOne, u, u, status);
    DecAbs(u, u);
    return DecCompare(u, CheckTolerance) > 0;
}

// LogarithmStep at length 4, 6 or 8 on canonical words, every step by the word or binary path
// its stored operation takes. False, y and status untouched, where the quotient's binary form
// does not model it.
bool LogarithmStepOnWords(int L, std::uint64_t x, std::uint64_t& y, Status& status) {
    const StoredResult e = ExpOfStoredWord(L, y);
    StoredResult q;
    if (!DivideStoredWordsAtLength(L, e.Word, x, q)) return false;
    const StoredResult u = SubtractStoredWords(StoredOne, q.Word);
    const StoredResult y1 = AddStoredWords(u.Word, y);
    StoredResult square;
    MultiplyStoredWordsAtLength(L, u.Word, u.Word, square);
    std::uint64_t half = 0;
    DivideStoredWordBySmallIntAtLength(L, square.Word, 2, half);
    const StoredResult y2 = AddStoredWords(half, y1.Word);
    y = y2.Word;
    Status raised;
    raised.RaiseWhen(e.Overflow || q.Overflow || u.Overflow || y1.Overflow || square.Overflow || y2.Overflow,
                     Condition::Overflow);
    raised.RaiseWhen(e.Underflow || q.Underflow || square.Underflow, Condition::Underflow);
    status |= raised;
    return true;
}

}  // namespace

void LogarithmStep(int L, const DecReal& x, DecReal& y, Status& status) {
    const std::uint64_t wx = LoadWord(x.Bytes.data());
    std::uint64_t wy = LoadWord(y.Bytes.data());
    if ((L == 4 || L == 6 || L == 8) && TakeFastPath(wx, wy) && wx != StoredZero && LogarithmStepOnWords(L, wx, wy, status)) {
        StoreWord(y.Bytes.data(), wy);
        return;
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

void DecLn(const DecReal& x, DecReal& r, Status& status) {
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
    Refine(c, y, 3, 4, steps);
    if (EstimateIsOff(c, y)) {
        y = y0;
        Refine(c, y, 5, FinalLength, steps);
    }
    r = y;
}

void DecLog(const DecReal& x, DecReal& r, Status& status) {
    Status ln;
    DecLn(x, r, ln);
    status |= ln;
    if (ln.Failed()) return;
    Status product;
    DecMultiply(DecLength, DecLog10E, r, r, product);
}

}  // namespace decreal
