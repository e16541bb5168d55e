#include "convert/integer.hpp"

#include "convert/stored_integer.hpp"
#include "decimal/digits.hpp"
#include "decimal/fast_paths.hpp"
#include "decimal/work_form.hpp"

namespace decreal {

namespace {

void FromMagnitude(WorkContext& ctx, std::uint8_t sign, std::uint16_t magnitude, DecReal& r) {
    ctx.WorkSign = sign;
    ctx.WorkLength = DecLength;
    StoreWord(r.Bytes.data(), WordOfInteger(sign == SignNegative, magnitude));
}

}  // namespace

Status DecToIntegerThroughWorkForm(WorkContext& ctx, const DecReal& x, bool isSigned, std::uint16_t& value) {
    ctx.WorkLength = DecLength;
    WorkReal w;
    Unpack(ctx, x, w);
    const int e = w.Exponent;
    if (e <= 0) {
        value = 0;
        return Status::Ok;
    }
    const bool negative = ctx.WorkSign == SignNegative;
    if (!isSigned && negative) return Status::Failed;
    if (e > 5) return Status::Failed;
    auto v = static_cast<std::uint16_t>(BcdPairToBinary(w.Mantissa[1], w.Mantissa[2]));
    if (e == 5) {
        if (v > 6553) return Status::Failed;
        v = static_cast<std::uint16_t>(v * 10 + (w.Mantissa[3] >> 4));
        if (v < 10000) return Status::Failed;
        if (isSigned && v > 32767) return Status::Failed;
    } else {
        for (int k = 0; k < 4 - e; ++k) v = static_cast<std::uint16_t>(v / 10);
    }
    if (negative) v = static_cast<std::uint16_t>(0u - v);
    value = v;
    return Status::Ok;
}

void DecFromInt(WorkContext& ctx, std::int16_t value, DecReal& r) {
    const auto bits = static_cast<std::uint16_t>(value);
    if (value < 0) {
        FromMagnitude(ctx, SignNegative, static_cast<std::uint16_t>(0u - bits), r);
    } else {
        FromMagnitude(ctx, SignNonNegative, bits, r);
    }
}

void DecFromWord(WorkContext& ctx, std::uint16_t value, DecReal& r) { FromMagnitude(ctx, SignNonNegative, value, r); }

namespace {

Status ToInteger(WorkContext& ctx, const DecReal& x, bool isSigned, std::uint16_t& value) {
    const std::uint64_t w = LoadWord(x.Bytes.data());
    if (!TakeFastPath(w)) return DecToIntegerThroughWorkForm(ctx, x, isSigned, value);
    ctx.WorkLength = DecLength;
    const WordInteger v = IntegerOfWord(w, isSigned);
    if (!v.Ok) return Status::Failed;
    value = v.Value;
    return Status::Ok;
}

}  // namespace

Status DecToInt(WorkContext& ctx, const DecReal& x, std::int16_t& value) {
    std::uint16_t bits = 0;
    const Status status = ToInteger(ctx, x, true, bits);
    if (status == Status::Ok) value = static_cast<std::int16_t>(bits);
    return status;
}

Status DecToWord(WorkContext& ctx, const DecReal& x, std::uint16_t& value) { return ToInteger(ctx, x, false, value); }

}  // namespace decreal
