// Text to number and number to text, ours beside BID64's string conversions.

#include <array>

#include "bench/compare_pair.hpp"
#include "convert/number_to_text.hpp"
#include "convert/text_to_number.hpp"

namespace decreal::bench {

namespace {

// Values from 1E-9 to about 1E15 of both signs, as fixed-point texts.
const Operands& TextValues() {
    static const Operands o = MakeReals(13, -8, 15, Signs::Both);
    return o;
}

using Texts = std::array<FixedText, OperandCount>;
const Texts& FixedTexts() {
    // Built once on first use from the same values that the totext pair formats, so making the
    // texts stays outside the timed calls.
    static const Texts texts = [] {
        Texts t{};
        for (std::size_t k = 0; k < OperandCount; ++k) t[k] = FixedPointText(TextValues()[k].Dec);
        return t;
    }();
    return texts;
}

constexpr int Decimals = 4;
// 24 positions less 4 decimals leave 20 before the point, enough for the 15 integer digits of
// TextValues, so Overflow does not arise. The field takes 24 + 3 = 27 bytes and fits the 64-byte
// buffer.
constexpr int Width = 24;

const bool registered = [] {
    RegisterPair(
        "tonum",
        [](benchmark::State& state) {
            Status status;
            Unary(state, FixedTexts(), [&](const FixedText& text) {
                DecReal r;
                DecFromText(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), r, status);
                return r;
            });
        },
        [](benchmark::State& state) {
            // bid64_from_string takes a non-const pointer, so it works on a copy, made before the
            // loop starts.
            Texts texts = FixedTexts();
            _IDEC_flags flags = 0;
            Unary(state, texts, [&](FixedText& text) { return bid64_from_string(text.data(), BidRounding, &flags); });
        });
    RegisterPair(
        "totext",
        [](benchmark::State& state) {
            std::array<std::uint8_t, 64> out{};
            Status status;
            Unary(state, TextValues(), [&](const Operand& x) {
                DecToText(x.Dec, Decimals, Width, out, TextVariant::LeadingZero, status);
                return out[0];
            });
        },
        [](benchmark::State& state) {
            // bid64_to_string writes a sign, the coefficient and an exponent rather than a
            // fixed-point field, so it takes no width or decimals and the two texts differ in
            // form.
            std::array<char, 64> out{};
            _IDEC_flags flags = 0;
            Unary(state, TextValues(), [&](const Operand& x) {
                bid64_to_string(out.data(), x.Bid, &flags);
                return out[0];
            });
        });
    return true;
}();

}  // namespace

}  // namespace decreal::bench
