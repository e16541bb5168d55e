#include "functions/square_root.hpp"

#include "decimal/add.hpp"
#include "decimal/digits.hpp"
#include "decimal/divide.hpp"
#include "decimal/fast_paths.hpp"
#include "decimal/power.hpp"
#include "decimal/precision_loop.hpp"
#include "decimal/work_form.hpp"
#include "functions/binary_square_root.hpp"

namespace decreal {

void SquareRootStep(WorkContext& ctx, int /*i*/, const WorkReal& y, WorkReal& z) {
    WorkReal quotient;
    WorkDivide(ctx, y, z, quotient);
    AddMagnitudes(ctx, quotient, z, z);
    DivideBySmallInt(ctx, z, 2);
}

void WorkSquareRoot(WorkContext& ctx, const WorkReal& w, WorkReal& r) {
    const WorkReal t = w;
    const int e = w.Exponent;
    r = WorkReal{};
    r.Exponent = e / 2;
    int v = BcdPairToBinary(w.Mantissa[1], w.Mantissa[2]);
    // An odd exponent reads the operand as 0.0d1d2d3... x 10^(e+1): three digits.
    if (e % 2 != 0) {
        v /= 10;
        if (e >= 0) r.Exponent += 1;
    }
    const int s = IntSquareRoot(static_cast<std::uint16_t>(v));
    r.Mantissa[1] = BinaryToBcd(s);
    r.Mantissa[2] = 0x50;
    PrecisionLoop(
        ctx, [&](int i) { SquareRootStep(ctx, i, t, r); }, r.Mantissa, 3, 4, ctx.WorkLength);
}

Status DecSqrt(WorkContext& ctx, const DecReal& x, DecReal& r) {
    const std::uint64_t w = LoadWord(x.Bytes.data());
    std::uint64_t root = 0;
    if (!TakeFastPath(w) || IsNegativeWord(w) || w == StoredZero || !SquareRootStoredWord(w, root)) {
        return DecSqrtThroughWorkForm(ctx, x, r);
    }
    SetWorkLength(ctx, 1);
    StoreWord(r.Bytes.data(), root);
    return Status::Ok;
}

Status DecSqrtThroughWorkForm(WorkContext& ctx, const DecReal& x, DecReal& r) {
    if (DecSignBit(x) == 0) return Status::Failed;
    if (DecIsZero(x)) {
        MakeDecZero(r);
        return Status::Ok;
    }
    SetWorkLength(ctx, 1);
    WorkReal w;
    Unpack(ctx, x, w);
    WorkReal root;
    WorkSquareRoot(ctx, w, root);
    RoundWork(root, ctx.WorkLength);
    Pack(ctx, root, r);
    return Status::Ok;
}

}  // namespace decreal
