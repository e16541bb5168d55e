#include "functions/binary_square_root.hpp"

#include <array>

#include "decimal/binary_divide.hpp"
#include "decimal/length_steps.hpp"
#include "functions/square_root.hpp"

namespace decreal {

namespace {

// IntSquareRoot of every estimate's leading digits, 0 to 9999.
constexpr auto EstimateRoots = [] {
    std::array<std::uint8_t, 10'000> table{};
    for (std::uint16_t v = 0; v < 10'000; ++v) table[v] = static_cast<std::uint8_t>(IntSquareRoot(v));
    return table;
}();

// SquareRootStep at length L: z = (y / z + z) / 2, the halving truncated, for a divisor z of
// more than two digits (fewer take the division's short path). Each step leaves no digits beyond
// its length for PrecisionLoop to clear.
template <int L>
bool Step(const BinaryWork& y, LengthWork& z) {
    constexpr int D = DigitsAtLength<L>;
    if (z.Digits % PowerOfTen(D - 2) == 0) return false;
    LengthWork quotient;
    return LengthDivide<L>(y.Digits, y.Exponent, z.Digits * PowerOfTen(16 - D), z.Exponent, quotient) &&
           LengthSum<L>(quotient, z, z) && LengthHalve<L>(z);
}

}  // namespace

bool BinarySquareRoot(const BinaryWork& y, BinaryWork& root) {
    const int e = y.Exponent;
    auto v = static_cast<std::uint16_t>(y.Digits / PowerOfTen(12));
    LengthWork z{0, e / 2};
    // An odd exponent reads the operand as 0.0d1d2d3... x 10^(e+1): three digits.
    if (e % 2 != 0) {
        v = static_cast<std::uint16_t>(v / 10);
        if (e >= 0) z.Exponent += 1;
    }
    // Two digits and 50, bytes 1 and 2 at length 4; normalised for every operand's digits.
    z.Digits = (EstimateRoots[v] * std::uint64_t{100} + 50) * 100;
    if (z.Digits < PowerOfTen(5)) return false;
    if (!Step<4>(y, z)) return false;
    z = Lengthen<4, 6>(z);
    if (!Step<6>(y, z)) return false;
    z = Lengthen<6, 9>(z);
    if (!Step<9>(y, z)) return false;
    root = BinaryRound<9>({z.Digits, z.Exponent});
    return true;
}

bool SquareRootStoredWord(std::uint64_t x, std::uint64_t& r) {
    BinaryWork root;
    if (!BinarySquareRoot(BinaryUnpack<9>(x), root)) return false;
    r = BinaryPack<9>(false, root).Word;
    return true;
}

}  // namespace decreal
