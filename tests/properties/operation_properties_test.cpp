// The invariants of every value-level operation over a table of boundary operands, seeded random
// canonical operands and seeded random bytes (which only have to come back).

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/properties/checked_operations.hpp"
#include "tests/support/hex.hpp"

namespace decreal::properties {

// GoogleTest finds this by argument-dependent lookup, so it stands outside the unnamed namespace;
// it makes a parameter print as its name.
void PrintTo(const CheckedOperation& op, std::ostream* os) { *os << op.Name; }

namespace {

using test::Hex;

// Values where the range, the digits or the sign change.
const std::vector<DecReal>& BoundaryOperands() {
    // Built on the first call and shared by later ones, so the nested loops of the tests do not
    // rebuild it.
    static const std::vector<DecReal> operands = [] {
        std::vector<DecReal> v;
        for (const char* h :
             {"8000000000000000", "C110000000000000", "C150000000000000", "C050000000000000", "C049999999999999",
              "C199999999999999", "C210000000000000", "C120000000000000", "C131415926535897", "C115707963267948",
              "C099999999999999", "C010000000000000", "FF99999999999999", "FF10000000000000", "FE99999999999999",
              "8010000000000000", "8099999999999999", "8110000000000000", "C510000000000000", "C532767000000000",
              "C532768000000000", "C565535000000000", "C565536000000000", "C010000000000001", "CF10000000000000",
              "D010000000000000", "BF10000000000000", "E010000000000000", "A010000000000000", "C310000000000001"}) {
            const DecReal x = Hex(h);
            v.push_back(x);
            // Each entry is followed by its negative: C110000000000000 (exponent 1, digits 10^13)
            // also gives 3E90000000000000. The result of DecodeCanonical is used unchecked, so an
            // entry added to the table must be canonical.
            v.push_back(Encode(Value{true, DecodeCanonical(x)->Exponent, DecodeCanonical(x)->Digits}));
        }
        // Encode ignores the sign of a zero, so the second element repeats the first. This holds
        // only while the zero heads the table.
        v.erase(v.begin() + 1);  // the zero has one form
        return v;
    }();
    return operands;
}

// Both ends of the 16-bit range are here; -32768 has no positive counterpart in 16 bits.
constexpr std::int16_t BoundaryIntegers[] = {-32768, -32767, -100, -3,  -2,  -1,  0,    1,     2,    3,
                                             4,      10,     99,   100, 655, 656, 1000, 10000, 32767};
// The random tests pick an entry with rng() % 3, so a change in the number of lengths must be made
// there too.
constexpr int Lengths[] = {4, 6, 8};

// v must not be null, as it is appended to a string; callers test it first.
std::string Describe(std::string_view name, const Operands& in, Violation v) {
    return std::string(name) + " " + test::ToHex(in.A.Bytes.data(), DecLength) + " " + test::ToHex(in.B.Bytes.data(), DecLength) +
           " int " + std::to_string(in.Integer) + " length " + std::to_string(in.Length) + ": " + v;
}

class Operation : public testing::TestWithParam<CheckedOperation> {};

TEST_P(Operation, HoldsItsInvariantsOnBoundaryOperands) {
    const CheckedOperation op = GetParam();
    int failures = 0;
    for (const DecReal& a : BoundaryOperands()) {
        for (const DecReal& b : BoundaryOperands()) {
            for (const int length : Lengths) {
                for (const std::int16_t k : {std::int16_t{2}, std::int16_t{-3}}) {
                    const Operands in{a, b, k, length};
                    // The && increments failures only on a violation, so all are counted but only
                    // the first ten are printed.
                    if (const Violation v = op.Run(in); v != nullptr && failures++ < 10)
                        ADD_FAILURE() << Describe(op.Name, in, v);
                }
            }
        }
        // The integers are swept at full length only, with a as both operands, which keeps this
        // pass linear in the table.
        for (const std::int16_t k : BoundaryIntegers) {
            const Operands in{a, a, k, DecLength};
            if (const Violation v = op.Run(in); v != nullptr && failures++ < 10) ADD_FAILURE() << Describe(op.Name, in, v);
        }
    }
    EXPECT_EQ(failures, 0);
}

// A canonical real with an exponent drawn either anywhere or near the ends and the middle.
DecReal RandomCanonical(std::mt19937_64& rng) {
    DecReal raw;
    for (auto& b : raw.Bytes) b = static_cast<std::uint8_t>(rng());
    if (rng() % 2 == 0) {
        // Exponents at both ends, -64 and 63, fill the seven bits exactly as 0 and 127; the sign
        // bit is kept.
        constexpr int near[] = {-64, -63, -32, -2, -1, 0, 1, 2, 3, 5, 6, 14, 15, 31, 32, 62, 63};
        const int e = near[rng() % std::size(near)];
        raw.Bytes[0] = static_cast<std::uint8_t>((raw.Bytes[0] & 0x80) | (e + 64));
    }
    // Canonicalise takes the low seven bits as the plain exponent for either sign, so 0x41 means a
    // negative with exponent 1 and is stored as 0x3E.
    return Canonicalise(raw);
}

TEST_P(Operation, HoldsItsInvariantsOnRandomCanonicalOperands) {
    const CheckedOperation op = GetParam();
    // The fixed seed gives every operation the same operands on each run, so a failure can be
    // repeated.
    std::mt19937_64 rng(0xDEC0'0008);
    int failures = 0;
    for (int round = 0; round < 20000; ++round) {
        // Braced initialisers are evaluated left to right, which fixes the order of the draws.
        Operands in{RandomCanonical(rng), RandomCanonical(rng), static_cast<std::int16_t>(rng()), Lengths[rng() % 3]};
        // A plain 16-bit draw lands in 0..699 only about once in 94 times, so a quarter of the
        // rounds are steered there.
        if (rng() % 4 == 0) in.Integer = static_cast<std::int16_t>(rng() % 700);
        if (const Violation v = op.Run(in); v != nullptr && failures++ < 10) ADD_FAILURE() << Describe(op.Name, in, v);
    }
    EXPECT_EQ(failures, 0);
}

TEST_P(Operation, ReturnsOnArbitraryBytes) {
    const CheckedOperation op = GetParam();
    std::mt19937_64 rng(0xB17E5);
    for (int round = 0; round < 20000; ++round) {
        Operands in;
        // The bytes skip Canonicalise, so nibbles above 9 and leading zero digits reach the
        // operation.
        for (auto& b : in.A.Bytes) b = static_cast<std::uint8_t>(rng());
        for (auto& b : in.B.Bytes) b = static_cast<std::uint8_t>(rng());
        in.Integer = static_cast<std::int16_t>(rng());
        in.Length = Lengths[rng() % 3];
        if (const Violation v = op.Run(in)) ADD_FAILURE() << Describe(op.Name, in, v);
    }
}

// Name becomes part of the test name, so it must be unique and made of characters GoogleTest
// accepts there.
INSTANTIATE_TEST_SUITE_P(Every, Operation, testing::ValuesIn(CheckedOperations().begin(), CheckedOperations().end()),
                         [](const testing::TestParamInfo<CheckedOperation>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace decreal::properties
