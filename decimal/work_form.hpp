#pragma once
// Conversions between the stored real and the working form, normalisation, rounding and zero.

#include <cstdint>

#include "decimal/dec_real.hpp"
#include "decimal/status.hpp"

namespace decreal {

// The working length of the operations that keep a guard byte: 8 + 1.
inline constexpr int GuardedLength = DecLength + 1;

// Unpacks src into dst at working length L; dst.Sign = bit 7 of src's byte 0.
// Below length 8 the stored digits are cut before a negative operand's complement is undone,
// so such an operand comes out one unit of the last kept digit larger when the cut digits
// are not all zero; when the kept digits are all 9 that unit carries out of them and the
// magnitude comes out zero (-9.9999999999999 at length 4). Both are the stored form's own
// behaviour at the short lengths and are kept as they are. The exponent is always -64..63.
void Unpack(int L, const DecReal& src, WorkReal& dst);

// Packs src (L bytes) into dst with src's sign, dropping digits after the 14th. Exponents below
// -64 and zero mantissas give the canonical zero. An exponent above 63 stores the largest
// magnitude with the sign and raises Overflow.
void Pack(int L, const WorkReal& src, DecReal& dst, Status& status);

// Inverts bytes[0] and replaces bytes[1..n-1], read as one BCD number M, by 10^(2(n-1)) - M.
void ComplementInPlace(std::uint8_t* bytes, int n);
inline void ComplementInPlace(DecReal& x) { ComplementInPlace(x.Bytes.data(), DecLength); }

// Shifts w's mantissa bytes 1..n-1 until the first digit is nonzero, lowering the exponent to
// match; an all-zero mantissa, or one that would go below exponent -128, gives exponent -128
// with a zero mantissa.
void Normalise(WorkReal& w, int n);

// Rounds w on its last byte L-1: 0x50 or more adds one to byte L-2, the carry running toward
// byte 1; a carry out of byte 1 gives 10 00 ... and one more in the exponent. Byte L-1 is kept.
void RoundWork(WorkReal& w, int L);

void MakeDecZero(DecReal& dst);
// Exponent -64, the L - 1 mantissa bytes zero.
void MakeWorkZero(int L, WorkReal& dst);

// 1 when bytes[0] is 0x80 and bytes[1..n-1] are zero.
bool DecIsZero(const std::uint8_t* bytes, int n);
inline bool DecIsZero(const DecReal& x) { return DecIsZero(x.Bytes.data(), DecLength); }

// 0x80 for a non-negative, 0 for a negative real.
constexpr std::uint8_t DecSignBit(const DecReal& x) { return x.Bytes[0] & 0x80; }

// True when mantissa bytes 1..n-1 are all zero.
bool WorkMantissaIsZero(const WorkReal& w, int n);

}  // namespace decreal
