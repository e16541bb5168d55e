/*
 * Moves numbers between the stored real and the working form, and keeps working mantissas
 * normalised and rounded. Unpack puts the sign into WorkSign, undoes the complement and removes
 * the exponent bias; Pack reverses this using the same State, so WorkSign and WorkLength must
 * still describe the value when it is called. Range limits are applied in Pack, which turns small
 * values into zero and saturates large ones.
 */
#include "tests/reference/reference.hpp"

namespace decreal::reference {

int BcdToBinary(std::uint8_t b) { return (b >> 4) * 10 + (b & 0x0F); }

std::uint8_t BinaryToBcd(int v) { return static_cast<std::uint8_t>(((v / 10) << 4) | (v % 10)); }

int Exponent(const Work& w) { return static_cast<std::int8_t>(w[0]); }

void SetExponent(State& s, Work& w, int e) {
    if (e > 127) {
        s.Overflow = true;
        e = 127;
    }
    // Held at the lower limit without a flag; Pack later turns such a value into zero and sets
    // Underflow.
    if (e < -128) e = -128;
    w[0] = static_cast<std::uint8_t>(e & 0xFF);
}

bool MantissaIsZero(const std::uint8_t* p, int n) {
    for (int k = 1; k < n; ++k) {
        if (p[k] != 0) return false;
    }
    return true;
}

// Inverts the exponent byte and takes the ten's complement of the mantissa, two digits at a time
// from the end; the last borrow is dropped. C1 10 00.. (one) becomes 3E 90 00.. (minus one), and a
// second call restores it.
void ComplementInPlace(std::uint8_t* p, int n) {
    p[0] = static_cast<std::uint8_t>(~p[0]);
    int borrow = 0;
    for (int k = n - 1; k >= 1; --k) {
        int t = 0 - BcdToBinary(p[k]) - borrow;
        borrow = 0;
        if (t < 0) {
            t += 100;
            borrow = 1;
        }
        p[k] = BinaryToBcd(t);
    }
}

void Unpack(State& s, const Dec& source, Work& destination) {
    const int length = s.WorkLength;
    s.WorkSign = source[0] & 0x80;
    // Below length 8 the tail is cut before the complement, so DecMostNegative, whose one nonzero
    // byte is the last, unpacks with a zero mantissa.
    for (int k = 0; k < length && k < DecLength; ++k) destination[k] = source[k];
    for (int k = DecLength; k < length; ++k) destination[k] = 0;
    if (s.WorkSign == 0) ComplementInPlace(destination.data(), length);
    destination[0] = static_cast<std::uint8_t>(destination[0] - 0xC0);
}

void Pack(State& s, Work& source, Dec& destination) {
    const int length = s.WorkLength;
    const int e = Exponent(source);
    // Tested before the exponent, because a working zero can carry -128 and would otherwise be
    // flagged as an underflow.
    if (MantissaIsZero(source.data(), length)) {
        MakeDecZero(destination);
        return;
    }
    if (e <= -65) {
        s.Underflow = true;
        MakeDecZero(destination);
        return;
    }
    if (e > 63) {
        s.Overflow = true;
        destination = s.WorkSign != 0 ? DecLargest : DecMostNegative;
        return;
    }
    // The exponent is now -64..63, so the biased byte is 0x80..0xFF and its top bit marks a
    // positive number until the complement clears it.
    source[0] = static_cast<std::uint8_t>(e + 0xC0);
    for (int k = 0; k < DecLength; ++k) destination[k] = k < length ? source[k] : 0;
    if (s.WorkSign == 0) ComplementInPlace(destination.data(), DecLength);
}

bool Normalise(Work& w, int n) {
    const auto zero = [&] {
        w[0] = 0x80;
        for (int k = 1; k < n; ++k) w[k] = 0;
    };
    if (MantissaIsZero(w.data(), n)) {
        zero();
        return false;
    }
    // Ends because the mantissa is known to be nonzero. Mantissa 00 05 20 with exponent 0 becomes
    // 05 20 00 with -2 here, then 52 00 00 with -3 below. The exponent checks stop byte 0 from
    // wrapping round to a positive value.
    while (w[1] == 0) {
        if (Exponent(w) < -126) {
            zero();
            return true;
        }
        for (int k = 1; k < n - 1; ++k) w[k] = w[k + 1];
        w[n - 1] = 0;
        w[0] = static_cast<std::uint8_t>(w[0] - 2);
    }
    if ((w[1] >> 4) == 0) {
        if (Exponent(w) == -128) {
            zero();
            return true;
        }
        w[0] = static_cast<std::uint8_t>(w[0] - 1);
        int incoming = 0;
        for (int k = n - 1; k >= 1; --k) {
            const int out = w[k] >> 4;
            w[k] = static_cast<std::uint8_t>(((w[k] << 4) | incoming) & 0xFF);
            incoming = out;
        }
    }
    return false;
}

// The last byte is a guard: 50 or more rounds the bytes before it up, and the guard itself is left
// as it was. If all of them are 99 they become 10 00.. and the exponent rises by one.
void RoundWork(State& s, Work& w, int length) {
    if (w[length - 1] <= 0x49) return;
    for (int k = length - 2; k >= 1; --k) {
        const int v = BcdToBinary(w[k]) + 1;
        if (v < 100) {
            w[k] = BinaryToBcd(v);
            return;
        }
        w[k] = 0;
    }
    w[1] = 0x10;
    SetExponent(s, w, Exponent(w) + 1);
}

void MakeDecZero(Dec& d) { d = Dec{0x80, 0, 0, 0, 0, 0, 0, 0}; }

// The exponent byte differs from the 0x80 that Normalise gives a zero; the zero mantissa is what
// Pack goes by.
void MakeWorkZero(const State& s, Work& w) {
    w[0] = 0xC0;
    for (int k = 1; k < s.WorkLength; ++k) w[k] = 0;
}

// Byte 0x80 also belongs to exponent -64, so the mantissa has to be checked too.
bool DecIsZero(const std::uint8_t* p, int n) { return p[0] == 0x80 && MantissaIsZero(p, n); }

std::uint8_t DecSignBit(const Dec& x) { return x[0] & 0x80; }

void SetWorkLength(State& s, int guard) { s.WorkLength = DecLength + guard; }

}  // namespace decreal::reference
