/*
 * Takes square roots of stored reals by two routes. DecSqrt first tries the stored word in binary
 * and leaves negatives, zero and whatever that try declines to DecSqrtThroughWorkForm. The
 * fallback unpacks, has WorkSquareRoot refine an integer estimate through SquareRootStep, and
 * rounds once before packing.
 */
#include "functions/square_root.hpp"

#include "decimal/add.hpp"
#include "decimal/bcd_bytes.hpp"
#include "decimal/bcd_words.hpp"
#include "decimal/divide.hpp"
#include "decimal/fast_paths.hpp"
#include "decimal/precision_loop.hpp"
#include "decimal/work_form.hpp"
#include "functions/binary_square_root.hpp"

namespace decreal {

void SquareRootStep(int L, const WorkReal& y, WorkReal& z) {
    WorkReal quotient;
    WorkDivide(L, y, z, quotient);
    AddMagnitudes(L, quotient, z, z);
    DivideBySmallInt(L, z, 2);
}

void WorkSquareRoot(int L, const WorkReal& w, WorkReal& r) {
    // Copied because r, which may be w, is cleared below.
    const WorkReal t = w;
    const int e = w.Exponent;
    r = WorkReal{};
    r.Exponent = e / 2;
    int v = BcdPairToBinary(w.Mantissa[1], w.Mantissa[2]);
    // An odd exponent reads the operand as 0.0d1d2d3... x 10^(e+1): three digits.
    if (e % 2 != 0) {
        v /= 10;
        // Truncation toward zero already turns -3 into -1, but 3 needs this 1 to give 2.
        if (e >= 0) r.Exponent += 1;
    }
    const int s = IntSquareRoot(static_cast<std::uint16_t>(v));
    r.Mantissa[1] = BinaryToBcd(s);
    // The 5 puts the estimate mid-interval: for 2 (0.2 x 10^1), v is 200, s is 14 and the start
    // 1.45.
    r.Mantissa[2] = 0x50;
    PrecisionLoop([&](int /*i*/, int length) { SquareRootStep(length, t, r); }, r.Mantissa, 3, 4, L);
}

void DecSqrt(const DecReal& x, DecReal& r, Status& status) {
    const std::uint64_t w = LoadWord(x.Bytes.data());
    std::uint64_t root = 0;
    if (!TakeFastPath(w) || IsNegativeWord(w) || w == StoredZero || !SquareRootStoredWord(w, root)) {
        DecSqrtThroughWorkForm(x, r, status);
        return;
    }
    StoreWord(r.Bytes.data(), root);
}

void DecSqrtThroughWorkForm(const DecReal& x, DecReal& r, Status& status) {
    // A clear sign bit marks a negative number.
    if (DecSignBit(x) == 0) {
        status.Raise(Condition::Refused);
        return;
    }
    if (DecIsZero(x)) {
        MakeDecZero(r);
        return;
    }
    constexpr int L = GuardedLength;
    WorkReal w;
    Unpack(L, x, w);
    WorkReal root;
    WorkSquareRoot(L, w, root);
    RoundWork(root, L);
    Pack(L, root, r, status);
}

}  // namespace decreal
