#include "convert/integer.hpp"

#include "decimal/digits.hpp"
#include "decimal/work_form.hpp"

namespace decreal {

namespace {

// 0..99999 as five BCD digits in the low 20 bits.
constexpr std::uint64_t FiveDigits(std::uint32_t v) {
    const std::uint32_t rest = v % 10000;
    return std::uint64_t{v / 10000} << 16 | std::uint64_t{BinaryToBcd(static_cast<int>(rest / 100))} << 8 |
           BinaryToBcd(static_cast<int>(rest % 100));
}

// The stored real of a magnitude of n digits (1 to 5) is 0.d1..dn times 10 to the n: exponent
// byte n + 0xC0 and the digits at the top of the mantissa. Its ten's complement (the negative)
// keeps the trailing zeros, so it is the n-digit complement 10^n - m at the same place.
void FromMagnitude(WorkContext& ctx, std::uint8_t sign, std::uint16_t magnitude, DecReal& r) {
    ctx.WorkSign = sign;
    ctx.WorkLength = DecLength;
    if (magnitude == 0) {
        MakeDecZero(r);
        return;
    }
    constexpr std::uint32_t Powers[] = {1, 10, 100, 1000, 10000, 100000};
    const int n = 1 + (magnitude >= 10) + (magnitude >= 100) + (magnitude >= 1000) + (magnitude >= 10000);
    const bool negative = sign == SignNegative;
    const std::uint32_t digits = negative ? Powers[n] - magnitude : magnitude;
    const auto exponent = static_cast<std::uint8_t>(negative ? ~(n + 0xC0) : n + 0xC0);
    StoreWord(r.Bytes.data(), std::uint64_t{exponent} << 56 | FiveDigits(digits) << (56 - 4 * n));
}

Status ToInteger(WorkContext& ctx, const DecReal& x, bool isSigned, std::uint16_t& value) {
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

}  // namespace

void DecFromInt(WorkContext& ctx, std::int16_t value, DecReal& r) {
    const auto bits = static_cast<std::uint16_t>(value);
    if (value < 0) {
        FromMagnitude(ctx, SignNegative, static_cast<std::uint16_t>(0u - bits), r);
    } else {
        FromMagnitude(ctx, SignNonNegative, bits, r);
    }
}

void DecFromWord(WorkContext& ctx, std::uint16_t value, DecReal& r) { FromMagnitude(ctx, SignNonNegative, value, r); }

Status DecToInt(WorkContext& ctx, const DecReal& x, std::int16_t& value) {
    std::uint16_t bits = 0;
    const Status status = ToInteger(ctx, x, true, bits);
    if (status == Status::Ok) value = static_cast<std::int16_t>(bits);
    return status;
}

Status DecToWord(WorkContext& ctx, const DecReal& x, std::uint16_t& value) { return ToInteger(ctx, x, false, value); }

}  // namespace decreal
