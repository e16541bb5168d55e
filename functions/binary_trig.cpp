#include "functions/binary_trig.hpp"

#include <type_traits>
#include <utility>

#include "decimal/binary_divide.hpp"
#include "decimal/dec_real.hpp"
#include "decimal/stored_binary.hpp"
#include "functions/binary_square_root.hpp"
#include "functions/square_root.hpp"

namespace decreal {

namespace {

constexpr std::uint64_t HalfPiWord = 0xC115707963267948;
constexpr std::uint64_t PiWord = 0xC131415926535897;

constexpr StoredBinary One{false, 1, PowerOfTen(13)};
constexpr StoredBinary MinusOne{true, 1, PowerOfTen(13)};
constexpr StoredBinary HalfPi = BinaryOfWord(HalfPiWord);
constexpr StoredBinary Pi = BinaryOfWord(PiWord);

constexpr StoredBinary Magnitude(const StoredBinary& x) { return {false, x.Exponent, x.Digits}; }

// |x| > 1.
constexpr bool AboveOne(const StoredBinary& x) { return x.Exponent > 1 || (x.Exponent == 1 && x.Digits > PowerOfTen(13)); }

// The steps' values; their conditions are not passed on.
constexpr StoredBinary Sum(const StoredBinary& a, const StoredBinary& b) { return AddStoredBinary(a, b).Value; }
constexpr StoredBinary Difference(const StoredBinary& a, const StoredBinary& b) { return SubtractStoredBinary(a, b).Value; }
constexpr StoredBinary Product(const StoredBinary& a, const StoredBinary& b) { return MultiplyStoredBinary(a, b).Value; }
template <int D>
constexpr StoredBinary Quotient(const StoredBinary& x) { return DivideStoredBinaryByConstant<D>(x); }

// The reciprocal of pi/2 that the division's three Newton steps form: the same for every
// dividend, so formed once here.
struct Reciprocal {
    LengthWork Value;
    bool Modelled = false;
};
constexpr Reciprocal ReciprocalOfHalfPi() {
    const BinaryWork y = BinaryOfMagnitude(HalfPiWord);
    LengthWork z;
    const bool modelled = LengthReciprocal<9>(y.Digits, y.Exponent, z);
    return {z, modelled};
}
constexpr Reciprocal HalfPiReciprocal = ReciprocalOfHalfPi();
static_assert(HalfPiReciprocal.Modelled);

// z / (pi/2) for z >= 0 as the division at length 8 gives it: the product with the reciprocal at
// length 9 and its rounding on the 15th and 16th digits, in one quotient. False where the product
// leaves what the binary form models (the division then takes its step-by-step path).
constexpr bool QuarterTurns(const StoredBinary& z, StoredBinary& turns) {
    if (z.Digits == 0) {
        turns = {};
        return true;
    }
    LengthWork q;
    if (!LengthRoundedProduct<9>({z.Digits * 100, z.Exponent}, HalfPiReciprocal.Value, q)) return false;
    turns = ComposeBinary(false, q.Exponent, q.Digits).Value;
    return true;
}

// step(integral_constant<int, I>) for I = 0..N-1 while it returns true: each step's divisor and
// factor known where it is compiled.
template <int... I, typename Step>
constexpr void Steps(std::integer_sequence<int, I...> /*steps*/, Step&& step) {
    (step(std::integral_constant<int, I>{}) && ...);
}

// The series on a quarter of the reduced angle and the quadruple-angle identity.
StoredBinary CosineOfReduced(const StoredBinary& quarter) {
    const StoredBinary square = Product(quarter, quarter);
    // The first term's product is with one, which gives the square itself.
    StoredBinary term = square;
    StoredBinary z = One;
    Steps(std::make_integer_sequence<int, 6>{}, [&](auto i) {
        constexpr int I = decltype(i)::value;
        if constexpr (I > 0) term = Product(square, term);
        term = NegateStoredBinary(Quotient<(2 * I + 1) * (2 * I + 2)>(term));
        // The terms shrink (square below 0.16, each divisor above 1), so once one is zero or
        // lies 18 digits below the sum, the sum's alignment drops it and every later one, of
        // either sign.
        if (term.Digits == 0 || z.Exponent - term.Exponent >= 18) return false;
        z = Sum(term, z);
        return true;
    });
    // cos 4t = 1 - 8c^2(1 - c^2) for c = cos t.
    const StoredBinary c2 = Product(z, z);
    z = Product(c2, Difference(One, c2));
    for (int k = 0; k < 3; ++k) z = DoubleStoredBinary(z).Value;
    return Difference(One, z);
}

// The product of a whole number of quarter turns (1 or more) with pi/2. Below ten turns it is
// that digit k times pi/2's digits d: the 28 digits k d x 10^13, nothing to round on the pair
// after the first 16, and k d (14 digits) or its first 14 (15 digits, one more in the exponent).
StoredBinary TurnsOfHalfPi(const StoredBinary& turns, std::uint64_t whole) {
    if (turns.Exponent != 1) return Product(turns, HalfPi);
    const std::uint64_t p = whole * HalfPi.Digits;
    return p < PowerOfTen(14) ? StoredBinary{false, 1, p} : StoredBinary{false, 2, p / 10};
}

bool CosineOfBinary(const StoredBinary& y, StoredBinary& result) {
    StoredBinary z = Magnitude(y);
    StoredBinary turns;
    // The whole number of quarter turns; its remainder by 4 is the quadrant while it is below
    // 10^14, where the stored steps that form it are exact.
    if (!QuarterTurns(z, turns) || turns.Exponent > 14) return false;
    std::uint64_t whole = 0;
    if (turns.Exponent <= 0) {
        turns = {};
    } else {
        whole = DivideByPowerOfTen(turns.Digits, 14 - turns.Exponent);
        turns.Digits = whole * PowerOfTenTable.Of[14 - turns.Exponent];
    }
    // No whole turn leaves z as it is: the sum with zero is the other operand. One turn is taken
    // apart (its product is pi/2 itself), so that its difference need not wait for the turns.
    if (whole == 1) {
        z = Difference(z, HalfPi);
    } else if (whole != 0) {
        z = Difference(z, TurnsOfHalfPi(turns, whole));
    }
    const auto quadrant = static_cast<int>(whole % 4);
    if (quadrant % 2 != 0) z = Difference(HalfPi, z);
    z = CosineOfReduced(Quotient<4>(z));
    if (AboveOne(z)) z = z.Negative ? MinusOne : One;
    result = quadrant == 1 || quadrant == 2 ? NegateStoredBinary(z) : z;
    return true;
}

// sqrt r for r >= 0 as DecSqrt gives it; the root DecSqrt itself forms where the binary steps
// leave what they model.
StoredBinary Root(const StoredBinary& r) {
    if (r.Digits == 0) return {};
    BinaryWork root;
    if (BinarySquareRoot({r.Digits * 100, r.Exponent}, root)) {
        return root.Digits / 100 == 0 ? StoredBinary{} : ComposeBinary(false, root.Exponent, root.Digits / 100).Value;
    }
    DecReal x;
    StoreWord(x.Bytes.data(), WordOfBinary(r));
    Status steps;
    DecSqrt(x, x, steps);
    return BinaryOfWord(LoadWord(x.Bytes.data()));
}

constexpr StoredBinary Factor(int i) {
    const auto f = static_cast<std::uint64_t>((2 * i + 1) * (2 * i + 1));
    const int digits = f < 10 ? 1 : f < 100 ? 2 : 3;
    return {false, digits, f * PowerOfTen(14 - digits)};
}

// The series x + ... for x^2 = square (|x| <= 1).
StoredBinary ArcsineSeries(const StoredBinary& x, const StoredBinary& square) {
    StoredBinary term = x;
    StoredBinary sum = x;
    Steps(std::make_integer_sequence<int, 6>{}, [&](auto i) {
        constexpr int I = decltype(i)::value;
        constexpr StoredBinary factor = Factor(I);
        term = Quotient<(2 * I + 2) * (2 * I + 3)>(Product(factor, Product(square, term)));
        // Every term has the sign of x and is below the one before (x^2 <= 1 and each factor
        // (2i+1)^2 / ((2i+2)(2i+3)) below 0.8), so the sum only grows: once a term lies 16
        // digits below it, the sum's alignment drops it, and every later one.
        if (term.Digits == 0 || sum.Exponent - term.Exponent >= 16) return false;
        sum = Sum(term, sum);
        return true;
    });
    return sum;
}

}  // namespace

bool CosineOfStoredWord(std::uint64_t y, std::uint64_t& z) {
    StoredBinary c;
    if (!CosineOfBinary(BinaryOfWord(y), c)) return false;
    z = WordOfBinary(c);
    return true;
}

bool SineOfStoredWord(std::uint64_t x, std::uint64_t& r) {
    StoredBinary c;
    if (!CosineOfBinary(Difference(HalfPi, BinaryOfWord(x)), c)) return false;
    r = WordOfBinary(c);
    return true;
}

bool ArcsineOfStoredWord(std::uint64_t x, std::uint64_t& r) {
    const StoredBinary v = BinaryOfWord(x);
    if (AboveOne(v)) return false;
    const StoredBinary square = Product(v, v);
    if (!AboveOne(Sum(square, square))) {
        r = WordOfBinary(ArcsineSeries(v, square));
        return true;
    }
    // pi/2 - arcsin sqrt(1 - x^2), the root's arcsine by the series alone (at most about 0.7071;
    // one above 1 is left as it is).
    StoredBinary a = Root(Difference(One, square));
    if (!AboveOne(a)) a = ArcsineSeries(a, Product(a, a));
    if (v.Negative) a = Difference(Pi, a);
    r = WordOfBinary(Difference(HalfPi, a));
    return true;
}

}  // namespace decreal
