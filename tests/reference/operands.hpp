#pragma once
// Seeded operand generators for the reference comparisons: every exponent and sign, random and
// patterned digits, boundary values, unnormalised mantissas and non-canonical zeros, and the
// operand pairs that reach the rare paths (carries through nines, exact halves, short divisors).

#include <cstdint>
#include <random>
#include <span>
#include <string>

#include "tests/reference/reference.hpp"

namespace decreal::reference {

class Operands {
public:
    explicit Operands(std::uint64_t seed) : engine_(seed) {}

    std::uint64_t Next() { return engine_(); }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }  // 0..n-1
    int Between(int low, int high) { return low + Below(high - low + 1); }                 // inclusive
    bool Chance(int percent) { return Below(100) < percent; }

    Dec Real();                    // the general mixture of every shape below
    Dec Normalised(int exponent);  // random sign, patterned digits, d1 != 0
    Dec Unnormalised();            // leading zero digits (sometimes all zero)
    Dec NonCanonicalZero();        // zero digits under any byte 0
    Dec Boundary();                // one of the listed edge values
    Dec WithExponent(const Dec& shape, int exponent, bool negative);
    int Exponent();  // -64..63, weighted toward the edges and toward 0

    // Integer magnitude (< 10^14, > 0) as a real value * 10^shift.
    static Dec FromInteger(std::uint64_t value, int shift, bool negative);
    // A real whose value lies near one of the given integers, with a random fraction.
    Dec NearInteger(std::span<const std::uint32_t> integers);

    // Pairs: the second operand of a sum close in exponent to the first; a product pair whose
    // 16-digit column rounding carries through nines; a quotient pair whose 16-digit quotient
    // ends exactly in a half.
    Dec CloseExponent(const Dec& a, int maxDistance);
    void RoundingProduct(Dec& a, Dec& b);
    void HalfQuotient(Dec& a, Dec& b);
    Dec ShortDivisor();  // one or two significant digits

private:
    void Digits(std::uint8_t* digits);  // 14 digits in one of several patterns
    std::mt19937_64 engine_;
};

std::string HexOf(const Dec& x);
Dec Encode(int exponent, const std::uint8_t* digits, bool negative);

}  // namespace decreal::reference
