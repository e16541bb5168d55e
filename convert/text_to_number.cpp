#include "convert/text_to_number.hpp"

#include <cstddef>

#include "decimal/constants.hpp"
#include "decimal/work_form.hpp"

namespace decreal {

namespace {

constexpr int KeptDigits = 2 * (DecLength - 1);
constexpr int SmallestExponent = -64;
constexpr int LargestExponent = 63;

constexpr bool IsWhiteSpace(std::uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
constexpr bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// Reads the text one character at a time; past the end of the span the current character is
// the zero byte that ends every text.
class TextScanner {
public:
    explicit TextScanner(std::span<const std::uint8_t> text) : text_(text) { Advance(); }
    void Advance() { current_ = next_ < text_.size() ? text_[next_++] : 0; }
    [[nodiscard]] std::uint8_t Current() const { return current_; }

private:
    std::span<const std::uint8_t> text_;
    std::size_t next_ = 0;
    std::uint8_t current_ = 0;
};

// The first 14 significant digits, packed two to a byte into bytes 1..7 of a stored real.
class KeptMantissa {
public:
    void Append(std::uint8_t digit) {
        if (count_ >= KeptDigits) return;
        auto& b = bytes_.Bytes[static_cast<std::size_t>(1 + count_ / 2)];
        b = static_cast<std::uint8_t>(count_ % 2 == 0 ? digit << 4 : b | digit);
        ++count_;
    }
    [[nodiscard]] bool Empty() const { return count_ == 0; }
    DecReal& Bytes() { return bytes_; }

private:
    DecReal bytes_{};
    int count_ = 0;
};

}  // namespace

Status DecFromText(WorkContext& ctx, std::span<const std::uint8_t> text, DecReal& r) {
    TextScanner scan(text);
    while (IsWhiteSpace(scan.Current())) scan.Advance();
    ctx.WorkSign = SignNonNegative;
    const std::uint8_t first = scan.Current();
    if (first == '-') ctx.WorkSign = SignNegative;
    if (first == '-' || first == '+' || first == '0') {
        scan.Advance();
        while (scan.Current() == '0') scan.Advance();
    }

    // Counts one per character, so it cannot wrap for any text that fits in memory.
    std::int64_t exponent = 0;
    bool integerPart = true;
    if (scan.Current() == '.') {
        integerPart = false;
        scan.Advance();
        while (scan.Current() == '0') {
            --exponent;
            scan.Advance();
        }
    }
    KeptMantissa mantissa;
    for (;;) {
        const std::uint8_t c = scan.Current();
        if (IsDigit(c)) {
            if (integerPart) ++exponent;
            mantissa.Append(static_cast<std::uint8_t>(c - '0'));
        } else if (c == '.' && integerPart) {
            integerPart = false;
        } else {
            break;
        }
        scan.Advance();
    }

    if (mantissa.Empty() || exponent < SmallestExponent) {
        MakeDecZero(r);
        return Status::Ok;
    }
    if (exponent > LargestExponent) {
        ctx.Overflow = true;
        r = ctx.WorkSign == SignNegative ? DecMostNegative : DecLargest;
        return Status::Failed;
    }
    r = mantissa.Bytes();
    r.Bytes[0] = static_cast<std::uint8_t>(exponent + 0xC0);
    if (ctx.WorkSign == SignNegative) ComplementInPlace(r);
    return Status::Ok;
}

}  // namespace decreal
