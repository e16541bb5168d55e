#pragma once
// The working-form primitives written the straightforward way, a byte, a digit pair or a column
// at a time, on the library's WorkReal with its exponent wider than a byte (which the literal
// model's one-byte Work cannot hold): the forms the library's word-level primitives are held to.
// Where a step is itself a library primitive that has its own test (normalising a product, the
// working zero), the library's is called.

#include <algorithm>
#include <cstdint>

#include "decimal/bcd_bytes.hpp"
#include "decimal/dec_real.hpp"
#include "decimal/work_form.hpp"
#include "tests/reference/bcd_bytes.hpp"

namespace decreal::reference {

// Column by column, lowest first: the exact product's base-100 digits, rounded once on the
// digit pair after the last kept byte. True when normalisation lost digits to the exponent range.
inline bool WorkMultiply(int L, const WorkReal& x, const WorkReal& y, WorkReal& r) {
    const int exponent = x.Exponent + y.Exponent;
    const int nx = LastSignificantByte(x.Mantissa.data(), L);
    const int ny = LastSignificantByte(y.Mantissa.data(), L);
    if (nx == 0 || ny == 0 || exponent < -128) {
        decreal::MakeWorkZero(L, r);
        return nx != 0 && ny != 0;
    }
    WorkReal p;
    p.Exponent = exponent;
    int carry = 0;
    bool formed = false;  // a kept column sum is nonzero
    for (int c = nx + ny; c >= 2; --c) {
        int sum = carry;
        for (int i = std::max(1, c - ny); i <= std::min(nx, c - 1); ++i)
            sum += decreal::BcdToBinary(x.Mantissa[i]) * decreal::BcdToBinary(y.Mantissa[c - i]);
        carry = sum / 100;
        if (c == L + 1 && sum % 100 >= 50) carry += 1;
        if (c <= L) p.Mantissa[c] = decreal::BinaryToBcd(sum % 100);
        if (c <= L && sum % 100 != 0) formed = true;
    }
    p.Mantissa[1] = decreal::BinaryToBcd(carry);
    formed = formed || carry != 0;
    decreal::Normalise(p, L + 1);
    r.Exponent = p.Exponent;
    for (int k = 1; k < L; ++k) r.Mantissa[k] = p.Mantissa[k];
    return formed && decreal::WorkMantissaIsZero(p, L + 1);
}

// Byte by byte, lowest first, through binary.
inline int AddBytes(std::uint8_t* dst, const std::uint8_t* a, const std::uint8_t* b, int first, int last, int carry) {
    for (int k = last; k >= first; --k) dst[k] = BcdAddByte(a[k], b[k], carry);
    return carry;
}

inline int SubtractBytes(std::uint8_t* dst, const std::uint8_t* a, const std::uint8_t* b, int first, int last, int borrow) {
    for (int k = last; k >= first; --k) dst[k] = BcdSubtractByte(a[k], b[k], borrow);
    return borrow;
}

inline void Normalise(WorkReal& w, int n) {
    std::uint8_t* m = w.Mantissa.data();
    auto zero = [&] {
        w.Exponent = -128;
        decreal::FillBytes(m + 1, n - 1, 0);
    };
    if (decreal::BytesAreZero(m, 1, n - 1)) return zero();
    int lead = 1;
    while (m[lead] == 0) ++lead;
    const int zeroBytes = lead - 1;
    if (zeroBytes > 0) {
        if (w.Exponent - 2 * (zeroBytes - 1) < -126) return zero();
        MoveBytes(m + 1, m + lead, n - lead);
        decreal::FillBytes(m + n - zeroBytes, zeroBytes, 0);
        w.Exponent -= 2 * zeroBytes;
    }
    if ((m[1] >> 4) == 0) {
        if (w.Exponent == -128) return zero();
        w.Exponent -= 1;
        std::uint8_t carry = 0;
        for (int k = n - 1; k >= 1; --k) carry = NibbleShiftLeft(m[k], carry);
    }
}

inline void ShiftRightDigits(WorkReal& w, int n, int m) {
    std::uint8_t* b = w.Mantissa.data();
    w.Exponent += n;
    if ((n & 1) != 0) {
        std::uint8_t carried = 0;
        for (int k = 1; k <= m; ++k) {
            const std::uint8_t low = b[k] & 0x0F;
            b[k] = static_cast<std::uint8_t>((carried << 4) | (b[k] >> 4));
            carried = low;
        }
    }
    const int q = n / 2;
    if (q >= m) {
        decreal::FillBytes(b + 1, m, 0);
    } else if (q > 0) {
        MoveBytes(b + 1 + q, b + 1, m - q);
        decreal::FillBytes(b + 1, q, 0);
    }
}

// Pair by pair from the first byte; a leading zero quotient pair drops its position.
inline void DivideBySmallInt(int L, WorkReal& w, int d) {
    std::uint8_t* m = w.Mantissa.data();
    if (decreal::WorkMantissaIsZero(w, L)) return decreal::MakeWorkZero(L, w);
    while (d % 10 == 0) {
        d /= 10;
        if (w.Exponent <= -128) return decreal::MakeWorkZero(L, w);
        w.Exponent -= 1;
    }
    if (d == 1) return decreal::Normalise(w, L);
    int rem = 0;
    bool started = false;
    int position = 1;
    while (position < L) {
        const int v = rem * 100 + decreal::BcdToBinary(m[position]);
        const int q = v / d;
        rem = v % d;
        if (q != 0 || started) {
            m[position] = decreal::BinaryToBcd(q);
            started = true;
            ++position;
            continue;
        }
        MoveBytes(m + position, m + position + 1, L - 1 - position);
        m[L - 1] = 0;
        w.Exponent -= 2;
        if (w.Exponent < -128) return decreal::MakeWorkZero(L, w);
    }
    decreal::Normalise(w, L);
}

inline void RoundWork(WorkReal& w, int L) {
    std::uint8_t* m = w.Mantissa.data();
    if (m[L - 1] <= 0x49) return;
    int carry = 1;
    for (int k = L - 2; k >= 1 && carry != 0; --k) m[k] = BcdAddByte(m[k], 0, carry);
    if (carry != 0) {
        m[1] = 0x10;
        w.Exponent += 1;
    }
}

inline void ReciprocalSeed(const WorkReal& y, WorkReal& z) {
    z.Exponent = 1 - y.Exponent;
    const int d = decreal::BcdPairToBinary(y.Mantissa[1], y.Mantissa[2]);
    if (d == 1000) {
        z.Exponent = 2 - y.Exponent;
        z.Mantissa[1] = 0x10;
        z.Mantissa[2] = 0x00;
        z.Mantissa[3] = 0x05;
        return;
    }
    decreal::BinaryToBcdPair(10'000'000 / d, z.Mantissa[1], z.Mantissa[2]);
    z.Mantissa[3] = 0x50;
}

}  // namespace decreal::reference
