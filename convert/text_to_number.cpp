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
constexpr bool IsDigit(std::uint8_t c) { return static_cast<unsigned>(c - '0') < 10; }

// The first 14 significant digits, gathered as BCD nibbles.
struct KeptDigitsBcd {
    std::uint64_t Nibbles = 0;
    int Count = 0;

    void Append(std::uint8_t c) {
        if (Count == KeptDigits) return;
        Nibbles = Nibbles << 4 | static_cast<std::uint64_t>(c - '0');
        ++Count;
    }
    // Bytes 1..7 of the stored real: digit 1 in the high nibble of byte 1, missing digits zero.
    void PackInto(DecReal& r) const {
        std::uint64_t m = Nibbles << (4 * (KeptDigits - Count));
        for (int k = DecLength - 1; k >= 1; --k, m >>= 8) r.Bytes[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(m);
    }
};

// The text read one character at a time; past the end of the span the current character is
// the zero byte that ends every text.
class TextScanner {
public:
    explicit TextScanner(std::span<const std::uint8_t> text) : text_(text) {}
    [[nodiscard]] std::uint8_t Current() const { return next_ < text_.size() ? text_[next_] : 0; }
    void Advance() { ++next_; }

    // Skips the current character while it is `c`; returns how many were skipped.
    std::size_t Skip(std::uint8_t c) {
        const std::size_t start = next_;
        while (Current() == c) Advance();
        return next_ - start;
    }
    // Takes the run of digits at the current character; returns its length.
    std::size_t TakeDigits(KeptDigitsBcd& kept) {
        const std::size_t start = next_;
        for (std::uint8_t c = Current(); IsDigit(c); c = Current()) {
            kept.Append(c);
            Advance();
        }
        return next_ - start;
    }

private:
    std::span<const std::uint8_t> text_;
    std::size_t next_ = 0;
};

}  // namespace

void DecFromText(std::span<const std::uint8_t> text, DecReal& r, Status& status) {
    TextScanner scan(text);
    while (IsWhiteSpace(scan.Current())) scan.Advance();
    const std::uint8_t first = scan.Current();
    const bool negative = first == '-';
    if (first == '-' || first == '+' || first == '0') {
        scan.Advance();
        scan.Skip('0');
    }

    // Digits before the point raise the exponent, zeros between the point and the first
    // significant digit lower it: one count per character, so it cannot wrap.
    std::int64_t exponent = 0;
    KeptDigitsBcd kept;
    if (scan.Current() == '.') {
        scan.Advance();
        exponent = -static_cast<std::int64_t>(scan.Skip('0'));
        scan.TakeDigits(kept);
    } else {
        exponent = static_cast<std::int64_t>(scan.TakeDigits(kept));
        if (scan.Current() == '.') {
            scan.Advance();
            scan.TakeDigits(kept);
        }
    }

    if (kept.Count == 0 || exponent < SmallestExponent) {
        MakeDecZero(r);
        return;
    }
    if (exponent > LargestExponent) {
        status.Raise(Condition::Overflow);
        r = negative ? DecMostNegative : DecLargest;
        return;
    }
    r.Bytes[0] = static_cast<std::uint8_t>(exponent + 0xC0);
    kept.PackInto(r);
    if (negative) ComplementInPlace(r);
}

}  // namespace decreal
