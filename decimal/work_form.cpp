#include "decimal/work_form.hpp"

#include <algorithm>

#include "decimal/constants.hpp"
#include "decimal/digits.hpp"

namespace decreal {

void Unpack(WorkContext& ctx, const DecReal& src, WorkReal& dst) {
    const int length = ctx.WorkLength;
    ctx.WorkSign = src.Bytes[0] & 0x80;
    std::uint8_t byte0 = src.Bytes[0];
    dst.Mantissa.fill(0);
    const int copied = std::min(DecLength, length);
    for (int k = 1; k < copied; ++k) dst.Mantissa[k] = src.Bytes[k];
    if (ctx.WorkSign == SignNegative) {
        byte0 = static_cast<std::uint8_t>(~byte0);
        TensComplementBytes(dst.Mantissa.data(), 1, length - 1);
    }
    dst.Exponent = SignExtendExponent(static_cast<std::uint8_t>(byte0 - 0xC0));
}

void Pack(WorkContext& ctx, const WorkReal& src, DecReal& dst) {
    const int length = ctx.WorkLength;
    if (src.Exponent < -64 || WorkMantissaIsZero(src, length)) {
        MakeDecZero(dst);
        return;
    }
    if (src.Exponent > 63) {
        ctx.Overflow = true;
        dst = ctx.WorkSign != SignNegative ? DecLargest : DecMostNegative;
        return;
    }
    dst.Bytes[0] = static_cast<std::uint8_t>(src.Exponent + 0xC0);
    const int copied = std::min(DecLength, length);
    for (int k = 1; k < DecLength; ++k) dst.Bytes[k] = k < copied ? src.Mantissa[k] : 0;
    if (ctx.WorkSign == SignNegative) ComplementInPlace(dst);
}

void ComplementInPlace(std::uint8_t* bytes, int n) {
    bytes[0] = static_cast<std::uint8_t>(~bytes[0]);
    TensComplementBytes(bytes, 1, n - 1);
}

namespace {

void MakeNormalisedZero(WorkReal& w, int n) {
    w.Exponent = -128;
    FillBytes(w.Mantissa.data() + 1, n - 1, 0);
}

}  // namespace

void Normalise(WorkReal& w, int n) {
    std::uint8_t* m = w.Mantissa.data();
    if (BytesAreZero(m, 1, n - 1)) {
        MakeNormalisedZero(w, n);
        return;
    }
    int lead = 1;
    while (m[lead] == 0) ++lead;
    const int zeroBytes = lead - 1;
    if (zeroBytes > 0) {
        // Each byte moved costs 2 from the exponent; at -127 or below no further move is allowed.
        if (w.Exponent - 2 * (zeroBytes - 1) < -126) {
            MakeNormalisedZero(w, n);
            return;
        }
        MoveBytes(m + 1, m + lead, n - lead);
        FillBytes(m + n - zeroBytes, zeroBytes, 0);
        w.Exponent -= 2 * zeroBytes;
    }
    if ((m[1] >> 4) == 0) {
        if (w.Exponent == -128) {
            MakeNormalisedZero(w, n);
            return;
        }
        w.Exponent -= 1;
        std::uint8_t carry = 0;
        for (int k = n - 1; k >= 1; --k) carry = NibbleShiftLeft(m[k], carry);
    }
}

void RoundWork(WorkReal& w, int L) {
    std::uint8_t* m = w.Mantissa.data();
    if (m[L - 1] <= 0x49) return;
    int carry = 1;
    for (int k = L - 2; k >= 1 && carry != 0; --k) m[k] = BcdAddByte(m[k], 0, carry);
    if (carry != 0) {
        m[1] = 0x10;
        w.Exponent += 1;
    }
}

void MakeDecZero(DecReal& dst) { dst = DecZero; }

void MakeWorkZero(const WorkContext& ctx, WorkReal& dst) {
    dst.Exponent = -64;
    FillBytes(dst.Mantissa.data() + 1, ctx.WorkLength - 1, 0);
}

bool DecIsZero(const std::uint8_t* bytes, int n) { return bytes[0] == 0x80 && BytesAreZero(bytes, 1, n - 1); }

bool WorkMantissaIsZero(const WorkReal& w, int n) { return BytesAreZero(w.Mantissa.data(), 1, n - 1); }

}  // namespace decreal
