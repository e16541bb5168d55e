#pragma once
// The true value of an operation beside the library's result.
//
// decreal gives the legacy library's digits, errors included. TrueValue computes, on the same
// operands as they are stored, the mathematically exact value (sums, products, quotients,
// conversions, integer powers) or the correctly rounded one (square root, exponential,
// logarithms, sine, arcsine) to TrueDigits significant digits, with GNU MPFR and GMP, and says how
// far the library's result is from it.
//
//   const decreal::TrueReport r = decreal::TrueValue(decreal::Operation::Ln, decreal::Real::FromInt(10));
//   r.Legacy   "2.3025862457124"
//   r.True     "2.30258509299404568401799145468"
//   r.Units    about 1.15E+07: the error in units of the 14th significant digit of the true value
//
// Unlike the operations, this part allocates (the reports hold strings) and may throw
// std::bad_alloc. It is built where MPFR is found (Debian: libmpfr-dev); without it
// TrueValuesAvailable() is false and every report says so in Why.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <decreal/decreal.hpp>

namespace decreal {

// The operations whose true value can be asked for: every row of the library's function table
// and the arithmetic. Name() gives the names `decreal batch` uses ("add", "ln", "totext").
enum class Operation : std::uint8_t {
    Add,
    Subtract,
    Multiply,
    Divide,
    Remainder,
    Max,
    Min,
    Compare,  // two reals
    Negate,
    Abs,
    Copy,
    Trunc,
    Round,
    ToInt,
    ToWord,
    ToCharacter,  // one real
    Random,
    Sqrt,
    Exp,
    Ln,
    Log,
    Sin,
    Arcsin,  // one real
    Power,   // a real and Integer
    FromInt,
    FromWord,  // Integer
    FromText,
    FromCharacter,  // Text (TONUM, ASC)
    ToFixedText,    // a real, Decimals, Width, Style
};

// What an operation takes.
enum class OperandKinds : std::uint8_t { OneReal, TwoReals, RealAndInteger, Integer, Text, RealAndCounts };

OperandKinds KindsOf(Operation op) noexcept;
std::string_view Name(Operation op) noexcept;
// The operation of a name, as Name() writes it; none for any other text.
std::optional<Operation> OperationNamed(std::string_view name) noexcept;

// The operands; those the operation does not take are ignored.
struct TrueOperands {
    Real A{};
    Real B{};
    std::int32_t Integer = 0;  // Power's exponent (16-bit); FromInt's -32768..32767, FromWord's low 16 bits
    std::string_view Text{};   // FromText reads it as TONUM does; FromCharacter takes its first byte
    int Decimals = 0;          // ToFixedText
    int Width = 0;
    FixedTextStyle Style = FixedTextStyle::LeadingZero;
};

// Significant digits of a true value that is not exact.
inline constexpr int TrueDigits = 30;

struct TrueReport {
    Operation Op = Operation::Add;

    // The library's result: a real's exact text ("2.3025862457124"), an integer in decimal, or
    // the text it wrote; empty when it gave none (LegacyError Refused).
    std::string Legacy;
    Error LegacyError = Error::None;

    // False when there is no true value: the operation is not defined there (a zero divisor,
    // LN of 0, the square root of -1), the operands are not canonical, a random number has none,
    // or this build has no MPFR. Why says which. Nothing below is set then.
    bool Defined = false;
    std::string Why;

    // The true value: exact ("3", "0.125"), or correctly rounded to TrueDigits significant digits
    // ("0.666666666666666666666666666667"); plain from 1E-5 up to below 1E21, else in E notation.
    std::string True;
    bool TrueIsExact = false;
    // The true value correctly rounded (halves away from zero) and truncated to the result's
    // form: 14 significant digits for a real result, Decimals places for ToFixedText, the value
    // itself for an integer result.
    std::string Nearest;
    std::string Truncated;

    // Legacy minus true: absolutely, in units of the 14th significant digit of the true value
    // (NaN when the true value is 0) and relative to the true value (NaN likewise). NaN when the
    // library gave no value.
    double Absolute = std::numeric_limits<double>::quiet_NaN();
    double Units = std::numeric_limits<double>::quiet_NaN();
    double Relative = std::numeric_limits<double>::quiet_NaN();
    // Whether the library's result is the true value, its correctly rounded or its truncated
    // form (the last two can both hold).
    bool IsExact = false;
    bool IsCorrectlyRounded = false;
    bool IsTruncated = false;
};

// True when this build computes true values (it was built with MPFR).
bool TrueValuesAvailable() noexcept;

// The library's result of `op` on the operands and its true value.
TrueReport TrueValue(Operation op, const TrueOperands& operands);
// The same for one real or two.
TrueReport TrueValue(Operation op, const Real& a);
TrueReport TrueValue(Operation op, const Real& a, const Real& b);

// "correctly rounded", "truncated", "correctly rounded and truncated", "exact", "neither", or
// "" when there is nothing to compare (no true value, or the library gave none).
std::string_view DescribeRounding(const TrueReport& report) noexcept;

}  // namespace decreal
