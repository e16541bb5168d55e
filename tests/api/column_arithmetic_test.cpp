// The operations over columns give, element by element, what the operations on one Real give.

#include <gtest/gtest.h>

#include <decreal/columns.hpp>
#include <decreal/decreal.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using namespace decreal;

using ColumnsOp = std::size_t (*)(ColumnOperand, ColumnOperand, std::size_t, std::uint8_t*, std::uint8_t*) noexcept;
using ScalarOp = Result<Real> (*)(const Result<Real>&, const Result<Real>&);

// Canonical values of both signs and far apart, the largest (whose sum and square overflow),
// and bytes that are not canonical: a digit above 9, an unnormalised mantissa, a negative zero.
std::vector<Real::Bytes> Operands() {
    // Nine words come from texts and four from bytes, and the last three of those are not
    // canonical. The copy test at the end counts on exactly three, so a change to that group must
    // be made there too.
    std::vector<Real::Bytes> words;
    for (const char* text : {"0", "1", "-1", "0.5", "12345678901234", "-9.9999999999999", "1E-60", "-3E40", "7E62"}) {
        words.push_back(Real::FromText(text).value().ToBytes());
    }
    words.push_back(Real::Bytes{0xFF, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99});
    words.push_back(Real::Bytes{0xC1, 0xA0, 0, 0, 0, 0, 0, 0});
    words.push_back(Real::Bytes{0xC1, 0x01, 0, 0, 0, 0, 0, 0});
    words.push_back(Real::Bytes{0x7F, 0, 0, 0, 0, 0, 0, 0});
    return words;
}

// Works out what one element of a column must hold, using the scalar operation as the reference.
// It returns the status and always sets word.
ElementStatus Expected(const Real& a, const Real& b, ScalarOp op, Real::Bytes& word) {
    // Every outcome but Ok keeps this word. An overflow in a column therefore gives MissingWord
    // and not the saturated value that the scalar result carries.
    word = MissingWord;
    // The form is checked before the operation runs, so a pair with one bad operand is
    // NotCanonical whatever the arithmetic would have made of it.
    if (!a.CheckForm().ok() || !b.CheckForm().ok()) return ElementStatus::NotCanonical;
    const Result<Real> r = op(a, b);
    if (r.ok()) {
        word = r.value().ToBytes();
        return ElementStatus::Ok;
    }
    return r.error() == Error::Overflow ? ElementStatus::Overflow : ElementStatus::Refused;
}

// Ties a column function to the scalar function it must agree with. A new operation needs only
// another row in the table below to be tested on every pair.
struct Operation {
    // Appears in the failure messages, since one loop runs all the operations.
    const char* Name;
    ColumnsOp Columns;
    ScalarOp Scalar;
};

const Operation kOperations[] = {
    {"add", AddColumns, Add},
    {"subtract", SubtractColumns, Subtract},
    {"multiply", MultiplyColumns, Multiply},
};

TEST(ColumnArithmetic, EveryPairGivesTheScalarBytesAndStatus) {
    const std::vector<Real::Bytes> words = Operands();
    std::vector<Real::Bytes> x;
    std::vector<Real::Bytes> y;
    for (const auto& a : words) {
        for (const auto& b : words) {
            // x repeats each word 13 times in a row while y runs through all 13, so a single call
            // over 169 elements covers every ordered pair.
            x.push_back(a);
            y.push_back(b);
        }
    }
    for (const Operation& op : kOperations) {
        std::vector<Real::Bytes> out(x.size());
        // The filling shows up any element whose status the column function fails to write.
        std::vector<std::uint8_t> status(x.size(), 0xEE);
        std::size_t expectedFailures = 0;
        // Each operand is a start address and a step in bytes. A step of RealSize means the reals
        // lie one directly after another.
        const std::size_t failures =
            op.Columns({x[0].data(), RealSize}, {y[0].data(), RealSize}, x.size(), out[0].data(), status.data());
        for (std::size_t k = 0; k < x.size(); ++k) {
            Real::Bytes word{};
            const ElementStatus s = Expected(Real::FromBytes(x[k]), Real::FromBytes(y[k]), op.Scalar, word);
            // The comparison counts as 1 or 0, so this tallies every status other than Ok, which
            // is what the column function returns.
            expectedFailures += s != ElementStatus::Ok;
            EXPECT_EQ(status[k], static_cast<std::uint8_t>(s)) << op.Name << " element " << k;
            // The bytes are compared for failed elements too, where both sides must hold
            // MissingWord.
            EXPECT_EQ(out[k], word) << op.Name << " element " << k;
        }
        EXPECT_EQ(failures, expectedFailures) << op.Name;
        // Without a failure among the operands the count above would compare 0 with 0 and prove
        // nothing.
        EXPECT_GT(failures, 0u) << op.Name << ": the operands include failures";
    }
}

TEST(ColumnArithmetic, AStepOfZeroRepeatsOneOperand) {
    const std::vector<Real::Bytes> words = Operands();
    const Real::Bytes two = Real::FromInt(2).ToBytes();
    std::vector<Real::Bytes> out(words.size());
    std::vector<std::uint8_t> status(words.size());
    // With a step of 0 the address never moves, so the same eight bytes of two serve every element
    // while the second operand advances.
    MultiplyColumns({two.data(), 0}, {words[0].data(), RealSize}, words.size(), out[0].data(), status.data());
    for (std::size_t k = 0; k < words.size(); ++k) {
        Real::Bytes word{};
        // Expected also fills word, which the check of the bytes below relies on, so this call has
        // to come first.
        EXPECT_EQ(status[k],
                  static_cast<std::uint8_t>(Expected(Real::FromBytes(two), Real::FromBytes(words[k]), Multiply, word)));
        EXPECT_EQ(out[k], word) << k;
    }
}

TEST(ColumnArithmetic, CopyColumnCopiesEveryFieldAndMarksTheFormsNotCanonical) {
    const std::vector<Real::Bytes> words = Operands();
    // Records of 11 bytes with the real at byte 2.
    std::vector<std::uint8_t> records(words.size() * 11, 0xEE);
    // Record k starts at byte 11k, so its real begins at 11k + 2: for record 1 that is bytes 13 to
    // 20. The bytes around it stay 0xEE, and a read at a wrong offset would bring them into the
    // result.
    for (std::size_t k = 0; k < words.size(); ++k)
        std::copy(words[k].begin(), words[k].end(), records.begin() + static_cast<std::ptrdiff_t>(k * 11 + 2));
    std::vector<Real::Bytes> out(words.size());
    std::vector<std::uint8_t> status(words.size());
    const std::size_t failures = CopyColumn({records.data() + 2, 11}, words.size(), out[0].data(), status.data());
    std::size_t expected = 0;
    for (std::size_t k = 0; k < words.size(); ++k) {
        const bool ok = Real::FromBytes(words[k]).CheckForm().ok();
        expected += !ok;
        // A copy keeps the bytes even when they are not canonical. Only the status marks them,
        // unlike the arithmetic, which replaces them with MissingWord.
        EXPECT_EQ(out[k], words[k]) << k;
        EXPECT_EQ(status[k], static_cast<std::uint8_t>(ok ? ElementStatus::Ok : ElementStatus::NotCanonical)) << k;
    }
    EXPECT_EQ(failures, expected);
    // The count above comes from CheckForm itself, so this fixed number also catches a form check
    // that lets a bad word pass.
    EXPECT_EQ(failures, 3u);
}

}  // namespace
