#include "functions/binary_square_root.hpp"

#include "decimal/binary_divide.hpp"
#include "functions/square_root.hpp"

namespace decreal {

namespace {

// SquareRootStep at length L: z = (y / z + z) / 2, the halving truncated. Each step leaves no
// digits beyond its length for PrecisionLoop to clear.
template <int L>
bool Step(const BinaryWork& y, BinaryWork& z) {
    BinaryWork quotient;
    if (!BinaryDivide<L>(y, z, quotient)) return false;
    z = BinaryDivideBySmallInt<L>(BinaryAddMagnitudes<L>(quotient, z), 2);
    return true;
}

}  // namespace

bool SquareRootStoredWord(std::uint64_t x, std::uint64_t& r) {
    const BinaryWork y = BinaryOfMagnitude(x);
    const int e = y.Exponent;
    auto v = static_cast<std::uint16_t>(y.Digits / PowerOfTen(12));
    BinaryWork z{0, e / 2};
    // An odd exponent reads the operand as 0.0d1d2d3... x 10^(e+1): three digits.
    if (e % 2 != 0) {
        v = static_cast<std::uint16_t>(v / 10);
        if (e >= 0) z.Exponent += 1;
    }
    z.Digits = (IntSquareRoot(v) * std::uint64_t{100} + 50) * PowerOfTen(12);
    if (!Step<4>(y, z) || !Step<6>(y, z) || !Step<9>(y, z)) return false;
    r = BinaryPack<9>(false, BinaryRound<9>(z)).Word;
    return true;
}

}  // namespace decreal
