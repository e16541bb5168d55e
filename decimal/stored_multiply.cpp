#include "decimal/stored_multiply.hpp"

namespace decreal {

namespace {

constexpr std::uint64_t E8 = 100'000'000;

// A magnitude's 14 digits as a binary number in halves: High * 10^8 + Low, High below 10^6. A
// negative word's digits are the complement's, so its magnitude is 10^14 less them.
inline BinaryHalves MagnitudeHalves(std::uint64_t w) {
    const BinaryHalves c = SixteenDigitsToBinary(w & StoredDigits);
    const bool negative = IsNegativeWord(w);
    const std::uint64_t borrow = c.Low != 0 ? 1 : 0;
    const std::uint64_t high = 1'000'000 - c.High - borrow;
    const std::uint64_t low = borrow * E8 - c.Low;
    return {negative ? high : c.High, negative ? low : c.Low};
}

// 14 digits of binary value d (10^13 <= d < 10^14) as BCD, its sign's word form.
inline std::uint64_t SignedDigits(bool negative, std::uint64_t d) {
    const std::uint64_t complement = PowerOfTen(14) - d;
    d = negative ? complement : d;
    return EightDigitsToBcd(d / E8) << 32 | EightDigitsToBcd(d % E8);
}

}  // namespace

StoredResult MultiplyStoredWords(std::uint64_t a, std::uint64_t b) {
    const bool negative = IsNegativeWord(a) != IsNegativeWord(b);
    if (a == StoredZero || b == StoredZero) return {};
    const int ea = WordExponent(IsNegativeWord(a) ? ~a : a);
    const int eb = WordExponent(IsNegativeWord(b) ? ~b : b);
    int exponent = ea + eb;
    const BinaryHalves x = MagnitudeHalves(a);
    const BinaryHalves y = MagnitudeHalves(b);
    // The exact product is x.High y.High 10^16 + middle 10^8 + x.Low y.Low (28 digits); its first
    // 16 rounded half up on the next two are (product + 5 x 10^11) / 10^12, taken in two steps so
    // that no partial sum exceeds 64 bits.
    const std::uint64_t middle = x.High * y.Low + x.Low * y.High;
    const std::uint64_t v = x.High * y.High * 10'000 + (middle + x.Low * y.Low / E8 + 5'000) / 10'000;
    // Both first digits are nonzero, so v lies in 10^14 .. 10^16 - 1: at most one zero digit.
    const bool zero = v < PowerOfTen(15);
    // One zero digit, normalised away unless the exponent is at its floor.
    if (zero && exponent == -128) return {StoredZero, false, true};
    exponent -= zero ? 1 : 0;
    const std::uint64_t digits = zero ? v / 10 : v / 100;
    const bool under = exponent < -64;
    const bool over = exponent > 63;
    const auto byte0 = static_cast<std::uint64_t>(exponent + 0xC0) & 0xFF;
    std::uint64_t word = (negative ? ~byte0 & 0xFF : byte0) << 56 | SignedDigits(negative, digits);
    word = over ? (negative ? StoredMostNegative : StoredLargest) : word;
    return {under ? StoredZero : word, over, under};
}

}  // namespace decreal
