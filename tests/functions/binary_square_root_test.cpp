// The square root in the binary working form against DecSqrt through the working form: a table
// of the roots where an exact or short divisor, an odd exponent or the range decides, then
// seeded random positive reals over the whole range.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "decimal/bcd_words.hpp"
#include "functions/square_root.hpp"
#include "tests/support/canonical_words.hpp"
#include "tests/support/hex.hpp"
#include "tests/support/status.hpp"

namespace decreal {
namespace {

using test::Hex;

DecReal ReferenceRoot(const DecReal& x) {
    DecReal r;
    EXPECT_EQ(test::Raised(DecSqrtLiteral, x, r), Status{});
    return r;
}

// Through DecSqrt, so that the roots the binary form leaves to the working form are covered.
DecReal Root(const DecReal& x) {
    DecReal r;
    EXPECT_EQ(test::Raised(DecSqrt, x, r), Status{});
    return r;
}

TEST(BinarySquareRoot, HardCasesGiveTheReferenceBytes) {
    const struct {
        const char* X;
        const char* Root;
        const char* Why;
    } cases[] = {
        {"C025000000000000", "C050000000000000", "0.25: a one-digit divisor in the steps"},
        {"C140000000000000", "C120000000000000", "4"},
        {"C110000000000000", "C110000000000002", "1, as the steps give it"},
        {"C310000000000000", "C210000000000002", "an even exponent"},
        {"C120000000000000", "C114142135623731", "2"},
        {"C010000000000000", "C031622776601684", "0.1: exponent 0"},
        {"C099999999999999", "C110000000000000", "rounds to 10^14"},
        {"C199999999999999", "C131622776601684", "an odd exponent"},
        {"FF99999999999999", "E031622776601684", "the largest"},
        {"8010000000000000", "A031622776601684", "the smallest"},
        {"8110000000000000", "A110000000000002", "exponent -63"},
        {"BF10000000000000", "C010000000000002", "exponent -1"},
        {"C112100000000000", "C111000000000001", "1.21"},
        {"C015241578750190", "C039040464585081", "a near square"},
    };
    for (const auto& c : cases) {
        const DecReal x = Hex(c.X);
        EXPECT_EQ(Root(x), ReferenceRoot(x)) << c.Why;
        EXPECT_EQ(Root(x), Hex(c.Root)) << c.Why;
    }
}

TEST(BinarySquareRoot, RandomPositiveRealsGiveTheReferenceBytes) {
    std::mt19937_64 random(91);
    int binary = 0;
    for (int n = 0; n < 100'000; ++n) {
        const std::uint64_t w = MagnitudeWord(test::RandomCanonicalWord(random));
        if (w == StoredZero) continue;
        DecReal x;
        StoreWord(x.Bytes.data(), w);
        StoredBinary root;
        if (SquareRootStoredBinary(BinaryOfWord(w), root)) {
            ++binary;
            DecReal r;
            StoreWord(r.Bytes.data(), WordOfBinary(root));
            ASSERT_EQ(r, ReferenceRoot(x)) << std::hex << w;
        }
        ASSERT_EQ(Root(x), ReferenceRoot(x)) << std::hex << w;
    }
    EXPECT_GT(binary, 90'000);
}

}  // namespace
}  // namespace decreal
