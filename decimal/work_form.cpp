#include "decimal/work_form.hpp"

#include <algorithm>
#include <bit>

#include "decimal/constants.hpp"
#include "decimal/digits.hpp"

namespace decreal {

void Unpack(WorkContext& ctx, const DecReal& src, WorkReal& dst) {
    const int length = ctx.WorkLength;
    ctx.WorkSign = src.Bytes[0] & 0x80;
    std::uint8_t byte0 = src.Bytes[0];
    const int copied = std::min(DecLength, length);
    MantissaWords digits{LoadWord(src.Bytes.data()) << 8 & MantissaMask(copied - 1).High, 0};
    if (ctx.WorkSign == SignNegative) {
        byte0 = static_cast<std::uint8_t>(~byte0);
        // The cut digits are followed by zeros, so the complement of all 30 is theirs.
        digits = BcdSubtractMantissas({}, digits);
    }
    dst.Mantissa[0] = 0;
    StoreMantissa(dst.Mantissa.data(), digits);
    dst.Exponent = SignExtendExponent(static_cast<std::uint8_t>(byte0 - 0xC0));
}

void Pack(WorkContext& ctx, const WorkReal& src, DecReal& dst) {
    const int length = ctx.WorkLength;
    const MantissaWords digits = LoadMantissa(src.Mantissa.data());
    if (src.Exponent < -64 || IsZero(digits & MantissaMask(length - 1))) {
        MakeDecZero(dst);
        return;
    }
    if (src.Exponent > 63) {
        ctx.Overflow = true;
        dst = ctx.WorkSign != SignNegative ? DecLargest : DecMostNegative;
        return;
    }
    const int copied = std::min(DecLength, length);
    const std::uint64_t mantissa = digits.High & MantissaMask(copied - 1).High;
    const std::uint64_t stored = static_cast<std::uint64_t>(src.Exponent + 0xC0) << 56 | mantissa >> 8;
    StoreWord(dst.Bytes.data(), ctx.WorkSign == SignNegative ? NegateStoredWord(stored) : stored);
}

void ComplementInPlace(std::uint8_t* bytes, int n) {
    if (n == DecLength) {
        StoreWord(bytes, NegateStoredWord(LoadWord(bytes)));
        return;
    }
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
    const MantissaWords all = LoadMantissa(m);
    const MantissaWords region = MantissaMask(n - 1);
    const MantissaWords digits = all & region;
    if (IsZero(digits)) {
        MakeNormalisedZero(w, n);
        return;
    }
    const int zeroDigits =
        (digits.High != 0 ? std::countl_zero(digits.High) : 64 + std::countl_zero(digits.Low)) / 4;
    const int zeroBytes = zeroDigits / 2;
    // Each byte moved costs 2 from the exponent; at -127 or below no further move is allowed.
    if (zeroBytes > 0 && w.Exponent - 2 * (zeroBytes - 1) < -126) {
        MakeNormalisedZero(w, n);
        return;
    }
    int exponent = w.Exponent - 2 * zeroBytes;
    if (zeroDigits % 2 != 0) {
        if (exponent == -128) {
            MakeNormalisedZero(w, n);
            return;
        }
        exponent -= 1;
    }
    StoreMantissa(m, ShiftDigitsLeft(digits, zeroDigits) | (all & ~region));
    w.Exponent = exponent;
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

bool DecIsZero(const std::uint8_t* bytes, int n) {
    if (n == DecLength) return LoadWord(bytes) == 0x8000000000000000;
    return bytes[0] == 0x80 && BytesAreZero(bytes, 1, n - 1);
}

bool WorkMantissaIsZero(const WorkReal& w, int n) {
    return IsZero(LoadMantissa(w.Mantissa.data()) & MantissaMask(n - 1));
}

}  // namespace decreal
