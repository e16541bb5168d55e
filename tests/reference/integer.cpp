/*
 * Converts between 16-bit integers and decimal reals in both directions. Signed and unsigned entry
 * points share one helper per direction, and a failed conversion to an integer returns 1 without
 * writing the caller's value.
 */
#include "tests/reference/reference.hpp"

namespace decreal::reference {

namespace {

void FromMagnitude(State& s, std::uint8_t sign, unsigned magnitude, Dec& r) {
    s.WorkSign = sign;
    s.WorkLength = DecLength;
    Work w{};
    // Exponent 6 matches the six digits placed below: 32767 becomes bytes 03 27 67, and
    // normalising turns 0.032767 * 10^6 into 0.32767 * 10^5.
    w[0] = 6;
    w[1] = static_cast<std::uint8_t>(magnitude / 10000);
    const unsigned low = magnitude % 10000;
    w[2] = BinaryToBcd(static_cast<int>(low / 100));
    w[3] = BinaryToBcd(static_cast<int>(low % 100));
    Normalise(w, DecLength);
    Pack(s, w, r);
}

// Both directions of the real-to-integer conversion; `value` is the 16-bit pattern.
int ToInteger(State& s, const Dec& x, bool isSigned, std::uint16_t& value) {
    s.WorkLength = DecLength;
    Work w{};
    Unpack(s, x, w);
    const int e = Exponent(w);
    if (e <= 0) {
        value = 0;
        return 0;
    }
    if (!isSigned && s.WorkSign == 0) return 1;
    if (e > 5) return 1;
    auto v = static_cast<std::uint16_t>(BcdToBinary(w[1]) * 100 + BcdToBinary(w[2]));
    if (e == 5) {
        // Up to 6553 the next digit can wrap the 16 bits only to a tiny number: 65536 becomes 0
        // and 65539 becomes 3, which the test against 10000 catches.
        if (v > 6553) return 1;
        v = static_cast<std::uint16_t>(v * 10 + (w[3] >> 4));
        if (v < 10000) return 1;
        // The bound is on the magnitude, so -32768 is refused as well.
        if (isSigned && v > 32767) return 1;
    } else {
        // Digits after the point are dropped before the sign is applied, which truncates toward
        // zero: 12.9 has e = 2 and v = 1290, giving 12.
        for (int k = 0; k < 4 - e; ++k) v = static_cast<std::uint16_t>(v / 10);
    }
    if (s.WorkSign == 0) v = static_cast<std::uint16_t>(-v);
    value = v;
    return 0;
}

}  // namespace

void DecFromInt(State& s, std::int16_t v, Dec& r) {
    const bool negative = v < 0;
    // Widening to int before negating lets -32768 become 32768.
    const unsigned magnitude = negative ? static_cast<unsigned>(-static_cast<int>(v)) : static_cast<unsigned>(v);
    FromMagnitude(s, negative ? 0 : 0x80, magnitude, r);
}

void DecFromWord(State& s, std::uint16_t v, Dec& r) { FromMagnitude(s, 0x80, v, r); }

int DecToInt(State& s, const Dec& x, std::int16_t& v) {
    std::uint16_t pattern = 0;
    const int status = ToInteger(s, x, true, pattern);
    if (status == 0) v = static_cast<std::int16_t>(pattern);
    return status;
}

int DecToWord(State& s, const Dec& x, std::uint16_t& v) {
    std::uint16_t pattern = 0;
    const int status = ToInteger(s, x, false, pattern);
    if (status == 0) v = pattern;
    return status;
}

}  // namespace decreal::reference
