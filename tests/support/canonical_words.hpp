#pragma once
// Random canonical stored reals as words, for holding the word-level fast paths to the paths
// through the working form: digits of every shape that stresses carries and normalisation, both
// signs, every exponent or one near a given exponent.

#include <cstdint>
#include <random>

#include "decimal/bcd_words.hpp"
#include "decimal/dec_real.hpp"
#include "decimal/stored_word.hpp"

namespace decreal::test {

// 14 digits with a nonzero first one: random, few, runs of nines, or nines, zeros and others.
inline std::uint64_t RandomDigits(std::mt19937_64& random) {
    const unsigned shape = random() % 4;
    const int few = 1 + static_cast<int>(random() % 5);
    std::uint64_t d = 1 + random() % 9;
    for (int k = 1; k < 14; ++k) {
        std::uint64_t digit = random() % 10;
        if (shape == 1 && k >= few) digit = 0;
        if (shape == 2 && k < few * 3) digit = 9;
        if (shape == 3) digit = random() % 3 == 0 ? 0 : (random() % 2 == 0 ? 9 : digit);
        d = d << 4 | digit;
    }
    if (shape == 2 && random() % 2 == 0) d = 0x99999999999999;
    return d;
}

inline std::uint64_t SignedWord(bool negative, int exponent, std::uint64_t digits) {
    const std::uint64_t w = static_cast<std::uint64_t>(exponent + 0xC0) << 56 | digits;
    return negative ? NegateStoredWord(w) : w;
}

// A canonical word of exponent lowest..highest (clamped to -64..63); now and then zero, the
// largest magnitudes and one.
inline std::uint64_t RandomCanonicalWord(std::mt19937_64& random, int lowest = -64, int highest = 63) {
    lowest = lowest < -64 ? -64 : lowest;
    highest = highest > 63 ? 63 : highest;
    switch (random() % 64) {
        case 0: return StoredZero;
        case 1: return StoredLargest;
        case 2: return StoredMostNegative;
        case 3: return random() % 2 == 0 ? StoredOne : NegateStoredWord(StoredOne);
        default: break;
    }
    const int e = lowest + static_cast<int>(random() % static_cast<unsigned>(highest - lowest + 1));
    return SignedWord(random() % 2 == 0, e, RandomDigits(random));
}

inline DecReal RealOf(std::uint64_t w) {
    DecReal r;
    StoreWord(r.Bytes.data(), w);
    return r;
}

inline std::uint64_t WordOf(const DecReal& x) { return LoadWord(x.Bytes.data()); }

// The exponent of a canonical word's magnitude.
inline int ExponentOf(std::uint64_t w) { return WordExponent(MagnitudeWord(w)); }

}  // namespace decreal::test
