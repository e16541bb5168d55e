/*
 * Adds and subtracts reals in an unpacked working form of one exponent byte followed by BCD
 * mantissa bytes. DecAdd unpacks both operands, then adds the magnitudes when the signs agree or
 * subtracts the smaller from the larger when they differ, and packs the result with the sign it
 * chose. Both magnitude routines first align the exponents by shifting digits right, and normalise
 * afterwards. Subtraction is addition of the negated operand.
 */
#include "tests/reference/reference.hpp"

namespace decreal::reference {

namespace {

// Shifts the operand with the smaller exponent right until both carry the larger one.
void Align(Work& a, Work& b, int mantissaBytes) {
    // Both exponents are read before any shift, so at most one operand moves.
    const int ea = Exponent(a);
    const int eb = Exponent(b);
    if (ea < eb) ShiftRightDigits(a, eb - ea, mantissaBytes);
    if (eb < ea) ShiftRightDigits(b, ea - eb, mantissaBytes);
}

}  // namespace

void ShiftRightDigits(Work& w, int n, int mantissaBytes) {
    w[0] = static_cast<std::uint8_t>((w[0] + n) & 0xFF);
    // An odd count moves one digit across the nibbles first; whole bytes follow. For n = 3 that is
    // one nibble step and then one byte.
    if (n % 2 != 0) {
        int incoming = 0;
        for (int k = 1; k <= mantissaBytes; ++k) {
            const int out = w[k] & 0x0F;
            w[k] = static_cast<std::uint8_t>((incoming << 4) | (w[k] >> 4));
            incoming = out;
        }
    }
    const int q = n / 2;
    if (q >= mantissaBytes) {
        for (int k = 1; k <= mantissaBytes; ++k) w[k] = 0;
        return;
    }
    // Runs from the last byte down, so each source byte is read before it is overwritten.
    for (int k = mantissaBytes; k > q; --k) w[k] = w[k - q];
    for (int k = 1; k <= q; ++k) w[k] = 0;
}

void AddMagnitudes(State& s, Work& a, Work& b, Work& r) {
    const int length = s.WorkLength;
    Align(a, b, length);
    Work t = a;
    int carry = 0;
    for (int k = length - 1; k >= 1; --k) {
        // Each pair sum lands one byte further right, which leaves byte 1 free for the final
        // carry. That shift by two digits is why the exponent grows by 2: 99 + 99 gives the bytes
        // 01 98.
        const int v = BcdToBinary(a[k]) + BcdToBinary(b[k]) + carry;
        carry = v / 100;
        t[k + 1] = BinaryToBcd(v % 100);
    }
    t[1] = static_cast<std::uint8_t>(carry);
    SetExponent(s, t, Exponent(t) + 2);
    Normalise(t, length + 1);
    for (int k = 0; k < length; ++k) r[k] = t[k];
}

// The magnitude of a must not be below that of b, since a borrow out of byte 1 is dropped. DecAdd
// orders the operands for this.
void SubtractMagnitudes(State& s, Work& a, Work& b, Work& r) {
    const int length = s.WorkLength;
    // One extra byte, cleared first, catches digits that alignment shifts out, so they still take
    // part in the subtraction.
    a[length] = 0;
    b[length] = 0;
    Align(a, b, length);
    Work t = a;
    int borrow = 0;
    for (int k = length; k >= 1; --k) {
        int v = BcdToBinary(t[k]) - BcdToBinary(b[k]) - borrow;
        borrow = 0;
        if (v < 0) {
            // For example, 12 - 47 = -35 becomes 65 with a borrow of 1.
            v += 100;
            borrow = 1;
        }
        t[k] = BinaryToBcd(v);
    }
    Normalise(t, length + 1);
    for (int k = 0; k < length; ++k) r[k] = t[k];
}

int DecAdd(State& s, const Dec& a, const Dec& b, Dec& r) {
    SetWorkLength(s, 1);
    Work wa{};
    Work wb{};
    Work sum{};
    Unpack(s, a, wa);
    // WorkSign is read after each Unpack, so the first sign must be saved before the second
    // operand is unpacked.
    const std::uint8_t signA = s.WorkSign;
    Unpack(s, b, wb);
    const std::uint8_t signB = s.WorkSign;
    if (signA == signB) {
        AddMagnitudes(s, wa, wb, sum);
        s.WorkSign = signA;
    } else {
        const bool aNegative = signA == 0;
        Dec negated{};
        // The negative operand is made positive, so that the comparison with the other one is
        // between magnitudes.
        DecNegate(aNegative ? a : b, negated);
        const int order = DecCompare(negated, aNegative ? b : a);
        if (order == 0) {
            MakeDecZero(r);
            return s.Overflow ? 1 : 0;
        }
        const bool negativeLarger = order > 0;
        // a is the larger if it is negative and the negative one is larger, or if neither holds.
        const bool aLarger = negativeLarger == aNegative;
        if (aLarger) {
            SubtractMagnitudes(s, wa, wb, sum);
        } else {
            SubtractMagnitudes(s, wb, wa, sum);
        }
        s.WorkSign = negativeLarger ? 0 : 0x80;
    }
    Pack(s, sum, r);
    return s.Overflow ? 1 : 0;
}

int DecSubtract(State& s, const Dec& a, const Dec& b, Dec& r) {
    // Negating into a local leaves b unchanged.
    Dec negated{};
    DecNegate(b, negated);
    return DecAdd(s, a, negated, r);
}

}  // namespace decreal::reference
