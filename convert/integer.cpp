/*
 * Converts between 16-bit integers and stored reals. Going in, the sign and magnitude are packed
 * directly into a stored word. Going out, a word that passes the fast-path test is converted as it
 * stands, and any other is unpacked and cut digit by digit; both routes report failure as false,
 * which the public functions turn into Refused.
 */
#include "convert/integer.hpp"

#include "convert/stored_integer.hpp"
#include "decimal/bcd_bytes.hpp"
#include "decimal/bcd_words.hpp"
#include "decimal/fast_paths.hpp"
#include "decimal/work_form.hpp"

namespace decreal {

namespace {

void FromMagnitude(std::uint8_t sign, std::uint16_t magnitude, DecReal& r) {
    const bool negative = sign == SignNegative;
    StoreWord(r.Bytes.data(), IntegerWord(negative, magnitude));
}

// The 16 bits of x truncated toward zero through the working form, or false when they do not
// hold it.
bool IntegerLiteral(const DecReal& x, bool isSigned, std::uint16_t& value) {
    WorkReal w;
    Unpack(DecLength, x, w);
    const int e = w.Exponent;
    // Tested before the sign, so -0.5 gives 0 even for an unsigned result.
    if (e <= 0) {
        value = 0;
        return true;
    }
    const bool negative = w.Sign == SignNegative;
    if (!isSigned && negative) return false;
    if (e > 5) return false;
    auto v = static_cast<std::uint16_t>(BcdPairToBinary(w.Mantissa[1], w.Mantissa[2]));
    if (e == 5) {
        // 6553 is the largest four-digit lead that can still fit: 65530 plus a fifth digit.
        if (v > 6553) return false;
        v = static_cast<std::uint16_t>(v * 10 + (w.Mantissa[3] >> 4));
        // A fifth digit above 5 after 6553 wraps past 65535: 65537 becomes 1. Five digits with a
        // nonzero lead are otherwise at least 10000.
        if (v < 10000) return false;
        // The magnitude is tested before negation, so -32768 is refused too.
        if (isSigned && v > 32767) return false;
    } else {
        // Drops the fraction digits among the first four: 12.34 has e = 2, so 1234 becomes 12.
        for (int k = 0; k < 4 - e; ++k) v = static_cast<std::uint16_t>(v / 10);
    }
    if (negative) v = static_cast<std::uint16_t>(0u - v);
    value = v;
    return true;
}

// The same on the stored word where it is canonical.
bool ToInteger(const DecReal& x, bool isSigned, std::uint16_t& value) {
    const std::uint64_t w = LoadWord(x.Bytes.data());
    if (!TakeFastPath(w)) return IntegerLiteral(x, isSigned, value);
    const WordInteger v = IntegerOfWord(w, isSigned);
    if (!v.Ok) return false;
    value = v.Value;
    return true;
}

}  // namespace

void DecToIntegerLiteral(const DecReal& x, bool isSigned, std::uint16_t& value, Status& status) {
    if (!IntegerLiteral(x, isSigned, value)) status.Raise(Condition::Refused);
}

void DecFromInt(std::int16_t value, DecReal& r) { StoreWord(r.Bytes.data(), Int16Word(value)); }

void DecFromWord(std::uint16_t value, DecReal& r) { FromMagnitude(SignNonNegative, value, r); }

void DecToInt(const DecReal& x, std::int16_t& value, Status& status) {
    // A local receives the bits, so a refusal leaves value untouched.
    std::uint16_t bits = 0;
    if (ToInteger(x, true, bits)) {
        value = static_cast<std::int16_t>(bits);
    } else {
        status.Raise(Condition::Refused);
    }
}

void DecToWord(const DecReal& x, std::uint16_t& value, Status& status) {
    if (!ToInteger(x, false, value)) status.Raise(Condition::Refused);
}

}  // namespace decreal
