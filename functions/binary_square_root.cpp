#include "functions/binary_square_root.hpp"

#include <array>
#include <cstddef>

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

// The estimate's reciprocal at length 4, as the first step's division forms it: the estimate is
// two digits and 50, so there are only 90, and the reciprocal's digits and its exponent less the
// estimate's depend on those digits alone (the steps' exponents stay far from the range's end
// for an estimate's exponent of at most 33 either way).
struct EstimateReciprocal {
    LengthWork Value;  // for the estimate's exponent 0
    bool Modelled = false;
};
constexpr auto EstimateReciprocals = [] {
    std::array<EstimateReciprocal, 100> table{};
    for (std::size_t root = 10; root < 100; ++root) {
        EstimateReciprocal& r = table[root];
        r.Modelled = LengthReciprocal<4>((std::uint64_t{root} * 100 + 50) * PowerOfTen(12), 0, r.Value);
    }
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
    const std::uint8_t estimate = EstimateRoots[v];
    z.Digits = (estimate * std::uint64_t{100} + 50) * 100;
    if (estimate < 10) return false;
    // The first step: the quotient by the estimate from its reciprocal.
    const EstimateReciprocal& reciprocal = EstimateReciprocals[estimate];
    LengthWork quotient;
    if (!reciprocal.Modelled || z.Exponent > 33 || z.Exponent < -33 ||
        !LengthProduct<4>(AtLength<4>(y.Digits, y.Exponent), {reciprocal.Value.Digits, reciprocal.Value.Exponent - z.Exponent},
                          quotient) ||
        !LengthSum<4>(quotient, z, z) || !LengthHalve<4>(z)) {
        return false;
    }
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
