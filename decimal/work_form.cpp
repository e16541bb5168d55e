/*
 * Converts between the 8-byte stored real, where a negative value is held complemented, and the
 * working form with separate sign, signed exponent and BCD mantissa, and normalises, rounds and
 * zero-tests. Mantissa bytes are handled as words with byte 1 uppermost, masked to the working
 * length. Pack only truncates, so a result to be rounded goes through RoundWork first.
 */
#include "decimal/work_form.hpp"

#include <algorithm>

#include "decimal/bcd_bytes.hpp"
#include "decimal/bcd_words.hpp"
#include "decimal/constants.hpp"
#include "decimal/mantissa_words.hpp"

namespace decreal {

namespace {

// A working exponent byte read as a signed number.
constexpr int SignExtendExponent(std::uint8_t b) { return static_cast<std::int8_t>(b); }

}  // namespace

void Unpack(int L, const DecReal& src, WorkReal& dst) {
    dst.Sign = src.Bytes[0] & 0x80;
    std::uint8_t byte0 = src.Bytes[0];
    const int copied = std::min(DecLength, L);
    MantissaWords digits{LoadWord(src.Bytes.data()) << 8 & MantissaMask(copied - 1).High, 0};
    if (dst.Sign == SignNegative) {
        byte0 = static_cast<std::uint8_t>(~byte0);
        // The cut digits are followed by zeros, so the complement of all 30 is theirs.
        digits = BcdSubtractMantissas({}, digits);
    }
    dst.Mantissa[0] = 0;
    StoreMantissa(dst.Mantissa.data(), digits);
    // Stored exponents are biased by 0xC0: 0xC1 gives 1 and 0x80 gives -64; a negative's 0x3E is
    // first inverted to 0xC1.
    dst.Exponent = SignExtendExponent(static_cast<std::uint8_t>(byte0 - 0xC0));
}

void Pack(int L, const WorkReal& src, DecReal& dst, Status& status) {
    const MantissaWords digits = LoadMantissa(src.Mantissa.data());
    // Tested before overflow, so a zero mantissa with a huge exponent packs as zero and raises
    // nothing.
    if (src.Exponent < -64 || IsZero(digits & MantissaMask(L - 1))) {
        MakeDecZero(dst);
        return;
    }
    if (src.Exponent > 63) {
        status.Raise(Condition::Overflow);
        dst = src.Sign != SignNegative ? DecLargest : DecMostNegative;
        return;
    }
    const int copied = std::min(DecLength, L);
    const std::uint64_t mantissa = digits.High & MantissaMask(copied - 1).High;
    // The range checks above keep the biased exponent within 0x80..0xFF, one byte with its top bit
    // set, which the negation then clears for negatives.
    const std::uint64_t stored = static_cast<std::uint64_t>(src.Exponent + 0xC0) << 56 | mantissa >> 8;
    StoreWord(dst.Bytes.data(), src.Sign == SignNegative ? NegateStoredWord(stored) : stored);
}

void ComplementInPlace(std::uint8_t* bytes, int n) {
    if (n == DecLength) {
        StoreWord(bytes, NegateStoredWord(LoadWord(bytes)));
        return;
    }
    bytes[0] = static_cast<std::uint8_t>(~bytes[0]);
    TensComplementBytes(bytes, 1, n - 1);
}

void Normalise(WorkReal& w, int n) {
    const MantissaWords all = LoadMantissa(w.Mantissa.data());
    const MantissaWords region = MantissaMask(n - 1);
    const NormalisedWords normalised = NormaliseWords(all & region, w.Exponent);
    // Bytes from n on are merged back unchanged; masking them out beforehand keeps their digits
    // from shifting into the region.
    StoreMantissa(w.Mantissa.data(), normalised.Digits | (all & ~region));
    w.Exponent = normalised.Exponent;
}

void RoundWork(WorkReal& w, int L) {
    std::uint8_t* m = w.Mantissa.data();
    if (m[L - 1] <= 0x49) return;
    // Stands as it is when L = 2, where no mantissa byte precedes the rounded one: 50 becomes 10,
    // one exponent higher.
    int carry = 1;
    MantissaWords digits = LoadMantissa(m);
    if (L > 2) {
        const MantissaWords region = MantissaMask(L - 2);
        constexpr MantissaWords ones{0x0101010101010101, 0x0101010101010101};
        const MantissaWords unit = region & ~MantissaMask(L - 3) & ones;  // 01 in byte L - 2
        digits = BcdAddMantissas(digits & region, unit, carry) | (digits & ~region);
    }
    // At L = 4, 99 99 50 adds to 00 00 with a carry, so only byte 1 needs setting: 10 00 50.
    if (carry != 0) {
        digits.High = (digits.High & 0x00FFFFFFFFFFFFFF) | std::uint64_t{0x10} << 56;
        w.Exponent += 1;
    }
    StoreMantissa(m, digits);
}

void MakeDecZero(DecReal& dst) { dst = DecZero; }

void MakeWorkZero(int L, WorkReal& dst) {
    // The exponent Unpack gives a stored zero; the sign and mantissa byte 0 are left as they were.
    dst.Exponent = -64;
    FillBytes(dst.Mantissa.data() + 1, L - 1, 0);
}

bool DecIsZero(const std::uint8_t* bytes, int n) {
    if (n == DecLength) return LoadWord(bytes) == 0x8000000000000000;
    return bytes[0] == 0x80 && BytesAreZero(bytes, 1, n - 1);
}

bool WorkMantissaIsZero(const WorkReal& w, int n) { return IsZero(LoadMantissa(w.Mantissa.data()) & MantissaMask(n - 1)); }

}  // namespace decreal
