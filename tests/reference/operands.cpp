/*
 * Builds stored reals and operand pairs from a seeded engine, steering them toward digit patterns
 * and exponents that uniform draws would seldom hit. Generators that choose digits hand them to
 * Encode with an exponent and a sign, and Encode forms the byte layout; Real mixes the
 * single-value shapes by percentage. Each draw advances the object's one engine, so adding or
 * removing a draw changes what later calls yield.
 */
#include "tests/reference/operands.hpp"

#include <array>

namespace decreal::reference {

namespace {

constexpr std::uint64_t kTen14 = 100000000000000ULL;
constexpr std::uint64_t kTen7 = 10000000ULL;

constexpr std::array<Dec, 20> kBoundaries{{
    {0x80, 0, 0, 0, 0, 0, 0, 0},                       // zero
    {0x80, 0x10, 0, 0, 0, 0, 0, 0},                    // smallest positive
    {0x7F, 0x90, 0, 0, 0, 0, 0, 0},                    // negative closest to zero
    {0xFF, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99},  // largest
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01},  // most negative
    {0xFF, 0x10, 0, 0, 0, 0, 0, 0},
    {0x00, 0x90, 0, 0, 0, 0, 0, 0},
    {0xC1, 0x10, 0, 0, 0, 0, 0, 0},                    // 1
    {0x3E, 0x90, 0, 0, 0, 0, 0, 0},                    // -1
    {0xC0, 0x50, 0, 0, 0, 0, 0, 0},                    // 0.5
    {0x3F, 0x50, 0, 0, 0, 0, 0, 0},                    // -0.5
    {0xC0, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99},  // just below 1
    {0xC1, 0x10, 0, 0, 0, 0, 0, 0x01},                 // just above 1
    {0xC1, 0x15, 0x70, 0x79, 0x63, 0x26, 0x79, 0x48},  // pi/2 as stored
    {0xC1, 0x31, 0x41, 0x59, 0x26, 0x53, 0x58, 0x97},  // pi as stored
    {0xC0, 0x49, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99},  // just below a half
    {0xC5, 0x32, 0x76, 0x70, 0, 0, 0, 0},              // 32767
    {0xC5, 0x65, 0x53, 0x50, 0, 0, 0, 0},              // 65535
    {0xCE, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99},  // 14 nines
    {0x81, 0x10, 0, 0, 0, 0, 0, 0x01},
}};

int DecimalDigits(std::uint64_t v) {
    int n = 0;
    while (v > 0) {
        v /= 10;
        ++n;
    }
    return n;
}

}  // namespace

std::string HexOf(const Dec& x) {
    constexpr char digits[] = "0123456789ABCDEF";
    std::string s;
    for (const std::uint8_t b : x) {
        s += digits[b >> 4];
        s += digits[b & 0x0F];
    }
    return s;
}

Dec Encode(int exponent, const std::uint8_t* digits, bool negative) {
    Dec x{};
    x[0] = static_cast<std::uint8_t>((0xC0 + exponent) & 0xFF);
    for (int k = 0; k < 7; ++k) x[k + 1] = static_cast<std::uint8_t>((digits[2 * k] << 4) | digits[2 * k + 1]);
    if (negative) ComplementInPlace(x.data(), DecLength);
    return x;
}

int Operands::Exponent() {
    // 40 percent span the full range, 30 lie in -3..3, 15 within three steps of either end and 15
    // in -16..16.
    const int pick = Below(100);
    if (pick < 40) return Between(-64, 63);
    if (pick < 70) return Between(-3, 3);
    if (pick < 85) return Chance(50) ? Between(-64, -61) : Between(60, 63);
    return Between(-16, 16);
}

void Operands::Digits(std::uint8_t* d) {
    const int style = Below(100);
    // All 14 digits are drawn first, and the styles from 40 up then overwrite some or all of them.
    // A cut of 0 in the trailing-nines style gives all nines.
    for (int k = 0; k < 14; ++k) d[k] = static_cast<std::uint8_t>(Below(10));
    if (style < 40) return;
    if (style < 60) {
        const int significant = Between(1, 4);
        for (int k = significant; k < 14; ++k) d[k] = 0;
    } else if (style < 70) {
        for (int k = 0; k < 14; ++k) d[k] = 9;
    } else if (style < 78) {
        const int cut = Below(14);
        for (int k = cut; k < 14; ++k) d[k] = 9;
    } else if (style < 86) {
        const int cut = Between(1, 13);
        for (int k = 0; k < cut; ++k) d[k] = 9;
    } else {
        constexpr std::array<std::uint8_t, 4> alphabet{0, 5, 9, 4};
        for (int k = 0; k < 14; ++k) d[k] = alphabet[static_cast<std::size_t>(Below(4))];
    }
}

Dec Operands::Normalised(int exponent) {
    std::uint8_t d[14];
    Digits(d);
    if (d[0] == 0) d[0] = static_cast<std::uint8_t>(Between(1, 9));
    return Encode(exponent, d, Chance(50));
}

Dec Operands::Unnormalised() {
    std::uint8_t d[14];
    Digits(d);
    const int zeros = Between(1, 14);
    for (int k = 0; k < zeros; ++k) d[k] = 0;
    return Encode(Exponent(), d, Chance(50));
}

Dec Operands::NonCanonicalZero() {
    Dec x{};
    x[0] = static_cast<std::uint8_t>(Below(256));
    return x;
}

Dec Operands::Boundary() { return kBoundaries[static_cast<std::size_t>(Below(static_cast<int>(kBoundaries.size())))]; }

Dec Operands::Real() {
    const int pick = Below(100);
    if (pick < 8) return Boundary();
    if (pick < 12) return NonCanonicalZero();
    if (pick < 22) return Unnormalised();
    return Normalised(Exponent());
}

Dec Operands::WithExponent(const Dec& shape, int exponent, bool negative) {
    Dec magnitude{};
    // The stored digits of a negative shape are complemented, so they are taken from its absolute
    // value: -1 would otherwise yield 90 and not 10.
    DecAbs(shape, magnitude);
    std::uint8_t d[14];
    for (int k = 0; k < 7; ++k) {
        d[2 * k] = static_cast<std::uint8_t>(magnitude[k + 1] >> 4);
        d[2 * k + 1] = static_cast<std::uint8_t>(magnitude[k + 1] & 0x0F);
    }
    return Encode(exponent, d, negative);
}

// value must have at most 14 digits, the size of d. The digit count becomes the exponent: 32767
// with shift 0 is 0.32767 * 10^5, stored as 0xC5 0x32 0x76 0x70.
Dec Operands::FromInteger(std::uint64_t value, int shift, bool negative) {
    std::uint8_t d[14]{};
    const int n = DecimalDigits(value);
    for (int k = n - 1; k >= 0; --k) {
        d[k] = static_cast<std::uint8_t>(value % 10);
        value /= 10;
    }
    return Encode(n + shift, d, negative);
}

Dec Operands::NearInteger(std::span<const std::uint32_t> integers) {
    const std::uint32_t base = integers[static_cast<std::size_t>(Below(static_cast<int>(integers.size())))];
    const int n = base == 0 ? 0 : DecimalDigits(base);
    std::uint8_t d[14]{};
    std::uint32_t v = base;
    for (int k = n - 1; k >= 0; --k) {
        d[k] = static_cast<std::uint8_t>(v % 10);
        v /= 10;
    }
    const int style = Below(4);
    // Style 0 gives the integer itself, style 1 a value just under the next one, such as
    // 32767.999999999, and the other two a random fraction.
    for (int k = n; k < 14; ++k) d[k] = style == 0 ? 0 : style == 1 ? 9 : static_cast<std::uint8_t>(Below(10));
    if (n == 0) {
        if (d[0] == 0) d[0] = 1;
        return Encode(-Below(2), d, Chance(50));
    }
    return Encode(n, d, Chance(50));
}

Dec Operands::CloseExponent(const Dec& a, int maxDistance) {
    Work w{};
    State s;
    s.WorkLength = DecLength;
    Unpack(s, a, w);
    // The new exponent runs from 2 above a's to maxDistance below it, before the clamp to the
    // storable range. The qualifier is needed because the member Exponent hides the free function.
    int e = reference::Exponent(w) - Between(-2, maxDistance);
    if (e < -64) e = -64;
    if (e > 63) e = 63;
    // Reusing a's digits lets a sum cancel completely when the exponents match and the signs
    // differ.
    const Dec shape = Chance(30) ? a : Normalised(0);
    return WithExponent(shape, e, Chance(50));
}

void Operands::RoundingProduct(Dec& a, Dec& b) {
    std::uint64_t x = 0;
    std::uint64_t y = 0;
    for (int attempt = 0; attempt < 4000; ++attempt) {
        x = kTen14 / 10 + Next() % (kTen14 - kTen14 / 10);
        y = kTen14 / 10 + Next() % (kTen14 - kTen14 / 10);
        const std::uint64_t x1 = x / kTen7;
        const std::uint64_t x0 = x % kTen7;
        const std::uint64_t y1 = y / kTen7;
        const std::uint64_t y0 = y % kTen7;
        // Splitting x and y into 7-digit halves keeps each partial sum within 64 bits: high holds
        // the product's part above 10^14, and low the 14 digits below it plus a carry.
        const std::uint64_t middle = x1 * y0 + x0 * y1;
        const std::uint64_t low = x0 * y0 + (middle % kTen7) * kTen7;
        const std::uint64_t high = x1 * y1 + middle / kTen7 + low / kTen14;
        const std::uint64_t next4 = (low % kTen14) / 10000000000ULL;  // product digits 15..18
        const bool leadingZero = high < kTen14 / 10;
        // Digits 17 and 18 of at least 50 round digit 16 up, and nines pass the carry on: with
        // 9973, the 99 in digits 15 and 16 becomes 100. A product with a leading zero moves up one
        // place, so a nine in digit 16 is enough. If no draw qualifies, the last pair is used.
        if (leadingZero ? next4 % 1000 >= 950 : next4 >= 9950) break;
    }
    a = FromInteger(x, Between(-20, 20), Chance(50));
    b = FromInteger(y, Between(-20, 20), Chance(50));
}

void Operands::HalfQuotient(Dec& a, Dec& b) {
    // w / 2^t = w * 5^t / 10^t: with w odd and w * 5^t of 15 digits the quotient ends in a half
    // on its 15th digit; a common odd factor v hides it from the divisor's digits.
    const int t = Between(1, 14);
    std::uint64_t five = 1;
    for (int k = 0; k < t; ++k) five *= 5;
    // low and high keep w * 5^t at 15 digits and w within 14. An odd w makes that product end in
    // 5: for t = 1, w = 20000000000001 gives 10000000000000.5.
    const std::uint64_t low = (kTen14 + five - 1) / five;
    const std::uint64_t widest = (kTen14 * 10 - 1) / five;
    const std::uint64_t high = widest < kTen14 ? widest : kTen14 - 1;
    std::uint64_t w = low + Next() % (high - low + 1);
    if (w % 2 == 0) w = w + 1 <= high ? w + 1 : w - 1;
    const std::uint64_t maxV = (kTen14 - 1) / w;
    std::uint64_t v = 1 + Next() % (maxV < 999 ? maxV : 999);
    if (v % 2 == 0) v -= 1;
    const std::uint64_t divisor = v << t;
    a = FromInteger(v * w, Between(-20, 20), Chance(50));
    b = FromInteger(divisor < kTen14 ? divisor : v, Between(-20, 20), Chance(50));
}

// One or two digits fill only the first mantissa byte, which sends WorkDivide down its
// long-division branch.
Dec Operands::ShortDivisor() {
    const std::uint64_t value =
        Chance(50) ? static_cast<std::uint64_t>(Between(1, 9)) : static_cast<std::uint64_t>(Between(10, 99));
    return FromInteger(value, Between(-30, 30), Chance(50));
}

}  // namespace decreal::reference
