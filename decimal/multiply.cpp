#include "decimal/multiply.hpp"

#include "decimal/bcd_bytes.hpp"
#include "decimal/bcd_words.hpp"
#include "decimal/binary_lanes.hpp"
#include "decimal/fast_paths.hpp"
#include "decimal/mantissa_words.hpp"
#include "decimal/narrow_registers.hpp"
#include "decimal/short_lengths.hpp"
#include "decimal/stored_multiply.hpp"
#include "decimal/work_form.hpp"

namespace decreal {

namespace {

// Stores the first 2L - 2 of the 2L digits of v as bytes 1..L-1 of r, leaving r's later bytes.
// One body for every length: the small build has room for no more.
void StoreProductDigits(int L, std::uint64_t v, WorkReal& r) {
    const std::uint64_t kept = MantissaMask(L - 1).High;
    std::uint32_t cut = 0;
    const std::uint64_t digits = SixteenDigitsToBcd(QuotientBy32(v, 100, cut)) << (8 * (9 - L));
    StoreWord(r.Mantissa.data() + 1, (digits & kept) | (LoadWord(r.Mantissa.data() + 1) & ~kept));
}

// The product's digits normalised as Normalise does it, in binary; a true return when the
// exponent range lost them.
template <int L>
bool StoreNormalisedProduct(std::uint64_t v, int exponent, WorkReal& r) {
    constexpr std::uint64_t lowest = PowerOfTen(2 * L - 1);
    int zeros = 0;
    while (v < lowest) {
        v *= 10;
        ++zeros;
    }
    const int zeroBytes = zeros / 2;
    exponent -= 2 * zeroBytes;
    const bool lost = (zeroBytes > 0 && exponent + 2 < -126) || (zeros % 2 != 0 && exponent == -128);
    if (lost) {
        r.Exponent = -128;
        StoreProductDigits(L, 0, r);
        return true;
    }
    r.Exponent = exponent - zeros % 2;
    StoreProductDigits(L, v, r);
    return false;
}

template <int L>
bool MultiplyAt(const WorkReal& x, const WorkReal& y, WorkReal& r) {
    const int exponent = x.Exponent + y.Exponent;
    const BinaryHalves a = BcdBytesToBinary(x.Mantissa.data(), L);
    const BinaryHalves b = BcdBytesToBinary(y.Mantissa.data(), L);
    // Both exponents negative and their sum below the working form's range: the zero that the
    // exponent byte's wrap-around test gives.
    if ((a.High | a.Low) == 0 || (b.High | b.Low) == 0 || exponent < -128) {
        MakeWorkZero(L, r);
        return (a.High | a.Low) != 0 && (b.High | b.Low) != 0;
    }
    const std::uint64_t product = RoundedProduct<L>(a, b);
    if (product == 0) {
        r.Exponent = -128;
        StoreProductDigits(L, 0, r);
        return false;
    }
    if (product < PowerOfTen(2 * L)) return StoreNormalisedProduct<L>(product, exponent, r);
    // Operands that are not BCD: the first pair as the byte the column sums would leave.
    constexpr std::uint64_t restScale = PowerOfTen(2 * L - 2);
    WorkReal p;
    p.Exponent = exponent;
    p.Mantissa[1] = BinaryToBcd(static_cast<int>(product / restScale));
    StoreWord(p.Mantissa.data() + 2, SixteenDigitsToBcd(product % restScale) << (8 * (9 - L)));
    Normalise(p, L + 1);
    r.Exponent = p.Exponent;
    for (int k = 1; k < L; ++k) r.Mantissa[k] = p.Mantissa[k];
    return WorkMantissaIsZero(p, L + 1);
}

}  // namespace

bool WorkMultiply(int L, const WorkReal& x, const WorkReal& y, WorkReal& r) {
    switch (L) {
        case 2: return MultiplyAt<2>(x, y, r);
        case 3: return MultiplyAt<3>(x, y, r);
        case 4: return MultiplyAt<4>(x, y, r);
        case 5: return MultiplyAt<5>(x, y, r);
        case 6: return MultiplyAt<6>(x, y, r);
        case 7: return MultiplyAt<7>(x, y, r);
        case 8: return MultiplyAt<8>(x, y, r);
        case 9: return MultiplyAt<9>(x, y, r);
        default: MakeWorkZero(L, r); return false;
    }
}

void DecMultiply(int n, const DecReal& a, const DecReal& b, DecReal& r, Status& status) {
    const std::uint64_t x = LoadWord(a.Bytes.data());
    const std::uint64_t y = LoadWord(b.Bytes.data());
    // Full length, as the function table multiplies, without the dispatch on the length.
    if (n == DecLength && TakeFastWordPath(x, y)) {
        const StoredBinaryResult p = ProductOfWords(x, y);
        StoreWord(r.Bytes.data(), WordOfBinary(p.Value));
        status |= p.Raised;
        return;
    }
    if (TakeFastPath(x, y)) {
        StoredResult product;
        if (MultiplyStoredWordsAtLength(n, x, y, product)) {
            StoreResult(product, r, status);
            return;
        }
    }
    DecMultiplyLiteral(n, a, b, r, status);
}

void DecMultiplyLiteral(int n, const DecReal& a, const DecReal& b, DecReal& r, Status& status) {
    WorkReal wa;
    WorkReal wb;
    Unpack(n, a, wa);
    Unpack(n, b, wb);
    const bool lost = WorkMultiply(n, wa, wb, wa) || (wa.Exponent < -64 && !WorkMantissaIsZero(wa, n));
    if (lost) status.Raise(Condition::Underflow);
    wa.Sign = wa.Sign == wb.Sign ? SignNonNegative : SignNegative;
    Pack(n, wa, r, status);
}

}  // namespace decreal
