#include "convert/text_to_number.hpp"

#include <cstddef>

#include "decimal/constants.hpp"
#include "decimal/fast_switch.hpp"
#include "decimal/step_observer.hpp"
#include "decimal/stored_word.hpp"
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
    // The digits of bytes 1..7 of the stored real: digit 1 in the high nibble of byte 1,
    // missing digits zero.
    [[nodiscard]] std::uint64_t Digits() const { return Nibbles << (4 * (KeptDigits - Count)); }
    void PackInto(DecReal& r) const {
        std::uint64_t m = Digits();
        for (int k = DecLength - 1; k >= 1; --k, m >>= 8) r.Bytes[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(m);
    }
};

// The text read one character at a time; past the end of the span the current character is
// the zero byte that ends every text. Each character taken is told to the sink, as what it was.
template <typename Sink>
class TextScanner {
public:
    TextScanner(std::span<const std::uint8_t> text, Sink sink) : text_(text), sink_(sink) {}
    [[nodiscard]] std::uint8_t Current() const { return next_ < text_.size() ? text_[next_] : 0; }
    [[nodiscard]] std::size_t Position() const { return next_; }
    void Advance(const char* what) {
        if constexpr (Observes<Sink>) sink_(CharacterStep(what, next_, Current()));
        ++next_;
    }
    // Where the reading stopped, and at which character.
    void Stop() const {
        if constexpr (Observes<Sink>) sink_(CharacterStep("stops at", next_, Current()));
    }

    // Skips the current character while it is `c`; returns how many were skipped.
    std::size_t Skip(std::uint8_t c, const char* what) {
        const std::size_t start = next_;
        while (Current() == c) Advance(what);
        return next_ - start;
    }
    // Takes the run of digits at the current character; returns its length.
    std::size_t TakeDigits(KeptDigitsBcd& kept) {
        const std::size_t start = next_;
        if constexpr (!Observes<Sink>) {
            // Nothing to tell: the run read in a loop of its own, the digits gathered in
            // registers without a branch on how many are kept.
            const std::uint8_t* p = text_.data();
            const std::size_t size = text_.size();
            std::uint64_t nibbles = kept.Nibbles;
            int count = kept.Count;
            std::size_t k = next_;
            for (; k < size && IsDigit(p[k]); ++k) {
                const bool keep = count < KeptDigits;
                nibbles = keep ? nibbles << 4 | static_cast<std::uint64_t>(p[k] - '0') : nibbles;
                count += keep ? 1 : 0;
            }
            kept.Nibbles = nibbles;
            kept.Count = count;
            next_ = k;
            return k - start;
        }
        for (std::uint8_t c = Current(); IsDigit(c); c = Current()) {
            const char* what = kept.Count < KeptDigits ? "digit kept" : "digit cut";
            kept.Append(c);
            Advance(what);
        }
        return next_ - start;
    }

private:
    std::span<const std::uint8_t> text_;
    [[no_unique_address]] Sink sink_;
    std::size_t next_ = 0;
};

// TONUM, each character read told to `sink`.
template <typename Sink>
NumberReading FromText(std::span<const std::uint8_t> text, DecReal& r, Status& status, const Sink& sink) {
    TextScanner<Sink> scan(text, sink);
    while (IsWhiteSpace(scan.Current())) scan.Advance("blank");
    NumberReading reading;
    reading.Start = scan.Position();
    const std::uint8_t first = scan.Current();
    const bool negative = first == '-';
    std::size_t digits = 0;  // taken, zeros included
    if (first == '-' || first == '+' || first == '0') {
        scan.Advance(first == '0' ? "leading zero" : "sign");
        digits = (first == '0' ? 1 : 0) + scan.Skip('0', "leading zero");
    }

    // Digits before the point raise the exponent, zeros between the point and the first
    // significant digit lower it: one count per character, so it cannot wrap.
    std::int64_t exponent = 0;
    KeptDigitsBcd kept;
    if (scan.Current() == '.') {
        scan.Advance("point");
        const std::size_t zeros = scan.Skip('0', "zero after the point");
        exponent = -static_cast<std::int64_t>(zeros);
        digits += zeros + scan.TakeDigits(kept);
    } else {
        const std::size_t whole = scan.TakeDigits(kept);
        exponent = static_cast<std::int64_t>(whole);
        digits += whole;
        if (scan.Current() == '.') {
            scan.Advance("point");
            digits += scan.TakeDigits(kept);
        }
    }
    scan.Stop();
    reading.End = scan.Position();
    reading.Digit = digits != 0;

    if (kept.Count == 0 || exponent < SmallestExponent) {
        MakeDecZero(r);
        return reading;
    }
    if (exponent > LargestExponent) {
        status.Raise(Condition::Overflow);
        r = negative ? DecMostNegative : DecLargest;
        return reading;
    }
    if constexpr (FastPaths && !Observes<Sink>) {
        // The word at once; the first kept digit is never 0, every zero before it passed over.
        StoreWord(r.Bytes.data(), ComposeWord(negative, static_cast<int>(exponent), kept.Digits()).Word);
    } else {
        r.Bytes[0] = static_cast<std::uint8_t>(exponent + 0xC0);
        kept.PackInto(r);
        if (negative) ComplementInPlace(r);
    }
    return reading;
}

}  // namespace

NumberReading DecReadNumber(std::span<const std::uint8_t> text, DecReal& r, Status& status) {
    return FromText(text, r, status, NoSteps{});
}

void DecFromText(std::span<const std::uint8_t> text, DecReal& r, Status& status) { FromText(text, r, status, NoSteps{}); }

void DecFromTextSteps(std::span<const std::uint8_t> text, DecReal& r, Status& status, const StepSink& sink) {
    FromText(text, r, status, sink);
}

}  // namespace decreal
