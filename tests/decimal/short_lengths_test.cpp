// Products and quotients at the shorter working lengths in the binary working form against the
// same operations through the working form: negatives cut before their complement is undone,
// the range, short divisors and seeds of 1000, then seeded random canonical operands.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "decimal/bcd_words.hpp"
#include "decimal/divide.hpp"
#include "decimal/fast_paths.hpp"
#include "decimal/multiply.hpp"
#include "decimal/short_lengths.hpp"
#include "tests/support/canonical_words.hpp"
#include "tests/support/hex.hpp"

namespace decreal {
namespace {

using test::Hex;
using test::RealOf;

// Runs products and quotients at lengths 4 to 7 through two routes and demands the same stored
// bytes and conditions from both. Product and Quotient work on the operands as 64-bit words and
// store through StoreResult; the reference functions turn the same words into reals and call the
// Literal operations. The word route may decline a quotient, and such cases are not compared. A
// table of hard operands comes first, then seeded random ones, which also cover division by a
// small integer.
std::uint64_t WordOf(const char* hex) { return LoadWord(Hex(hex).Bytes.data()); }

// Whether the binary form took the operation, its result and the conditions raised, as the
// operation stores them (StoreResult).
struct Outcome {
    // Stays true in the reference outcomes, so comparing a product with its reference also demands
    // that the word route took it.
    bool Taken = true;
    DecReal Result;
    Status Code;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

Outcome ReferenceProduct(int n, std::uint64_t a, std::uint64_t b) {
    Outcome o;
    DecMultiplyLiteral(n, RealOf(a), RealOf(b), o.Result, o.Code);
    return o;
}

Outcome Product(int n, std::uint64_t a, std::uint64_t b) {
    StoredResult r;
    Outcome o;
    o.Taken = MultiplyStoredWordsAtLength(n, a, b, r);
    // Stored even if the operation was declined; the result then means nothing, and callers look
    // at Taken before they compare a quotient.
    StoreResult(r, o.Result, o.Code);
    return o;
}

// A quotient the binary form does not take is left to the working form: nothing to compare.
Outcome ReferenceQuotient(int n, std::uint64_t a, std::uint64_t b) {
    Outcome o;
    DecDivideLiteral(n, RealOf(a), RealOf(b), o.Result, o.Code);
    return o;
}

Outcome Quotient(int n, std::uint64_t a, std::uint64_t b) {
    StoredResult r;
    Outcome o;
    o.Taken = DivideStoredWordsAtLength(n, a, b, r);
    StoreResult(r, o.Result, o.Code);
    return o;
}

TEST(BinaryShortLengths, HardCasesGiveTheReferenceBytes) {
    // The range cases differ by one normalising step. A0 is exponent -32, so 0.50 x 0.20 = 0.10
    // stays at -64, but 0.50 x 0.19 = 0.095 moves to -65 and leaves the range. At the top, E0 is
    // +32: 0.10 at exponent 64 is too large, while 0.095 drops back to 63 and fits.
    const struct {
        int N;
        const char* A;
        const char* B;
        const char* Why;
    } cases[] = {
        {4, "3E00000000000001", "C120000000000000", "-9.99..: zero at length 4"},
        {6, "3E00000000000001", "C120000000000000", "-9.99..: zero at length 6"},
        {4, "3E87654321098766", "C112345678901234", "a negative cut at length 4"},
        {6, "3E87654321098766", "3E87654321098766", "two negatives cut at length 6"},
        {5, "3E90000000000000", "C131415926535897", "a negative with nothing cut"},
        {4, "C110000000000000", "C110000000000001", "a divisor beginning 1000"},
        {6, "C110000000000000", "C110009999999999", "a divisor beginning 1000"},
        {4, "C110000000000000", "C130000000000000", "a one-digit divisor"},
        {6, "C110000000000000", "C112000000000000", "a two-digit divisor"},
        {4, "C199999999999999", "C099999999999999", "rounding to 10^(2L-4)"},
        {6, "A050000000000000", "A020000000000000", "to exponent -64"},
        {6, "A050000000000000", "A019000000000000", "to exponent -65"},
        {4, "E050000000000000", "E020000000000000", "to exponent 64"},
        {7, "E050000000000000", "E019000000000000", "to exponent 63"},
        {4, "FF90000000000000", "BF10100000000000", "a quotient to exponent 64"},
        {4, "8110000000000000", "C210100000000000", "a quotient to exponent -65"},
        {6, "8000000000000000", "C131415926535897", "zero"},
    };
    for (const auto& c : cases) {
        const std::uint64_t a = WordOf(c.A);
        const std::uint64_t b = WordOf(c.B);
        EXPECT_EQ(Product(c.N, a, b), ReferenceProduct(c.N, a, b)) << c.Why;
        const Outcome q = Quotient(c.N, a, b);
        if (q.Taken) {
            EXPECT_EQ(q, ReferenceQuotient(c.N, a, b)) << c.Why;
        }
    }
    // The divisor that unpacks to zero is left to the working form, which refuses it.
    EXPECT_FALSE(Quotient(4, WordOf("C110000000000000"), WordOf("3E00000000000001")).Taken);
    // The stored value is -9.9999999999999, but the digits kept at length 4 are all zero, so the
    // cut makes it a zero divisor. The reference must report that as Refused.
    EXPECT_EQ(ReferenceQuotient(4, WordOf("C110000000000000"), WordOf("3E00000000000001")).Code, Status{Condition::Refused});
}

TEST(BinaryShortLengths, RandomCanonicalOperandsGiveTheReferenceBytes) {
    std::mt19937_64 random(101);
    for (int n = 4; n <= 7; ++n) {
        int taken = 0;
        for (int k = 0; k < 50'000; ++k) {
            const std::uint64_t a = test::RandomCanonicalWord(random);
            const int near = test::ExponentOf(a);
            // Odd rounds keep b within 20 exponents of a; even rounds draw it from the whole
            // range.
            const std::uint64_t b =
                k % 2 == 0 ? test::RandomCanonicalWord(random) : test::RandomCanonicalWord(random, near - 20, near + 20);
            ASSERT_EQ(Product(n, a, b), ReferenceProduct(n, a, b)) << "length " << n << std::hex << " " << a << " " << b;
            // The product with zero has been compared by now; only the divisions are skipped.
            if (b == StoredZero) continue;
            const Outcome q = Quotient(n, a, b);
            if (!q.Taken) continue;
            ++taken;
            ASSERT_EQ(q, ReferenceQuotient(n, a, b)) << "length " << n << std::hex << " " << a << " " << b;
            // Divisors from 1 to 655. Unlike the quotient, this division may not be declined at
            // any of these lengths.
            const int d = 1 + static_cast<int>(random() % 655);
            std::uint64_t small = 0;
            ASSERT_TRUE(DivideStoredWordBySmallIntAtLength(n, a, d, small));
            // The reference divides in place, so it starts as a copy of a. Only the bytes are
            // compared here, not the status.
            DecReal reference = RealOf(a);
            Status status;
            DecDivideBySmallIntLiteral(n, d, reference, status);
            ASSERT_EQ(RealOf(small), reference) << "length " << n << " by " << d << std::hex << " " << a;
        }
        // Declined quotients are skipped silently, so this floor of 45,000 out of 50,000 keeps the
        // comparison from passing because nearly nothing was compared.
        EXPECT_GT(taken, 45'000) << "length " << n;
    }
}

}  // namespace
}  // namespace decreal
