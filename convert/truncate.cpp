#include "convert/truncate.hpp"

#include "convert/stored_truncate.hpp"
#include "decimal/add.hpp"
#include "decimal/digits.hpp"
#include "decimal/fast_paths.hpp"
#include "decimal/work_form.hpp"

namespace decreal {

Status DecTrunc(WorkContext& ctx, const DecReal& x, DecReal& r) {
    const std::uint64_t w = LoadWord(x.Bytes.data());
    if (!TakeFastPath(w)) return DecTruncThroughWorkForm(ctx, x, r);
    ctx.WorkLength = DecLength;
    StoreWord(r.Bytes.data(), TruncStoredWord(w));
    return Status::Ok;
}

Status DecRoundToInteger(WorkContext& ctx, const DecReal& x, DecReal& r) {
    const std::uint64_t w = LoadWord(x.Bytes.data());
    if (!TakeFastPath(w)) return DecRoundThroughWorkForm(ctx, x, r);
    ctx.WorkLength = DecLength;
    StoreWord(r.Bytes.data(), RoundStoredWord(w));
    return Status::Ok;
}

Status DecTruncThroughWorkForm(WorkContext& ctx, const DecReal& x, DecReal& r) {
    ctx.WorkLength = DecLength;
    WorkReal w;
    Unpack(ctx, x, w);
    const int e = w.Exponent;
    if (e <= 0) {
        MakeDecZero(r);
        return Status::Ok;
    }
    if (e >= 14) {
        r = x;
        return Status::Ok;
    }
    const int kept = e / 2 + 1;  // the byte holding digit e + 1
    if ((e & 1) != 0) {
        w.Mantissa[kept] &= 0xF0;
    } else {
        w.Mantissa[kept] = 0;
    }
    FillBytes(w.Mantissa.data() + kept + 1, DecLength - 1 - kept, 0);
    Pack(ctx, w, r);
    return Status::Ok;
}

Status DecRoundThroughWorkForm(WorkContext& ctx, const DecReal& x, DecReal& r) {
    SetWorkLength(ctx, 1);
    WorkReal half;
    half.Exponent = 0;
    half.Mantissa[1] = 0x50;
    WorkReal w;
    Unpack(ctx, x, w);
    AddMagnitudes(ctx, w, half, w);
    DecReal sum;
    Pack(ctx, w, sum);
    return DecTruncThroughWorkForm(ctx, sum, r);
}

}  // namespace decreal
