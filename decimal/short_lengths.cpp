#include "decimal/short_lengths.hpp"

#include "decimal/binary_arithmetic.hpp"
#include "decimal/binary_divide.hpp"
#include "decimal/binary_work.hpp"
#include "decimal/stored_multiply.hpp"
#include "decimal/work_form.hpp"

namespace decreal {

namespace {

// The binary arithmetic's product at length N, on the words.
template <int N>
StoredResult MultiplyAt(std::uint64_t a, std::uint64_t b) {
    BinaryArithmetic arithmetic;
    StoredBinary p;
    arithmetic.Product(BinaryOfWord(a), BinaryOfWord(b), p, std::integral_constant<int, N>{});
    return {WordOfBinary(p), arithmetic.Raised()};
}

template <int L>
std::uint64_t DivideBySmallIntAt(std::uint64_t x, int d) {
    // Only the word is returned: dividing by 1 or more cannot push the magnitude above the range.
    return BinaryPack<L>(IsNegativeWord(x), BinaryDivideBySmallInt<L>(BinaryUnpack<L>(x), d)).Word;
}

// step(L) at the working length L = n + 1 of an operation's n, 4 to 8; false for another n.
template <typename Step>
bool AtWorkingLength(int n, Step&& step) {
    switch (n) {
        case 4: return step(LengthOf<5>{});
        case 5: return step(LengthOf<6>{});
        case 6: return step(LengthOf<7>{});
        case 7: return step(LengthOf<8>{});
        case 8: return step(LengthOf<9>{});
        default: return false;
    }
}

}  // namespace

// The product at full length is the stored one; below it the working form's at n.
bool MultiplyStoredWordsAtLength(int n, std::uint64_t a, std::uint64_t b, StoredResult& r) {
    return AtWorkingLength(n, [&]<int L>(LengthOf<L>) {
        if constexpr (L == GuardedLength) {
            r = MultiplyStoredWords(a, b);
        } else {
            r = MultiplyAt<L - 1>(a, b);
        }
        return true;
    });
}

bool DivideStoredWordsAtLength(int n, std::uint64_t a, std::uint64_t b, StoredResult& r) {
    return AtWorkingLength(n, [&]<int L>(LengthOf<L>) { return DivideStoredWordsAt<L>(a, b, r); });
}

bool DivideStoredWordBySmallIntAtLength(int n, std::uint64_t x, int d, std::uint64_t& r) {
    return AtWorkingLength(n, [&]<int L>(LengthOf<L>) {
        r = DivideBySmallIntAt<L>(x, d);
        return true;
    });
}

}  // namespace decreal
