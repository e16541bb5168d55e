#include "decimal/stored_multiply.hpp"

namespace decreal {

StoredResult MultiplyStoredWords(std::uint64_t a, std::uint64_t b) {
    const bool negative = IsNegativeWord(a) != IsNegativeWord(b);
    const std::uint64_t ma = MagnitudeWord(a);
    const std::uint64_t mb = MagnitudeWord(b);
    if (ma == StoredZero || mb == StoredZero) return {};
    int exponent = WordExponent(ma) + WordExponent(mb);
    // Both first digits are nonzero: the 16 rounded digits lie in 10^14 .. 10^16 - 1.
    std::uint64_t v = RoundedProduct<8>(SixteenDigitsToBinary(ma << 8), SixteenDigitsToBinary(mb << 8));
    if (v < PowerOfTen(15)) {
        // One zero digit, normalised away unless the exponent is at its floor.
        if (exponent == -128) return {StoredZero, false, true};
        v *= 10;
        exponent -= 1;
    }
    StoredResult r = ComposeWord(negative, exponent, SixteenDigitsToBcd(v / 100));
    r.Underflow = exponent < -64;
    return r;
}

}  // namespace decreal
