#pragma once
// A slow, literal model of the packed-decimal arithmetic, kept apart from the library and used
// only to check it byte for byte. Numbers are plain byte arrays: a stored real is 8 bytes (sign and
// biased exponent, 14 BCD digits, ten's complement when negative); a working form has its signed
// exponent as one byte at byte 0 and the BCD magnitude after it. Every routine follows its
// algorithm step by step, with the working length and sign carried in a State.

#include <array>
#include <cstdint>
#include <string>

namespace decreal::reference {

using Dec = std::array<std::uint8_t, 8>;
using Work = std::array<std::uint8_t, 24>;

inline constexpr int DecLength = 8;
inline constexpr Dec DecOne{0xC1, 0x10, 0, 0, 0, 0, 0, 0};
inline constexpr Dec DecMinusOne{0x3E, 0x90, 0, 0, 0, 0, 0, 0};
inline constexpr Dec DecPi{0xC1, 0x31, 0x41, 0x59, 0x26, 0x53, 0x58, 0x97};
inline constexpr Dec DecHalfPi{0xC1, 0x15, 0x70, 0x79, 0x63, 0x26, 0x79, 0x48};
inline constexpr Dec DecLog10E{0xC0, 0x43, 0x42, 0x94, 0x48, 0x19, 0x03, 0x25};
inline constexpr Dec DecLargest{0xFF, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99};
inline constexpr Dec DecMostNegative{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01};
inline constexpr Work WorkTwo{0x01, 0x20};

// WorkLength and WorkSign as the primitives read them. Overflow is set, and stays set, when a
// value leaves the stored range upward (a working exponent that would pass +127, or a packed one
// above +63); the operations that report overflow return status 1 when it is set. Underflow is
// set when a product's nonzero value becomes zero because its exponent fell below the range.
struct State {
    int WorkLength = 8;
    std::uint8_t WorkSign = 0x80;
    bool Overflow = false;
    bool Underflow = false;
};

// ---- the stored real and its working form ----

int BcdToBinary(std::uint8_t b);  // 0x00..0x99 -> 0..99
std::uint8_t BinaryToBcd(int v);  // 0..99 -> 0x00..0x99
int Exponent(const Work& w);      // byte 0 as a signed byte
// Stores e in byte 0; above +127 it stores +127 and sets Overflow (only exponents that can
// never come back into range reach it).
void SetExponent(State& s, Work& w, int e);
bool MantissaIsZero(const std::uint8_t* p, int n);  // bytes 1..n-1 all zero
void ComplementInPlace(std::uint8_t* p, int n);
void Unpack(State& s, const Dec& source, Work& destination);
// Overwrites the source's exponent byte; above +63 stores the largest magnitude with the sign.
void Pack(State& s, Work& source, Dec& destination);
bool Normalise(Work& w, int n);  // true when a nonzero mantissa became zero at the exponent limit
void RoundWork(State& s, Work& w, int length);
void MakeDecZero(Dec& d);
void MakeWorkZero(const State& s, Work& w);
bool DecIsZero(const std::uint8_t* p, int n);
std::uint8_t DecSignBit(const Dec& x);
void SetWorkLength(State& s, int guard);

// ---- sum and difference ----

void ShiftRightDigits(Work& w, int n, int mantissaBytes);
void AddMagnitudes(State& s, Work& a, Work& b, Work& r);
void SubtractMagnitudes(State& s, Work& a, Work& b, Work& r);  // |a| >= |b|
int DecAdd(State& s, const Dec& a, const Dec& b, Dec& r);
int DecSubtract(State& s, const Dec& a, const Dec& b, Dec& r);

// ---- product, quotient, the iteration driver ----

void WorkMultiply(State& s, const Work& x, const Work& y, Work& r);
int DecMultiply(State& s, int n, const Dec& a, const Dec& b, Dec& r);
void ReciprocalSeed(State& s, const Work& y, Work& z);
void ReciprocalStep(State& s, const Work& y, Work& z);
void WorkDivide(State& s, const Work& x, const Work& y, Work& r);
int DecDivide(State& s, int n, const Dec& a, const Dec& b, Dec& r);  // 1: zero divisor, r untouched
void DivideBySmallInt(State& s, Work& w, int d);                     // 1 <= d <= 655
int DecDivideBySmallInt(State& s, int n, int k, Dec& x);             // 1: k outside 1..655

// Runs step(i) c times at the growing lengths, clearing the value's bytes beyond each length.
template <class Value, class Step>
void PrecisionLoop(State& s, Step&& step, Value& z, int c, int start, int final) {
    if (final < start) final = start;
    for (int i = 0; i < c; ++i) {
        const int length = start + static_cast<std::uint16_t>(i * (final - start)) / (c - 1);
        s.WorkLength = length;
        step(i);
        for (int k = length; k < final; ++k) z[static_cast<std::size_t>(k)] = 0;
    }
}

// ---- comparison, sign, selection ----

int DecCompare(const Dec& a, const Dec& b);
void DecNegate(const Dec& x, Dec& r);
void DecAbs(const Dec& x, Dec& r);
void DecCopy(const Dec& x, Dec& r);
void DecMax(const Dec& a, const Dec& b, Dec& r);
void DecMin(const Dec& a, const Dec& b, Dec& r);

// ---- remainder and powers ----

int DecRemainder(State& s, const Dec& a, const Dec& b, Dec& r);  // 1: b rounds to zero, r untouched
int DecPowerInt(State& s, const Dec& x, std::int16_t n, Dec& r, int length);
std::uint16_t IntSquareRoot(std::uint16_t n);
std::uint16_t IntPower(std::uint16_t b, int n);

// ---- integers ----

void DecFromInt(State& s, std::int16_t v, Dec& r);
void DecFromWord(State& s, std::uint16_t v, Dec& r);
int DecToInt(State& s, const Dec& x, std::int16_t& v);    // 1: out of range, v unchanged
int DecToWord(State& s, const Dec& x, std::uint16_t& v);  // 1: out of range, v unchanged

// ---- truncation, rounding, random numbers ----

int DecTrunc(State& s, const Dec& x, Dec& r);
int DecRoundToInteger(State& s, const Dec& x, Dec& r);
int NextRandom(std::uint32_t& state);
int DecRandom(State& s, std::uint32_t& state, const Dec& x, Dec& r);

// ---- text ----

// Reads a zero-terminated text; a value above the range gives the largest magnitude and 1.
int DecFromText(State& s, const std::uint8_t* text, Dec& r);
// The fixed-point text of x; `written` tells whether the layout was written into `text`.
int DecToText(State& s, const Dec& x, int d, int w, bool leadingZero, std::string& text, bool& written);

// ---- elementary functions ----

int ExpCore(State& s, int n, const Dec& x, Dec& r);
int DecExp(State& s, const Dec& x, Dec& r);
int DecSqrt(State& s, const Dec& x, Dec& r);
int DecLn(State& s, const Dec& x, Dec& r);
int DecLog(State& s, const Dec& x, Dec& r);
int DecSin(State& s, const Dec& x, Dec& r);
int DecArcsin(State& s, const Dec& x, Dec& r);

}  // namespace decreal::reference
