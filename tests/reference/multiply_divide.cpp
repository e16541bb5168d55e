/*
 * Multiplies and divides decimals held as base-100 BCD bytes behind a signed power-of-ten
 * exponent. The entry points on stored reals set the working length, unpack, keep the sign in the
 * shared State, run a Work routine and pack the result. A one-byte divisor goes through long
 * division; any other is inverted by Newton steps built on WorkMultiply, and the dividend is
 * multiplied in last. The Work routines read their length from State, so it must be set first.
 */
#include <algorithm>

#include "tests/reference/reference.hpp"

namespace decreal::reference {

namespace {

int LastNonzeroByte(const Work& w, int length) {
    for (int k = length - 1; k >= 1; --k) {
        if (w[k] != 0) return k;
    }
    return 0;
}

}  // namespace

void WorkMultiply(State& s, const Work& x, const Work& y, Work& r) {
    const int length = s.WorkLength;
    Work p{};
    // Bytes past nx + ny are not written below and stay zero, as they lie beyond y's last nonzero
    // byte. Building in p lets r be the same object as x or y.
    for (int k = 0; k < length; ++k) p[k] = y[k];
    p[length] = 0;
    const int exponentSum = Exponent(x) + Exponent(y);
    if (MantissaIsZero(x.data(), length) || MantissaIsZero(y.data(), length)) {
        MakeWorkZero(s, p);
    } else if (exponentSum < -128) {
        s.Underflow = true;
        MakeWorkZero(s, p);
    } else {
        const int nx = LastNonzeroByte(x, length);
        const int ny = LastNonzeroByte(y, length);
        std::array<int, 32> column{};
        long carry = 0;
        // Column c sums the products whose byte indexes add up to c. For 2 times 3 (0x20 and 0x30,
        // both at exponent 1) column 2 is 600: it keeps 00 and carries 06 into p[1], and
        // normalising turns 06 00 at exponent 2 into 60 at exponent 1.
        for (int c = nx + ny; c >= 2; --c) {
            long sum = carry;
            for (int i = 1; i <= nx; ++i) {
                const int j = c - i;
                if (j >= 1 && j <= ny) sum += static_cast<long>(BcdToBinary(x[i])) * BcdToBinary(y[j]);
            }
            column[c] = static_cast<int>(sum % 100);
            carry = sum / 100;
            // Rounds on the first column that is not kept, so the carry can still run up through
            // the kept ones.
            if (c == length + 1 && column[c] >= 50) carry += 1;
        }
        for (int c = std::min(nx + ny, length); c >= 2; --c) p[c] = BinaryToBcd(column[c]);
        p[1] = BinaryToBcd(static_cast<int>(carry));
        SetExponent(s, p, exponentSum);
        // One byte more than the result is normalised, so a leading zero digit is made up for by a
        // computed digit.
        if (Normalise(p, length + 1)) s.Underflow = true;
    }
    for (int k = 0; k < length; ++k) r[k] = p[k];
}

int DecMultiply(State& s, int n, const Dec& a, const Dec& b, Dec& r) {
    s.WorkLength = n;
    Work wa{};
    Work wb{};
    Unpack(s, a, wa);
    const std::uint8_t signA = s.WorkSign;
    Unpack(s, b, wb);
    s.WorkSign = signA == s.WorkSign ? 1 : 0;
    WorkMultiply(s, wa, wb, wa);
    Pack(s, wa, r);
    return s.Overflow ? 1 : 0;
}

void ReciprocalSeed(State& s, const Work& y, Work& z) {
    SetExponent(s, z, 1 - Exponent(y));
    // y must be normalised, so d is 1000..9999. For 2, d = 2000 and q = 5000 give the seed
    // 0.500050, its last 50 being the middle of the uncomputed digits. d = 1000 would need a fifth
    // digit in q, hence its own branch.
    const int d = BcdToBinary(y[1]) * 100 + BcdToBinary(y[2]);
    if (d == 1000) {
        SetExponent(s, z, 2 - Exponent(y));
        z[1] = 0x10;
        z[2] = 0x00;
        z[3] = 0x05;
        return;
    }
    const int q = 10000000 / d;
    z[1] = BinaryToBcd(q / 100);
    z[2] = BinaryToBcd(q % 100);
    z[3] = 0x50;
}

void ReciprocalStep(State& s, const Work& y, Work& z) {
    Work t{};
    WorkMultiply(s, y, z, t);
    Work two = WorkTwo;
    // Newton's z * (2 - y * z): y * z is near 1, so the larger magnitude comes first, as
    // SubtractMagnitudes requires.
    SubtractMagnitudes(s, two, t, t);
    WorkMultiply(s, t, z, z);
}

void WorkDivide(State& s, const Work& x, const Work& y, Work& r) {
    const int length = s.WorkLength;
    Work divisor = y;
    Normalise(divisor, length);
    bool oneByte = true;
    for (int k = 2; k < length; ++k) oneByte = oneByte && divisor[k] == 0;
    if (oneByte) {
        const int diff = Exponent(x) - Exponent(divisor);
        if (diff < -64 || MantissaIsZero(x.data(), length)) {
            MakeWorkZero(s, r);
            return;
        }
        Work q = x;
        // The divisor byte is used as an integer, 100 times its mantissa, so the exponent gains 2:
        // 6 / 2 becomes 0.6 * 10^2 / 20.
        SetExponent(s, q, diff + 2);
        DivideBySmallInt(s, q, BcdToBinary(divisor[1]));
        for (int k = 0; k < length; ++k) r[k] = q[k];
        return;
    }
    Work z{};
    ReciprocalSeed(s, divisor, z);
    PrecisionLoop(
        s, [&](int) { ReciprocalStep(s, divisor, z); }, z, 3, 4, length);
    WorkMultiply(s, x, z, r);
}

namespace {

// Decimal digits and the first digit of the value nonzero: such a divisor is not a zero although
// its digits kept at a shorter length may read as zero, and a zero dividend over it gives zero.
bool IsCanonicalNonzero(const Dec& b) {
    for (int k = 1; k < DecLength; ++k) {
        if ((b[k] >> 4) > 9 || (b[k] & 0x0F) > 9) return false;
    }
    State full;
    full.WorkLength = DecLength + 1;
    Work w{};
    Unpack(full, b, w);
    return (w[1] >> 4) != 0;
}

}  // namespace

int DecDivide(State& s, int n, const Dec& a, const Dec& b, Dec& r) {
    if (DecIsZero(b.data(), n)) return 1;
    // A divisor whose digits are all zero at the division's length is a zero whatever its
    // byte 0: the digits of its value, which for a negative divisor are not its stored bytes.
    s.WorkLength = n + 1;
    Work wb{};
    Unpack(s, b, wb);
    const std::uint8_t signB = s.WorkSign;
    if (MantissaIsZero(wb.data(), s.WorkLength) && !(DecIsZero(a.data(), DecLength) && IsCanonicalNonzero(b))) return 1;
    if (DecIsZero(a.data(), DecLength)) {
        MakeDecZero(r);
        return s.Overflow ? 1 : 0;
    }
    Work wa{};
    Unpack(s, a, wa);
    s.WorkSign = s.WorkSign == signB ? 1 : 0;
    WorkDivide(s, wa, wb, wa);
    RoundWork(s, wa, s.WorkLength);
    Pack(s, wa, r);
    return s.Overflow ? 1 : 0;
}

void DivideBySmallInt(State& s, Work& w, int d) {
    const int length = s.WorkLength;
    if (d < 1 || d > 655) return;
    if (MantissaIsZero(w.data(), length)) {
        MakeWorkZero(s, w);
        return;
    }
    while (d % 10 == 0) {
        d /= 10;
        if (Exponent(w) == -128) {
            MakeWorkZero(s, w);
            return;
        }
        w[0] = static_cast<std::uint8_t>(w[0] - 1);
    }
    if (d == 1) {
        Normalise(w, length);
        return;
    }
    int rem = 0;
    bool started = false;
    int position = 1;
    while (position < length) {
        // rem is below d, so q never exceeds 99 and v never exceeds 654 * 100 + 99 = 65499.
        const int v = rem * 100 + BcdToBinary(w[position]);
        const int q = v / d;
        rem = v % d;
        if (q != 0 || started) {
            w[position] = BinaryToBcd(q);
            started = true;
            ++position;
            continue;
        }
        // A leading zero quotient byte is dropped and the exponent lowered by 2, which makes room
        // for later digits. For 1 / 32, 10 gives 0, then 1000 gives 31 and 800 gives 25: 0.3125 at
        // exponent -1.
        for (int k = position; k < length - 1; ++k) w[k] = w[k + 1];
        w[length - 1] = 0;
        const int e = Exponent(w) - 2;
        if (e < -128) {
            MakeWorkZero(s, w);
            return;
        }
        w[0] = static_cast<std::uint8_t>(e & 0xFF);
    }
    Normalise(w, length);
}

int DecDivideBySmallInt(State& s, int n, int k, Dec& x) {
    if (k < 1 || k > 655) return 1;
    s.WorkLength = n + 1;
    Work area{};
    Unpack(s, x, area);
    DivideBySmallInt(s, area, k);
    Pack(s, area, x);
    return 0;
}

}  // namespace decreal::reference
