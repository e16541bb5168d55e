#include "convert/number_to_text.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include "decimal/work_form.hpp"

namespace decreal {

namespace {

constexpr int StoredDigits = 2 * (DecLength - 1);
constexpr int DigitAreaLength = 80;

// The magnitude rounded to a number of decimals: Length digit characters without leading
// zeros, standing for 0.digits x 10^Exponent.
struct RoundedDigits {
    std::array<char, DigitAreaLength + 1> Area{};
    int Length = 0;
    int Exponent = 0;
    bool Negative = false;
};

char StoredDigit(const WorkReal& w, int k) {
    const std::uint8_t b = w.Mantissa[static_cast<std::size_t>(1 + k / 2)];
    return static_cast<char>('0' + (k % 2 == 0 ? b >> 4 : b & 0x0F));
}

// Removes the last of n digits and rounds half up on it.
void RoundOffLastDigit(RoundedDigits& r, int n) {
    char* area = r.Area.data();
    r.Length = n - 1;
    if (area[n - 1] < '5') return;
    int k = r.Length - 1;
    while (k >= 0 && area[k] == '9') area[k--] = '0';
    if (k >= 0) {
        ++area[k];
        return;
    }
    area[0] = '1';
    ++r.Exponent;
    // The string keeps Exponent + decimals digits: one more for the carry, unless it was empty.
    if (r.Length == 0) {
        r.Length = 1;
    } else {
        area[r.Length++] = '0';
    }
}

// x must not be the canonical zero.
void RoundToDecimals(WorkContext& ctx, const DecReal& x, int decimals, RoundedDigits& r) {
    ctx.WorkLength = DecLength;
    WorkReal w;
    Unpack(ctx, x, w);
    r.Negative = ctx.WorkSign == SignNegative;
    r.Exponent = w.Exponent;
    if (r.Exponent < -decimals) return;
    const auto n = static_cast<int>(std::min<std::int64_t>(std::int64_t{r.Exponent} + decimals + 1, DigitAreaLength));
    const int stored = std::min(n, StoredDigits);
    for (int k = 0; k < stored; ++k) r.Area[static_cast<std::size_t>(k)] = StoredDigit(w, k);
    std::memset(r.Area.data() + stored, '0', static_cast<std::size_t>(n - stored));
    RoundOffLastDigit(r, n);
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

void PutDigits(std::uint8_t* out, const char* digits, int count) {
    if (count > 0) std::memcpy(out, digits, static_cast<std::size_t>(count));
}

}  // namespace

Status DecToText(WorkContext& ctx, const DecReal& x, int decimals, int width, std::span<std::uint8_t> out,
                 TextVariant variant) {
    const int lead = variant == TextVariant::LeadingZero ? 1 : 0;
    if (decimals < 0) return Status::Failed;
    const std::int64_t positions = std::int64_t{width} - decimals;
    if (positions - lead < 0) return Status::Failed;
    if (DecTextBytes(decimals, width) > static_cast<std::int64_t>(out.size())) return Status::Failed;
    const auto p = static_cast<int>(positions);

    std::uint8_t* text = out.data();
    WriteLayout(text, p, decimals, variant);
    if (DecIsZero(x)) return Status::Ok;

    RoundedDigits r;
    RoundToDecimals(ctx, x, decimals, r);
    const int e = r.Exponent;
    if (e >= 1) {
        if (p < e) return Status::Failed;
        if (r.Negative) text[p - e] = '-';
        PutDigits(text + p - e + 1, r.Area.data(), e);
        PutDigits(text + p + 2, r.Area.data() + e, std::min(r.Length - e, decimals));
        return Status::Ok;
    }
    if (e + decimals <= 0) return Status::Ok;
    if (r.Negative) text[p - lead] = '-';
    PutDigits(text + p + 2 - e, r.Area.data(), std::min(r.Length, e + decimals));
    return Status::Ok;
}

}  // namespace decreal
