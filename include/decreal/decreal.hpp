#pragma once
// decreal: packed-decimal reals of 14 digits, computed byte for byte as the legacy library does.
//
// A Real is the 8 stored bytes. Every operation returns a Result: the value and, on failure,
// why. No operation throws or allocates, and none shares state with another call except
// through the RandomGenerator a caller owns, so any number of threads may compute at once.
//
//   decreal::Real two = decreal::Real::FromInt(2);
//   decreal::Result<decreal::Real> root = decreal::Sqrt(two);   // 1.4142135623731
//   if (root) std::puts(root.value().ToText().c_str());
//
// The host link for emulators and host programs, LibraryProgram over a platform::Machine, is
// in <decreal/host_link.hpp>, included at the end.

#if __cplusplus < 202002L
#error "<decreal/decreal.hpp> needs C++20: compile with -std=c++20 (the CMake targets ask for it themselves)"
#endif

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace decreal {

// Why an operation failed. Every failure is the library's status 1.
enum class Error : std::uint8_t {
    None = 0,
    // The operation refused its operands and produced no value: a zero divisor, the square root
    // of a negative number, the logarithm of a number <= 0, the arcsine outside [-1, 1], an
    // integer conversion out of range, a text field too small, a text that is not a number.
    Refused = 1,
    // A step left the range of the stored real: the value holds the largest magnitude with the
    // sign of the result (FF 99 99 99 99 99 99 99 or 00 00 00 00 00 00 00 01).
    Overflow = 2,
};

// The outcome of an operation: a value, an Error, or both (Overflow keeps the value stored).
// Reading value() without one gives T{}: never undefined. The value and the error byte are the
// whole object, so a Result<Real> comes back from a call in two registers.
template <class T>
class Result {
public:
    // Implicit, so that a Real is accepted wherever a Result<Real> is.
    constexpr Result(const T& value) noexcept : value_(value) {}
    static constexpr Result Refused() noexcept { return Result(T{}, Error::Refused); }
    static constexpr Result Overflow(const T& stored) noexcept { return Result(stored, Error::Overflow); }

    constexpr bool ok() const noexcept { return error_ == Error::None; }
    constexpr explicit operator bool() const noexcept { return ok(); }
    constexpr Error error() const noexcept { return error_; }
    // The library's status: 0 success, 1 failure.
    constexpr int status() const noexcept { return ok() ? 0 : 1; }
    // True when a value was stored: always on success, and on Overflow.
    constexpr bool has_value() const noexcept { return error_ != Error::Refused; }
    constexpr const T& value() const noexcept { return value_; }
    constexpr T value_or(const T& fallback) const noexcept { return has_value() ? value_ : fallback; }

private:
    // Real fills a Result<FixedText> where it lies, without a copy of the text.
    friend class Real;
    explicit constexpr Result(Error error) noexcept : error_(error) {}
    constexpr Result(const T& value, Error error) noexcept : value_(value), error_(error) {}
    T value_{};
    Error error_ = Error::None;
};

// What makes stored bytes other than canonical, in the order they are checked.
enum class FormProblem : std::uint8_t {
    None = 0,
    BadDigit,          // a nibble of bytes 1..7 is above 9
    Unnormalised,      // a nonzero mantissa whose first digit (of the magnitude) is 0
    NonCanonicalZero,  // a zero mantissa with a byte 0 other than 0x80 (a negative zero included)
};

struct FormCheck {
    FormProblem Problem = FormProblem::None;
    int Digit = 0;  // for BadDigit, the first offending digit, 1..14; else 0
    constexpr bool ok() const noexcept { return Problem == FormProblem::None; }
};

// A plain English sentence for a FormProblem, e.g. for a command that decodes bytes.
std::string_view Describe(FormProblem problem) noexcept;

// A text held without allocation, zero-terminated: Chars[Size] is the zero byte; the characters
// after it are unspecified (a text is made without clearing the rest of its room).
template <std::size_t Capacity>
struct BoundedText {
    constexpr BoundedText() noexcept { Chars[0] = '\0'; }
    std::array<char, Capacity> Chars;
    std::size_t Size = 0;
    constexpr std::string_view view() const noexcept { return {Chars.data(), Size}; }
    constexpr const char* c_str() const noexcept { return Chars.data(); }
};

// Room for every exact text (see Real::ToText), its terminator included.
inline constexpr std::size_t ExactTextCapacity = 24;
using ExactText = BoundedText<ExactTextCapacity>;

// The two forms of fixed-point text (TOSTR and its sibling).
enum class FixedTextStyle : std::uint8_t {
    NoLeadingZero = 0,  // 0.5 with 2 decimals in 6 digits: "     .50"
    LeadingZero = 1,    // the same: "    0.50" (TOSTR)
};

// Room for the widest fixed-point text, its terminator included: the host link's text buffer.
inline constexpr std::size_t FixedTextCapacity = 256;
using FixedText = BoundedText<FixedTextCapacity>;

// Length of a stored real in bytes.
inline constexpr std::size_t RealSize = 8;

// A stored real: 8 bytes, byte 0 the sign (bit 7 set for non-negative) and the exponent + 64,
// bytes 1..7 fourteen BCD digits, 0.d1d2...d14 x 10^e; a negative number is its magnitude with
// byte 0 inverted and the digits ten's-complemented. Any 8 bytes are accepted and no operation
// misbehaves on them, but only canonical ones (see CheckForm) have a defined meaning.
class Real {
public:
    using Bytes = std::array<std::uint8_t, RealSize>;

    // The canonical zero, 80 00 00 00 00 00 00 00.
    constexpr Real() noexcept = default;
    static constexpr Real FromBytes(std::span<const std::uint8_t, RealSize> bytes) noexcept {
        Real r;
        for (std::size_t k = 0; k < RealSize; ++k) r.bytes_[k] = bytes[k];
        return r;
    }
    // Exact for every value.
    static Real FromInt(std::int16_t value) noexcept;
    static Real FromWord(std::uint16_t value) noexcept;
    // The code of a character as a real (0..255).
    static Real FromCharacter(char c) noexcept;
    // Reads text as TONUM does: optional blanks, tabs, line ends and form feeds, an optional
    // sign, digits with at most one point; no exponent. The text ends at its first zero byte or
    // at its end; what follows the number is ignored, a text without a digit gives 0, digits
    // after the 14th are cut. A value below the smallest magnitude gives 0; one above the
    // largest gives Overflow.
    static Result<Real> FromText(std::string_view text) noexcept;
    // A strict reading for data and user input: the text must be one complete number, an
    // optional sign and digits with at most one point (at least one digit), with nothing but
    // blanks, tabs and line ends around it. Refused (no value) for any other text: "abc", "",
    // "1e5", "1.2.3", "12 34", "0x10", a zero byte. The digits are then read as FromText reads
    // them: those after the 14th are cut, a value below the smallest magnitude gives 0, one
    // above the largest gives Overflow.
    static Result<Real> Parse(std::string_view text) noexcept;

    constexpr const Bytes& ToBytes() const noexcept { return bytes_; }

    // The exact text: every significant digit and none invented, as C's "%.14G" writes it.
    // With the value d1.d2d3... x 10^X: plain notation for -4 <= X <= 13 ("1.4142135623731",
    // "0.00012", "12345678901234"), otherwise E notation with a signed exponent of at least two
    // digits ("9.9999999999998E+27", "1E-64", "1.5E-05"). Trailing zeros of the mantissa and a
    // point with no digit after it are dropped; negative numbers start with "-"; zero is "0".
    // Non-canonical bytes are written as their digits read (an unnormalised mantissa is
    // normalised, a zero mantissa gives "0"); a nibble above 9 gives "?" in its place.
    ExactText ToText() const noexcept;
    // Writes ToText() and a zero byte into out; returns the length, or 0 (out untouched) when
    // out holds fewer than the length + 1 bytes.
    std::size_t ToText(std::span<char> out) const noexcept;

    // TOSTR: `decimals` digits after the point, rounded half away from zero, right-aligned in
    // `width` digit positions; the text has width + 1 characters when decimals is 0, else
    // width + 2 (one for the sign, one for the point). Refused when the number needs more
    // integer positions than width - decimals, when the text would not fit FixedTextCapacity
    // (a width above 253, or 254 without decimals) and for a negative decimals count.
    Result<FixedText> ToFixedText(int decimals, int width, FixedTextStyle style = FixedTextStyle::LeadingZero) const noexcept;

    // Toward zero. Refused outside -32767..32767 (any |x| < 1 gives 0).
    Result<std::int16_t> ToInt() const noexcept;
    // Toward zero. Refused outside 0..65535 (-1 < x < 1 gives 0).
    Result<std::uint16_t> ToWord() const noexcept;
    // The low 8 bits of ToWord() as a character, a blank in place of code 0.
    Result<char> ToCharacter() const noexcept;

    FormCheck CheckForm() const noexcept;

    // Byte order, byte 0 first: the numeric order of canonical reals.
    friend constexpr bool operator==(const Real&, const Real&) noexcept = default;
    friend std::strong_ordering operator<=>(const Real& a, const Real& b) noexcept;

private:
    Bytes bytes_{0x80, 0, 0, 0, 0, 0, 0, 0};
};

// The library's side of the calls below: the operands' values and the errors they bring, ORed
// into one byte (Refused and Overflow are bits), all in registers. The calls are inline, so that
// a caller's Real goes to the library as it lies in a register, never through a Result in memory.
namespace detail {
constexpr Error Brought(const Result<Real>& a, const Result<Real>& b) noexcept {
    return static_cast<Error>(static_cast<std::uint8_t>(a.error()) | static_cast<std::uint8_t>(b.error()));
}
Result<Real> Add(Real a, Real b, Error brought) noexcept;
Result<Real> Subtract(Real a, Real b, Error brought) noexcept;
Result<Real> Multiply(Real a, Real b, Error brought) noexcept;
Result<Real> Divide(Real a, Real b, Error brought) noexcept;
Result<Real> Remainder(Real a, Real b, Error brought) noexcept;
Result<Real> Power(Real x, std::int16_t n, Error brought) noexcept;
Result<Real> Negate(Real x, Error brought) noexcept;
Result<Real> Abs(Real x, Error brought) noexcept;
Result<Real> Max(Real a, Real b, Error brought) noexcept;
Result<Real> Min(Real a, Real b, Error brought) noexcept;
Result<Real> Trunc(Real x, Error brought) noexcept;
Result<Real> Round(Real x, Error brought) noexcept;
Result<Real> Sqrt(Real x, Error brought) noexcept;
Result<Real> Exp(Real x, Error brought) noexcept;
Result<Real> Ln(Real x, Error brought) noexcept;
Result<Real> Log(Real x, Error brought) noexcept;
Result<Real> Sin(Real x, Error brought) noexcept;
Result<Real> Arcsin(Real x, Error brought) noexcept;
}  // namespace detail

// The arithmetic. Each takes Results so that expressions chain: an operand without a value
// makes the result Refused; an Overflow operand is used with its stored value and the result
// keeps Overflow. Sums are cut to 14 digits; products are formed to 16 digits and rounded once;
// quotients are rounded half up on the 15th digit.
inline Result<Real> Add(const Result<Real>& a, const Result<Real>& b) noexcept {
    return detail::Add(a.value(), b.value(), detail::Brought(a, b));
}
inline Result<Real> Subtract(const Result<Real>& a, const Result<Real>& b) noexcept {
    return detail::Subtract(a.value(), b.value(), detail::Brought(a, b));
}
inline Result<Real> Multiply(const Result<Real>& a, const Result<Real>& b) noexcept {
    return detail::Multiply(a.value(), b.value(), detail::Brought(a, b));
}
// Refused for a zero divisor.
inline Result<Real> Divide(const Result<Real>& a, const Result<Real>& b) noexcept {
    return detail::Divide(a.value(), b.value(), detail::Brought(a, b));
}
// a' - trunc(a' / b') * b' for a', b' the operands rounded half away from zero to integers;
// Refused when b' is 0.
inline Result<Real> Remainder(const Result<Real>& a, const Result<Real>& b) noexcept {
    return detail::Remainder(a.value(), b.value(), detail::Brought(a, b));
}
// x^n by repeated squaring; 0^n for n < 0 gives 0.
inline Result<Real> Power(const Result<Real>& x, std::int16_t n) noexcept { return detail::Power(x.value(), n, x.error()); }
inline Result<Real> Negate(const Result<Real>& x) noexcept { return detail::Negate(x.value(), x.error()); }
inline Result<Real> Abs(const Result<Real>& x) noexcept { return detail::Abs(x.value(), x.error()); }
inline Result<Real> Max(const Result<Real>& a, const Result<Real>& b) noexcept {
    return detail::Max(a.value(), b.value(), detail::Brought(a, b));
}
inline Result<Real> Min(const Result<Real>& a, const Result<Real>& b) noexcept {
    return detail::Min(a.value(), b.value(), detail::Brought(a, b));
}
// The integer part, toward zero.
inline Result<Real> Trunc(const Result<Real>& x) noexcept { return detail::Trunc(x.value(), x.error()); }
// The nearest integer, halves away from zero.
inline Result<Real> Round(const Result<Real>& x) noexcept { return detail::Round(x.value(), x.error()); }
// -1, 0 or 1 as a is below, equal to or above b (the byte order).
int Compare(const Real& a, const Real& b) noexcept;

// The elementary functions, to the accuracy the library has, not the true values: the square
// root within 3 units of the 14th digit, the exponential and the logarithms to 3 to 8 digits
// (LN of 1 is 3.027772631E-13), the sine and arcsine from 12 digits down to 4 (see the README).
// Refused for x < 0
inline Result<Real> Sqrt(const Result<Real>& x) noexcept { return detail::Sqrt(x.value(), x.error()); }
// Overflow above about 145.06
inline Result<Real> Exp(const Result<Real>& x) noexcept { return detail::Exp(x.value(), x.error()); }
// Refused for x <= 0
inline Result<Real> Ln(const Result<Real>& x) noexcept { return detail::Ln(x.value(), x.error()); }
// Base 10; Refused for x <= 0
inline Result<Real> Log(const Result<Real>& x) noexcept { return detail::Log(x.value(), x.error()); }
// Radians; never fails
inline Result<Real> Sin(const Result<Real>& x) noexcept { return detail::Sin(x.value(), x.error()); }
// Refused outside [-1, 1]
inline Result<Real> Arcsin(const Result<Real>& x) noexcept { return detail::Arcsin(x.value(), x.error()); }

inline Result<Real> operator+(const Result<Real>& a, const Result<Real>& b) noexcept { return Add(a, b); }
inline Result<Real> operator-(const Result<Real>& a, const Result<Real>& b) noexcept { return Subtract(a, b); }
inline Result<Real> operator*(const Result<Real>& a, const Result<Real>& b) noexcept { return Multiply(a, b); }
inline Result<Real> operator/(const Result<Real>& a, const Result<Real>& b) noexcept { return Divide(a, b); }
inline Result<Real> operator%(const Result<Real>& a, const Result<Real>& b) noexcept { return Remainder(a, b); }
inline Result<Real> operator-(const Result<Real>& x) noexcept { return Negate(x); }

// RAND: numbers from 0 up to 1 with 14 random digits. The state starts at 0 and belongs to
// the generator alone, so two generators never disturb each other.
class RandomGenerator {
public:
    constexpr RandomGenerator() noexcept = default;
    constexpr explicit RandomGenerator(std::uint32_t state) noexcept : state_(state) {}
    // A nonzero seed first resets the state from the seed's first two bytes; 0 keeps it.
    Real Next(const Real& seed = Real{}) noexcept;
    constexpr std::uint32_t State() const noexcept { return state_; }

private:
    std::uint32_t state_ = 0;
};

// The library's version, "MAJOR.MINOR.PATCH".
std::string_view Version() noexcept;

}  // namespace decreal

#include <decreal/host_link.hpp>
