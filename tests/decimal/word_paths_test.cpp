// The sum and the product on stored words against the same operations through the working form:
// a table of the cases where the rules of alignment, normalisation and range decide the bytes,
// then seeded random canonical operands over the whole range and at nearby exponents.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "decimal/add.hpp"
#include "decimal/bcd_words.hpp"
#include "decimal/compare.hpp"
#include "decimal/fast_paths.hpp"
#include "decimal/multiply.hpp"
#include "decimal/stored_add.hpp"
#include "decimal/stored_multiply.hpp"
#include "tests/support/canonical_words.hpp"
#include "tests/support/hex.hpp"

namespace decreal {
namespace {

using test::Hex;
using test::RealOf;

// The result and the conditions raised.
struct Outcome {
    // On a result beyond the range the tables expect the largest magnitude of its sign,
    // FF99999999999999 or 0000000000000001, and on one below it the zero word 8000000000000000.
    DecReal Result;
    Status Code;
    // Compares the bytes and then the status, so a fast path that stores the right number but
    // reports something else still differs from the reference.
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

// Lets a failed comparison print both outcomes as stored bytes. The conditions are written beside
// the status number because the number alone doesn't tell everything: the tables expect status 0
// for a product lost below the range, the same as for an exact one.
std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << test::ToHex(o.Result.Bytes.data(), DecLength) << " status " << LibraryStatus(o.Code)
               << (o.Code.Has(Condition::Overflow) ? " overflow" : "") << (o.Code.Has(Condition::Underflow) ? " underflow" : "");
}

// Ends the three word operations in the same way: StoreResult turns the StoredResult into the
// bytes and the status that the reference side gets directly from its call.
Outcome Fast(const StoredResult& r) {
    Outcome o;
    StoreResult(r, o.Result, o.Code);
    return o;
}

// The expected side of the sum: the same two operands through DecAddLiteral, with the status
// collected next to the bytes so that one == covers both.
Outcome ReferenceSum(const DecReal& a, const DecReal& b) {
    Outcome o;
    DecAddLiteral(a, b, o.Result, o.Code);
    return o;
}

Outcome FastSum(const DecReal& a, const DecReal& b) {
    return Fast(AddStoredWords(LoadWord(a.Bytes.data()), LoadWord(b.Bytes.data())));
}

// Forms a - b as a + (-b), so the status is that of the sum alone. The fast side has its own
// subtraction on words, which makes the two routes differ in the step where the sign turns.
Outcome ReferenceDifference(const DecReal& a, const DecReal& b) {
    DecReal negated;
    DecNegate(b, negated);
    return ReferenceSum(a, negated);
}

Outcome FastDifference(const DecReal& a, const DecReal& b) {
    return Fast(SubtractStoredWords(LoadWord(a.Bytes.data()), LoadWord(b.Bytes.data())));
}

// Multiplies at the full DecLength, since the word product takes no length and can only be held to
// the full-length result.
Outcome ReferenceProduct(const DecReal& a, const DecReal& b) {
    Outcome o;
    DecMultiplyLiteral(DecLength, a, b, o.Result, o.Code);
    return o;
}

Outcome FastProduct(const DecReal& a, const DecReal& b) {
    return Fast(MultiplyStoredWords(LoadWord(a.Bytes.data()), LoadWord(b.Bytes.data())));
}

struct HardCase {
    // Operands are 16 hex digits: an exponent byte, then 14 decimal digits read as a fraction.
    // C112345678901234 has exponent C1 - C0 = 1, so it is 0.12345678901234 x 10 = 1.2345678901234.
    // A negative number is the complement of the whole word: for -1, C1 becomes FF - C1 = 3E and
    // the digits 10.. become 90.., giving 3E90000000000000.
    const char* A;
    const char* B;
    const char* Result;
    int Code;  // the library's status
    const char* Why;
};

TEST(WordSum, HardCasesGiveTheReferenceBytes) {
    // The rows around 1 fix how far a smaller operand of opposite sign still counts. With
    // exponents C1 and B1, 16 apart, 1 - 1E-16 borrows and is cut to 0.99999999999999; at 17 it
    // still borrows; at 18 the small operand is dropped and 1 comes back unchanged. Moving that
    // limit by one place changes the bytes of these rows.
    const HardCase cases[] = {
        {"C112345678901234", "3E87654321098766", "8000000000000000", 0, "x + (-x)"},
        {"3E90000000000000", "C110000000000000", "8000000000000000", 0, "-1 + 1"},
        {"C110000000000000", "B210000000000000", "C110000000000000", 0, "difference 15: cut"},
        {"C110000000000000", "B110000000000000", "C110000000000000", 0, "difference 16: dropped from the sum"},
        {"C110000000000000", "4D90000000000000", "C099999999999999", 0, "difference 15: borrow"},
        {"C110000000000000", "4E90000000000000", "C099999999999999", 0, "difference 16: borrow"},
        {"C110000000000000", "4F90000000000000", "C099999999999999", 0, "difference 17: borrow"},
        {"C110000000000000", "5090000000000000", "C110000000000000", 0, "difference 18: dropped"},
        {"C110000000000000", "4190000000000000", "C099900000000000", 0, "difference 3"},
        {"C110000000000000", "BE10000000000000", "C110010000000000", 0, "difference 2"},
        {"C110000000000001", "3E90000000000000", "B410000000000000", 0, "13 digits cancel"},
        {"C199999999999999", "B210000000000000", "C199999999999999", 0, "no carry from cut digits"},
        {"C150000000000000", "C150000000000000", "C210000000000000", 0, "carry out of the first digit"},
        {"3E50000000000000", "3E50000000000000", "3D90000000000000", 0, "negative carry"},
        {"FF99999999999999", "FF99999999999999", "FF99999999999999", 1, "to exponent 64"},
        {"FF99999999999999", "F210000000000000", "FF99999999999999", 1, "a carry to exponent 64"},
        {"0000000000000001", "0D90000000000000", "0000000000000001", 1, "negative to exponent 64"},
        {"8011000000000000", "7F90000000000000", "8000000000000000", 0, "to exponent -65: zero"},
        {"8110000000000000", "7F90000000000000", "8090000000000000", 0, "to exponent -64"},
        {"8000000000000000", "3E90000000000000", "3E90000000000000", 0, "zero + x"},
        {"C110000000000000", "8110000000000000", "C110000000000000", 0, "x + tiny"},
        {"3E90000000000000", "B110000000000000", "3F00000000000001", 0, "-1 + 1E-16: borrow"},
        {"3E90000000000000", "AE10000000000000", "3E90000000000000", 0, "-1 + 1E-18: -1 itself"},
        {"AE10000000000000", "3E90000000000000", "3E90000000000000", 0, "1E-18 + -1: the larger second"},
        {"3E90000000000000", "4E90000000000000", "3E90000000000000", 0, "-1 + -1E-16: -1 itself"},
        {"8000000000000000", "A210000000000000", "A210000000000000", 0, "zero + 1E-30"},
    };
    for (const auto& c : cases) {
        const Outcome fast = FastSum(Hex(c.A), Hex(c.B));
        // Holds bytes and conditions to the reference. A mismatch doesn't stop the loop, so one
        // run reports every failing row.
        EXPECT_EQ(fast, ReferenceSum(Hex(c.A), Hex(c.B))) << c.Why;
        // The table's own bytes guard against an error that both routes share, which comparing
        // them with each other can't show.
        EXPECT_EQ(fast.Result, Hex(c.Result)) << c.Why;
        EXPECT_EQ(LibraryStatus(fast.Code), c.Code) << c.Why;
    }
}

// The difference turns the subtrahend's sign without complementing its magnitude twice: the
// zeros, whose sign never turns, and equal operands decide.
TEST(WordDifference, HardCasesGiveTheReferenceBytes) {
    // When the dropped operand is the first one, the answer is the subtrahend with its sign
    // turned, not the subtrahend: 1E-18 - 1 must give 3E90000000000000, and 1E-18 - -1 must give
    // C110000000000000.
    const HardCase cases[] = {
        {"C112345678901234", "C112345678901234", "8000000000000000", 0, "x - x"},
        {"3E87654321098766", "3E87654321098766", "8000000000000000", 0, "-x - -x"},
        {"8000000000000000", "8000000000000000", "8000000000000000", 0, "0 - 0"},
        {"8000000000000000", "C112345678901234", "3E87654321098766", 0, "0 - x"},
        {"8000000000000000", "3E87654321098766", "C112345678901234", 0, "0 - -x"},
        {"3E87654321098766", "8000000000000000", "3E87654321098766", 0, "-x - 0"},
        {"C110000000000000", "3E90000000000000", "C120000000000000", 0, "1 - -1"},
        {"3E90000000000000", "C110000000000000", "3E80000000000000", 0, "-1 - 1"},
        {"C110000000000000", "B110000000000000", "C099999999999999", 0, "difference 16: borrow"},
        {"C110000000000000", "AE10000000000000", "C110000000000000", 0, "difference 18: 1 itself"},
        {"AE10000000000000", "C110000000000000", "3E90000000000000", 0, "1E-18 - 1: -1"},
        {"AE10000000000000", "3E90000000000000", "C110000000000000", 0, "1E-18 - -1: 1"},
        {"8000000000000000", "A210000000000000", "5D90000000000000", 0, "0 - 1E-30"},
        {"FF99999999999999", "0000000000000001", "FF99999999999999", 1, "to exponent 64"},
        {"8110000000000000", "8011000000000000", "8089000000000000", 0, "to exponent -64"},
    };
    for (const auto& c : cases) {
        const Outcome fast = FastDifference(Hex(c.A), Hex(c.B));
        EXPECT_EQ(fast, ReferenceDifference(Hex(c.A), Hex(c.B))) << c.Why;
        EXPECT_EQ(fast.Result, Hex(c.Result)) << c.Why;
        EXPECT_EQ(LibraryStatus(fast.Code), c.Code) << c.Why;
    }
}

TEST(WordProduct, HardCasesGiveTheReferenceBytes) {
    // Digits past the fourteenth are cut from the magnitude before it is complemented: -0.7 x
    // 3.3333333333334 = -2.33333333333338 loses its 8 and is stored as 3E76666666666667. Range is
    // judged after normalising: 0.5E32 x 0.2E32 = 0.1E64 overflows, while 0.5E32 x 0.19E32 =
    // 0.095E64 becomes 0.95E63 and fits as FF95000000000000.
    const HardCase cases[] = {
        {"C110000000000000", "C110000000000000", "C110000000000000", 0, "1 x 1"},
        {"C099999999999999", "C110000000000001", "C110000000000000", 0, "rounds up to 1"},
        {"C170000000000000", "C114285714285714", "C199999999999998", 0, "just below 1"},
        {"C170000000000000", "C114285714285715", "C210000000000000", 0, "just above 1"},
        {"C131622776601683", "C031622776601683", "C099999999999995", 0, "y z below 1"},
        {"C099999999999999", "C199999999999999", "C199999999999998", 0, "no zero digit"},
        {"8010000000000000", "8010000000000000", "8000000000000000", 0, "exponent -128: lost"},
        {"A050000000000000", "A020000000000000", "8010000000000000", 0, "to exponent -64"},
        {"A050000000000000", "A019000000000000", "8000000000000000", 0, "to exponent -65"},
        {"E050000000000000", "E020000000000000", "FF99999999999999", 1, "to exponent 64"},
        {"E050000000000000", "E019000000000000", "FF95000000000000", 0, "to exponent 63"},
        {"FF99999999999999", "0000000000000001", "0000000000000001", 1, "negative beyond the range"},
        {"3E90000000000000", "3E90000000000000", "C110000000000000", 0, "two negatives"},
        {"3F30000000000000", "C133333333333334", "3E76666666666667", 0, "negative of length 8"},
        {"8000000000000000", "3E90000000000000", "8000000000000000", 0, "zero"},
    };
    for (const auto& c : cases) {
        const Outcome fast = FastProduct(Hex(c.A), Hex(c.B));
        EXPECT_EQ(fast, ReferenceProduct(Hex(c.A), Hex(c.B))) << c.Why;
        EXPECT_EQ(fast.Result, Hex(c.Result)) << c.Why;
        EXPECT_EQ(LibraryStatus(fast.Code), c.Code) << c.Why;
    }
}

// Operand pairs over the whole range, and pairs whose exponents lie within 20 of each other.
template <typename FastOp, typename ReferenceOp>
void HoldToReference(FastOp fast, ReferenceOp reference, std::uint64_t seed, int count) {
    // A fixed seed makes a failing case number reproducible.
    std::mt19937_64 random(seed);
    for (int n = 0; n < count; ++n) {
        const std::uint64_t a = test::RandomCanonicalWord(random);
        const int near = test::ExponentOf(a);
        // Exponents drawn independently are often so far apart that a sum just returns its larger
        // operand. Every odd case therefore stays within 20, which reaches both sides of the step
        // between 17 and 18 where the smaller operand stops counting.
        const std::uint64_t b =
            n % 2 == 0 ? test::RandomCanonicalWord(random) : test::RandomCanonicalWord(random, near - 20, near + 20);
        // Stops at the first mismatch and prints both words in hex, ready to become a table row.
        ASSERT_EQ(fast(RealOf(a), RealOf(b)), reference(RealOf(a), RealOf(b)))
            << "case " << n << ": " << std::hex << a << " " << b;
    }
}

TEST(WordSum, RandomCanonicalOperandsGiveTheReferenceBytes) { HoldToReference(FastSum, ReferenceSum, 61, 400'000); }

TEST(WordDifference, RandomCanonicalOperandsGiveTheReferenceBytes) {
    HoldToReference(FastDifference, ReferenceDifference, 62, 400'000);
}

TEST(WordProduct, RandomCanonicalOperandsGiveTheReferenceBytes) { HoldToReference(FastProduct, ReferenceProduct, 63, 400'000); }

// The two negations need to agree only where the 14 low nibbles are decimal digits, so the words
// here keep to that but are otherwise not limited to canonical ones.
TEST(CanonicalWords, NegateDecimalWordIsNegateStoredWordForDecimalDigits) {
    std::mt19937_64 random(64);
    for (int n = 0; n < 400'000; ++n) {
        // Any exponent byte, digits with zeros at either end or none at all.
        std::uint64_t d = test::RandomDigits(random);
        // Shifts by whole nibbles, 0 to 14 of them, so each one stays a decimal digit while zeros
        // enter at the front.
        if (n % 3 == 0) d >>= 4 * (random() % 15);
        // The shift binds before the mask, which then removes the digits pushed up into the
        // exponent byte. Zeros at the end matter because a complement has to carry through them:
        // 10.. becomes 90.., not 89...
        if (n % 5 == 0) d = d << 4 * (random() % 14) & StoredDigits;
        const std::uint64_t w = (random() & ~StoredDigits) | d;
        ASSERT_EQ(NegateDecimalWord(w), NegateStoredWord(w)) << std::hex << w;
    }
}

// The first digit is judged on the magnitude, not on the word as written. The negative
// 0000000000000001 starts with a 0 nibble yet is canonical, as its magnitude is 99999999999999;
// 3F99000000000000 starts with a 9 but its magnitude begins 01.
TEST(CanonicalWords, AreTheFormsTheLibraryProduces) {
    const struct {
        const char* Word;
        bool Canonical;
    } cases[] = {
        {"8000000000000000", true},  {"C110000000000000", true}, {"3E90000000000000", true},  {"FF99999999999999", true},
        {"0000000000000001", true},  {"7F10000000000000", true}, {"C001000000000000", false},  // leading zero digit
        {"C000000000000000", false},                                                           // a zero that is not 80 00 ..
        {"3F99000000000000", false},  // the complement of a zero first digit
        {"7F00000000000000", false},  // a negative zero
        {"C11A000000000000", false},  // a nibble above 9
        {"C11000000000000A", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsCanonicalWord(LoadWord(Hex(c.Word).Bytes.data())), c.Canonical) << c.Word;
    }
}

}  // namespace
}  // namespace decreal
