#include "convert/number_to_text.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include "convert/character_words.hpp"
#include "decimal/bcd_words.hpp"
#include "decimal/fast_paths.hpp"
#include "decimal/step_observer.hpp"
#include "decimal/work_form.hpp"

namespace decreal {

namespace {

constexpr int StoredDigits = 2 * (DecLength - 1);

// The magnitude rounded to d decimals: e + d digits without leading zeros, standing for
// 0.digits x 10^Exponent. Only the first Count are kept; every digit after them is "0", since
// nothing beyond the 14 stored digits can be other than zero.
struct RoundedDigits {
    // Two more than the stored digits: room for the word that writes the last six.
    std::array<char, StoredDigits + 2> Digits{};
    int Count = 0;
    int Exponent = 0;
    bool Negative = false;
};

void CopyStoredDigits(const WorkReal& w, RoundedDigits& r) {
    for (int k = 1; k < DecLength; ++k) {
        const std::uint8_t b = w.Mantissa[static_cast<std::size_t>(k)];
        r.Digits[static_cast<std::size_t>(2 * k - 2)] = static_cast<char>('0' + (b >> 4));
        r.Digits[static_cast<std::size_t>(2 * k - 1)] = static_cast<char>('0' + (b & 0x0F));
    }
}

// The 14 digits of a magnitude word, the first eight and the last six (and two zeros after them).
void CopyWordDigits(std::uint64_t magnitude, RoundedDigits& r) {
    StoreDigitCharacters(reinterpret_cast<std::uint8_t*>(r.Digits.data()), magnitude);
}

// Drops the last of the first n stored digits and rounds half up on it.
void RoundOffDigit(RoundedDigits& r, int n) {
    char* digits = r.Digits.data();
    r.Count = n - 1;
    if (digits[n - 1] < '5') return;
    int k = r.Count - 1;
    while (k >= 0 && digits[k] == '9') digits[k--] = '0';
    if (k >= 0) {
        ++digits[k];
        return;
    }
    // All nines, or no digit left: "1" and zeros, one integer digit more.
    digits[0] = '1';
    r.Count = 1;
    ++r.Exponent;
}

// x must not be the canonical zero. A canonical word (when wordLevel) gives its sign, exponent and
// digits straight from the word, the same as its working form has them.
void RoundToDecimals(const DecReal& x, int decimals, bool wordLevel, RoundedDigits& r) {
    const std::uint64_t word = LoadWord(x.Bytes.data());
    if (wordLevel && IsCanonicalWord(word)) {
        const std::uint64_t magnitude = MagnitudeWord(word);
        r.Negative = IsNegativeWord(word);
        r.Exponent = WordExponent(magnitude);
        if (r.Exponent < -decimals) return;
        CopyWordDigits(magnitude, r);
    } else {
        WorkReal w;
        Unpack(DecLength, x, w);
        r.Negative = w.Sign == SignNegative;
        r.Exponent = w.Exponent;
        if (r.Exponent < -decimals) return;
        CopyStoredDigits(w, r);
    }
    const std::int64_t n = std::int64_t{r.Exponent} + decimals + 1;
    if (n > StoredDigits) {
        r.Count = StoredDigits;
    } else {
        RoundOffDigit(r, static_cast<int>(n));
    }
}

// Writes digits first .. first + count - 1 of r.
void PutDigits(std::uint8_t* out, const RoundedDigits& r, int first, int count) {
    const int kept = std::clamp(r.Count - first, 0, count);
    CopyShort(out, reinterpret_cast<const std::uint8_t*>(r.Digits.data()) + first, static_cast<std::size_t>(kept));
    if (count > kept) std::memset(out + kept, '0', static_cast<std::size_t>(count - kept));
}

void WriteLayout(std::uint8_t* out, int p, int decimals, TextVariant variant) {
    std::memset(out, ' ', static_cast<std::size_t>(p));
    out[p] = variant == TextVariant::LeadingZero ? '0' : ' ';
    std::uint8_t* end = out + p + 1;
    if (decimals > 0) {
        *end++ = '.';
        std::memset(end, '0', static_cast<std::size_t>(decimals));
        end += decimals;
    }
    *end = 0;
}

void WriteText(const DecReal& x, int decimals, int width, std::span<std::uint8_t> out, TextVariant variant, bool wordLevel,
               Status& status) {
    const int lead = variant == TextVariant::LeadingZero ? 1 : 0;
    const std::int64_t positions = std::int64_t{width} - decimals;
    if (decimals < 0 || positions - lead < 0 || DecTextBytes(decimals, width) > static_cast<std::int64_t>(out.size())) {
        status.Raise(Condition::Refused);
        return;
    }
    const auto p = static_cast<int>(positions);

    std::uint8_t* text = out.data();
    WriteLayout(text, p, decimals, variant);
    if (DecIsZero(x)) return;

    RoundedDigits r;
    RoundToDecimals(x, decimals, wordLevel, r);
    const int e = r.Exponent;
    if (e >= 1) {
        if (p < e) {
            status.Raise(Condition::Overflow);
            return;
        }
        if (r.Negative) text[p - e] = '-';
        PutDigits(text + p - e + 1, r, 0, e);
        PutDigits(text + p + 2, r, e, decimals);
        return;
    }
    if (e + decimals <= 0) return;
    if (r.Negative) text[p - lead] = '-';
    PutDigits(text + p + 2 - e, r, 0, e + decimals);
}

}  // namespace

// The library's own entry has the writer in line.
[[gnu::flatten]] void DecToText(const DecReal& x, int decimals, int width, std::span<std::uint8_t> out, TextVariant variant,
                                Status& status) {
    WriteText(x, decimals, width, out, variant, FastPaths, status);
}

void DecToTextLiteral(const DecReal& x, int decimals, int width, std::span<std::uint8_t> out, TextVariant variant,
                      Status& status) {
    WriteText(x, decimals, width, out, variant, false, status);
}

void DecToTextSteps(const DecReal& x, int decimals, int width, std::span<std::uint8_t> out, TextVariant variant, Status& status,
                    const StepSink& sink) {
    WriteText(x, decimals, width, out, variant, false, status);
    if (status.Failed()) return;
    for (std::size_t k = 0; k < out.size() && out[k] != 0; ++k) sink(CharacterStep("wrote", k, out[k]));
}

}  // namespace decreal
