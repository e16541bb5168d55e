// Arbitrary inputs to the text conversions: nothing outside the given span is read or written,
// and every result is a well-formed real or text. Seeded and bounded, so a failure repeats;
// run under the sanitizers to catch reads past the end.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <random>
#include <string_view>
#include <vector>

#include "convert/number_to_text.hpp"
#include "convert/text_to_number.hpp"
#include "decimal/constants.hpp"
#include "decimal/step_observer.hpp"
#include "decimal/work_form.hpp"
#include "tests/support/hex.hpp"
#include "tests/support/status.hpp"

namespace decreal {
namespace {

using namespace std::string_view_literals;

// Each test builds its own Fuzz from this seed, so its inputs don't depend on which other tests
// ran before it.
constexpr std::uint64_t Seed = 0x7E57'DEC0'0000'0042;
constexpr int Rounds = 100000;
constexpr std::size_t GuardBytes = 16;
// A byte that is no digit, blank, sign, point or terminator, so a character of a written text
// can't pass for an untouched guard.
constexpr std::uint8_t Guard = 0xA5;

class Fuzz {
public:
    // Both ends are included, so an index into n items is drawn from 0 to n - 1, and low must not
    // exceed high.
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    bool OneIn(int n) { return Between(1, n) == 1; }
    std::uint8_t Byte() { return static_cast<std::uint8_t>(Between(0, 255)); }

    // A canonical real: any exponent, 14 digits with a nonzero first one, either sign.
    DecReal ValidReal() {
        // The exponent is stored with 0xC0 added, so -64 to 63 fills the bytes 0x80 to 0xFF. The
        // nonzero first digit keeps the real normalized: 0.05 must be held as exponent -1 with
        // digit 5, not as exponent 0 with digits 05.
        DecReal x;
        x.Bytes[0] = static_cast<std::uint8_t>(Between(-64, 63) + 0xC0);
        for (int k = 1; k < DecLength; ++k) {
            x.Bytes[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(Between(k == 1 ? 1 : 0, 9) << 4 | Between(0, 9));
        }
        // A negative is the ten's complement of its magnitude, so C110000000000000 (1) becomes
        // 3E90000000000000 (-1).
        if (OneIn(2)) ComplementInPlace(x);
        return x;
    }

    // The digits may exceed 9 and the first may be 0, so callers can demand memory bounds for such
    // input but not a sensible number.
    DecReal AnyBytes() {
        DecReal x;
        for (auto& b : x.Bytes) b = Byte();
        return x;
    }

    // Mostly small counts around the field sizes, sometimes extremes.
    int Count() {
        // Values at which an int sum or difference overflows, or a 16-bit count changes sign or
        // wraps.
        constexpr std::array extremes{INT_MIN, INT_MIN + 1, -32768, -1, 0, 32767, 65535, INT_MAX - 2, INT_MAX};
        if (OneIn(16)) return extremes[static_cast<std::size_t>(Between(0, static_cast<int>(extremes.size()) - 1))];
        return Between(-4, 300);
    }

    // Bytes drawn mostly from what the scanner looks at.
    std::uint8_t TextByte() {
        // The repeated zeros, points and signs make leading zeros and misplaced marks common. The
        // sv suffix is needed: a view built from a plain pointer would end at the embedded zero
        // byte and lose the characters after it.
        constexpr std::string_view alphabet = "0000000123456789..--++ \t\n\r\f\v\0e,x"sv;
        if (OneIn(4)) return Byte();
        return static_cast<std::uint8_t>(alphabet[static_cast<std::size_t>(Between(0, static_cast<int>(alphabet.size()) - 1))]);
    }

private:
    std::mt19937_64 rng_{Seed};
};

// Zero is accepted first, because its leading digit is 0. The digit rules hold for the magnitude,
// so a negative is complemented before they are checked: -9.9999999999999 is stored as
// 3E00000000000001, whose leading digit is 0 although the real is normalized.
bool IsWellFormed(const DecReal& x) {
    if (x == DecZero) return true;
    DecReal m = x;
    if (DecSignBit(m) == SignNegative) ComplementInPlace(m);
    if ((m.Bytes[1] >> 4) == 0) return false;
    return std::all_of(m.Bytes.begin() + 1, m.Bytes.end(), [](std::uint8_t b) { return (b >> 4) <= 9 && (b & 0x0F) <= 9; });
}

// The test's own statement of which fields must fail. With d = 4 and w = 4 no place is left before
// the point, which LeadingZero refuses and NoLeadingZero accepts if the span is large enough. The
// difference is taken in 64 bits, since w = INT_MIN with a positive d would overflow an int.
bool Refused(int d, int w, TextVariant v, std::size_t size) {
    const std::int64_t p = std::int64_t{w} - d;
    return d < 0 || p - (v == TextVariant::LeadingZero ? 1 : 0) < 0 || DecTextBytes(d, w) > static_cast<std::int64_t>(size);
}

TEST(TextFuzz, DecToTextWritesOnlyInsideItsSpanForAnyInput) {
    Fuzz fuzz;
    for (int round = 0; round < Rounds; ++round) {
        const bool valid = fuzz.OneIn(2);
        const DecReal x = valid ? fuzz.ValidReal() : fuzz.AnyBytes();
        const int d = fuzz.Count();
        // Independent counts seldom make a usable field, so half the widths are derived from d.
        // The sum is formed in 64 bits and clamped, because d may already be INT_MAX.
        const int w = fuzz.OneIn(2)
                          ? fuzz.Count()
                          : static_cast<int>(std::clamp<std::int64_t>(std::int64_t{d} + fuzz.Between(-2, 70), INT_MIN, INT_MAX));
        const auto variant = fuzz.OneIn(2) ? TextVariant::LeadingZero : TextVariant::NoLeadingZero;
        const std::int64_t needed = DecTextBytes(d, w);
        // The span is exactly as long as the text needs, or one byte short in one of eight rounds,
        // so a single byte too many lands in the guard and the smallest shortage must be refused.
        const std::size_t size = needed >= 1 && needed <= 400 ? static_cast<std::size_t>(needed - (fuzz.OneIn(8) ? 1 : 0))
                                                              : static_cast<std::size_t>(fuzz.Between(0, 400));
        std::vector<std::uint8_t> buffer(GuardBytes + size + GuardBytes, Guard);
        const std::span<std::uint8_t> out(buffer.data() + GuardBytes, size);
        const Status status = test::Raised(DecToText, x, d, w, out, variant);

        SCOPED_TRACE(testing::Message() << "round " << round << " x " << test::ToHex(x.Bytes.data(), DecLength) << " d " << d
                                        << " w " << w << " variant " << static_cast<int>(variant) << " size " << size);
        ASSERT_TRUE(std::all_of(buffer.begin(), buffer.begin() + GuardBytes, [](std::uint8_t b) { return b == Guard; }));
        ASSERT_TRUE(std::all_of(buffer.end() - GuardBytes, buffer.end(), [](std::uint8_t b) { return b == Guard; }));
        // A refusal must come before the first write: the whole span still holds the guard value.
        if (Refused(d, w, variant, size)) {
            ASSERT_TRUE(status.Failed());
            ASSERT_TRUE(std::all_of(out.begin(), out.end(), [](std::uint8_t b) { return b == Guard; }));
            continue;
        }
        const auto text = out.first(static_cast<std::size_t>(needed));
        ASSERT_EQ(text.back(), 0);
        // With the last byte zero and no other zero, the text fills its field completely, even
        // when the real's bytes were arbitrary.
        ASSERT_EQ(std::count(text.begin(), text.end(), std::uint8_t{0}), 1);
        // The character set is promised for canonical reals; arbitrary bytes may hold digits above
        // 9.
        if (valid) {
            ASSERT_TRUE(std::all_of(text.begin(), text.end() - 1,
                                    [](std::uint8_t c) { return c == ' ' || c == '-' || c == '.' || (c >= '0' && c <= '9'); }));
            ASSERT_LE(std::count(text.begin(), text.end(), std::uint8_t{'-'}), 1);
        }
    }
}

TEST(TextFuzz, DecFromTextReadsOnlyItsSpanAndGivesAWellFormedReal) {
    Fuzz fuzz;
    for (int round = 0; round < Rounds; ++round) {
        const int length = fuzz.OneIn(64) ? fuzz.Between(0, 5000) : fuzz.Between(0, 80);
        // The vector has exactly the text's length and no added terminator, so a read past the end
        // leaves the allocation, where the sanitizers see it.
        std::vector<std::uint8_t> text(static_cast<std::size_t>(length));
        const bool random = fuzz.OneIn(4);
        for (auto& c : text) c = random ? fuzz.Byte() : fuzz.TextByte();
        DecReal r = test::Hex("0123456789ABCDEF");
        const Status status = test::Raised(DecFromText, text, r);

        SCOPED_TRACE(testing::Message() << "round " << round << " length " << length);
        if (!status.Failed()) {
            ASSERT_TRUE(IsWellFormed(r)) << test::ToHex(r.Bytes.data(), DecLength);
        } else {
            // A failing text still stores a result, the saturated value of its sign, and overflow
            // is the one condition allowed here.
            ASSERT_TRUE(r == DecLargest || r == DecMostNegative) << test::ToHex(r.Bytes.data(), DecLength);
            ASSERT_EQ(status, Status{Condition::Overflow});
        }
    }
}

// The library's reading forms the stored word at once; the explained one byte by byte, as the
// reference. Both give the same real and conditions for any text.
TEST(TextFuzz, DecFromTextAgreesWithItsExplainedReading) {
    Fuzz fuzz;
    // The step reading needs a sink for its events; this one drops them, since the result and the
    // status are all that is compared.
    const StepSink quiet([](void*, const StepEvent&) {}, nullptr);
    for (int round = 0; round < Rounds; ++round) {
        std::vector<std::uint8_t> text(static_cast<std::size_t>(fuzz.Between(0, 90)));
        for (auto& c : text) c = fuzz.TextByte();
        DecReal fast;
        DecReal literal;
        Status fastStatus;
        Status literalStatus;
        DecFromText(text, fast, fastStatus);
        DecFromTextSteps(text, literal, literalStatus, quiet);
        ASSERT_EQ(fast, literal) << "round " << round;
        ASSERT_EQ(fastStatus, literalStatus) << "round " << round;
    }
}

// Every real written with all of its 14 digits reads back as itself, in both variants.
TEST(TextFuzz, AllDigitsWrittenReadBackExactly) {
    Fuzz fuzz;
    for (int round = 0; round < Rounds / 4; ++round) {
        const DecReal x = fuzz.ValidReal();
        WorkReal unpacked;
        Unpack(DecLength, x, unpacked);
        // The exponent comes from the unpacked form because a negative stores its exponent byte
        // complemented.
        const int e = unpacked.Exponent;
        // The 14th digit stands 14 - e places after the point. For 3.1415926535897, e is 1, so d =
        // 13 and w = 14. For e = -64, d = 78 and w = 79, which still fits the 256 bytes. From e =
        // 14 on there are no decimals.
        const int d = std::max(0, 14 - e);
        const int w = std::max(e, 1) + d;
        for (const TextVariant v : {TextVariant::LeadingZero, TextVariant::NoLeadingZero}) {
            std::array<std::uint8_t, 256> out{};
            ASSERT_FALSE(test::Raised(DecToText, x, d, w, out, v).Failed());
            DecReal back;
            // The whole array is passed, so the reader must skip the padding blanks and stop at
            // the terminator by itself.
            ASSERT_FALSE(test::Raised(DecFromText, out, back).Failed());
            ASSERT_EQ(back, x) << reinterpret_cast<const char*>(out.data());
        }
    }
}

}  // namespace
}  // namespace decreal
